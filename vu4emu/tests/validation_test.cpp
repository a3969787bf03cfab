/*
 * Feeds validate_table tables that pass, breaks chosen fields and compares the resulting
 * Validation, which holds the error, the row it was found in and the row count. Together the tests
 * fix the order of the checks: the microprogram's length first, then the numbering of all its
 * rows, then the remaining fields row by row. The first fault in that order is the one reported,
 * so reordering the checks changes results even where the same tables are rejected.
 */
#include "vu4emu/core/validation.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using E = SequencerError;

// A row that passes: CONT at 0000, every field filled.
SequencerRow good_row(int n) {
  // The condition fields and LC keep the "x" of make_row, which the validation accepts. N gets its
  // leading zero from row_number, as 9 becomes "09".
  return testing::make_row("CONT", {{Field::N, testing::row_number(n)},
                                    {Field::Adr, "0000"},
                                    {Field::P, "xxxx"},
                                    {Field::M, "xxxx"},
                                    {Field::V, "xxxx"}});
}

// Rows after the last good one keep N "..", which ends the microprogram. Use at most 99 rows:
// row_number(100) has three characters and N holds two.
SequencerTable good_table(int rows) {
  SequencerTable table;
  for (int n = 1; n <= rows; ++n) table.row(n) = good_row(n);
  return table;
}

TEST(Vu4Validation, EmptyTableHasNoMicroprogram) {
  EXPECT_EQ(validate_table(SequencerTable{}), (Validation{E::no_microprogram, 1, 0}));
  SequencerTable table = good_table(3);
  // Rows 2 and 3 are still good, but an empty N in row 1 ends the microprogram before it starts:
  // count 0, with row 1 reported.
  table.row(1).N = "..";
  EXPECT_EQ(validate_table(table), (Validation{E::no_microprogram, 1, 0}));
}

TEST(Vu4Validation, CountIsTheRowsBeforeTheFirstEmptyN) {
  SequencerTable table = good_table(5);
  EXPECT_EQ(validate_table(table), (Validation{E::none, 0, 5}));
  // Row 6 is left empty and ends the count at 5, so the bad mnemonic in row 7 is never looked at.
  table.row(7) = good_row(7);  // after the end marker: not part of the microprogram
  table.row(7).Mnem = "????";
  EXPECT_EQ(validate_table(table), (Validation{E::none, 0, 5}));
  EXPECT_EQ(validate_table(good_table(99)), (Validation{E::none, 0, 99}));
}

TEST(Vu4Validation, WithoutAnEndMarkerAllHundredRowsCountAndRowHundredFailsItsNumber) {
  SequencerTable table = good_table(99);
  table.row(100) = good_row(99);
  // Two digits cannot express 100, so a filled row 100 cannot carry its own number. A microprogram
  // that passes has 99 rows at most.
  table.row(100).N = "00";
  EXPECT_EQ(validate_table(table), (Validation{E::numbering, 100, 100}));
}

TEST(Vu4Validation, NumberingOfEveryRowComesBeforeAnyOtherField) {
  SequencerTable table = good_table(3);
  table.row(2).N = "03";
  EXPECT_EQ(validate_table(table), (Validation{E::numbering, 2, 3}));
  table = good_table(3);
  // Row 1 has a bad mnemonic, yet row 3 is reported: the numbering pass covers the whole
  // microprogram before other fields are tested.
  table.row(1).Mnem = "JUNK";
  table.row(3).N = "3.";  // not a number: counts as 0
  EXPECT_EQ(validate_table(table), (Validation{E::numbering, 3, 3}));
  table = good_table(12);
  table.row(10).N = "10";
  EXPECT_EQ(validate_table(table).error, E::none);
  // A dot in place of the second digit is no number, even though the first digit matches the row.
  table.row(9).N = "9.";
  EXPECT_EQ(validate_table(table), (Validation{E::numbering, 9, 12}));
}

// One change to a row that otherwise passes, with the error it must give; what names the case when
// an expectation fails.
struct FieldCase {
  std::string_view what;
  std::function<void(SequencerRow&)> change;
  E expected;
};

TEST(Vu4Validation, EachFieldRule) {
  // P, M and V take four octal digits or "xxxx" as a whole, so "12xx" fails; Adr must be digits.
  // CI and /OE refuse "x", while X, CCE and COM accept it. LC is judged character by character.
  const FieldCase cases[] = {
      {"Inst 16", [](SequencerRow& r) { r.Inst = "16"; }, E::unknown_inst},
      {"Inst 1.", [](SequencerRow& r) { r.Inst = "1."; }, E::unknown_inst},
      {"Inst xx", [](SequencerRow& r) { r.Inst = "xx"; }, E::unknown_inst},
      {"Mnem CJPx", [](SequencerRow& r) { r.Mnem = "CJPX"; }, E::unknown_mnem},
      {"Mnem CJP0", [](SequencerRow& r) { r.Mnem = "CJP0"; }, E::unknown_mnem},
      {"Mnem CJP. Inst 01",
       [](SequencerRow& r) {
         // Both values are valid alone, but 01 is the code of CJS., so the pair is rejected.
         r.Mnem = "CJP.";
         r.Inst = "01";
       },
       E::mnem_inst_mismatch},
      {"Adr xxxx", [](SequencerRow& r) { r.Adr = "xxxx"; }, E::bad_adr},
      {"Adr 0008", [](SequencerRow& r) { r.Adr = "0008"; }, E::bad_adr},
      {"P x777", [](SequencerRow& r) { r.P = "x777"; }, E::bad_p},
      {"P 12xx", [](SequencerRow& r) { r.P = "12xx"; }, E::bad_p},
      {"M ....", [](SequencerRow& r) { r.M = "...."; }, E::bad_m},
      {"V 9000", [](SequencerRow& r) { r.V = "9000"; }, E::bad_v},
      {"X 8", [](SequencerRow& r) { r.X = "8"; }, E::bad_x},
      {"X .", [](SequencerRow& r) { r.X = "."; }, E::bad_x},
      {"CCE 2", [](SequencerRow& r) { r.CCE = "2"; }, E::bad_cce},
      {"COM .", [](SequencerRow& r) { r.COM = "."; }, E::bad_com},
      {"RLD 7", [](SequencerRow& r) { r.RLD = "7"; }, E::bad_rld},
      {"CI x", [](SequencerRow& r) { r.CI = "x"; }, E::bad_ci},
      {"OE x", [](SequencerRow& r) { r.OE = "x"; }, E::bad_oe},
      {"LC 01x01.", [](SequencerRow& r) { r.LC = "01x01."; }, E::bad_lc},
      {"LC 2xxxxx", [](SequencerRow& r) { r.LC = "2xxxxx"; }, E::bad_lc},
      {"P xxxx M xxxx V xxxx", [](SequencerRow& r) { r.P = r.M = r.V = "xxxx"; }, E::none},
      {"all octal", [](SequencerRow& r) { r.Adr = r.P = r.M = r.V = "7777"; }, E::none},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    // The changed row is neither the first nor the last, so a row number fixed at either end would
    // be noticed.
    SequencerTable table = good_table(4);
    c.change(table.row(3));
    const Validation v = validate_table(table);
    EXPECT_EQ(v.error, c.expected);
    // Row 0 means no fault. The count stays 4 either way, because it is settled before the fields
    // are tested.
    EXPECT_EQ(v.row, c.expected == E::none ? 0 : 3);
    EXPECT_EQ(v.count, 4);
  }
}

// Two faults in one row: the one checked first is reported.
TEST(Vu4Validation, FieldsAreCheckedInTheirOrder) {
  // The four addresses are checked together by position: the first characters of Adr, P, M and V,
  // then their second characters, and so on. Checking one whole field after another would report
  // different errors here.
  const FieldCase cases[] = {
      {"Inst before Mnem",
       [](SequencerRow& r) {
         r.Inst = "..";
         r.Mnem = "....";
       },
       E::unknown_inst},
      {"Mnem before the addresses",
       [](SequencerRow& r) {
         r.Mnem = "CONX";
         r.Adr = "....";
       },
       E::unknown_mnem},
      {"first character of P before the second of Adr",
       [](SequencerRow& r) {
         // Adr fails at its second character and P at its first, so P is reported although Adr
         // comes before it in the row.
         r.Adr = "0.00";
         r.P = ".000";
       },
       E::bad_p},
      {"first character of V before the second of Adr",
       [](SequencerRow& r) {
         r.Adr = "0.00";
         r.V = ".000";
       },
       E::bad_v},
      {"same character: Adr before P",
       [](SequencerRow& r) {
         r.Adr = "000.";
         r.P = "000.";
       },
       E::bad_adr},
      {"same character: M before V",
       [](SequencerRow& r) {
         r.M = "00.0";
         r.V = "00.0";
       },
       E::bad_m},
      {"addresses before X",
       [](SequencerRow& r) {
         // The last character of V is the final address check, and it still comes before X.
         r.X = ".";
         r.V = "000.";
       },
       E::bad_v},
      {"X before CCE",
       [](SequencerRow& r) {
         r.X = ".";
         r.CCE = ".";
       },
       E::bad_x},
      {"CCE, COM, RLD, CI in turn",
       [](SequencerRow& r) {
         // CCE keeps its valid "x", so COM is the first of the three to fail.
         r.COM = ".";
         r.RLD = ".";
         r.CI = ".";
       },
       E::bad_com},
      {"CI before OE",
       [](SequencerRow& r) {
         r.CI = ".";
         r.OE = ".";
       },
       E::bad_ci},
      {"OE before LC",
       [](SequencerRow& r) {
         r.OE = ".";
         r.LC = "......";
       },
       E::bad_oe},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    SequencerTable table = good_table(2);
    c.change(table.row(2));
    EXPECT_EQ(validate_table(table), (Validation{c.expected, 2, 2}));
  }
}

// CI is checked before /OE within a row, but row 2 is finished before row 4 is begun, so the /OE
// fault is reported.
TEST(Vu4Validation, EarlierRowsFaultIsReportedFirst) {
  SequencerTable table = good_table(5);
  table.row(4).CI = "x";
  table.row(2).OE = "2";
  EXPECT_EQ(validate_table(table), (Validation{E::bad_oe, 2, 5}));
}

// Every field is tested whether or not the instruction uses it; a CONT with undefined
// condition signals passes.
TEST(Vu4Validation, UnusedFieldsAreStillChecked) {
  SequencerTable table = good_table(1);
  EXPECT_EQ(validate_table(table).error, E::none);
  table.row(1).M = "0.00";
  EXPECT_EQ(validate_table(table), (Validation{E::bad_m, 1, 1}));
}

TEST(Vu4Validation, BytesOutsideTheTypableSetAreFaults) {
  SequencerTable table = good_table(1);
  // The length 4 keeps the zero byte. Without it the text would be "CON", and the test would be
  // about a short mnemonic instead.
  table.row(1).Mnem = std::string("CON\0", 4);
  EXPECT_EQ(validate_table(table).error, E::unknown_mnem);
  table = good_table(1);
  table.row(1).LC = "xxxxx\xff";
  EXPECT_EQ(validate_table(table).error, E::bad_lc);
}

}  // namespace
}  // namespace vu4emu
