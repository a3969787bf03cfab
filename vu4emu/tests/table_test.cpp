/*
 * Checks the 100-row table first in memory and then in its file form, mpr.vu4. The file tests
 * either compare the saved bytes with text built by record and repeat, or put hand-written bytes
 * in place and read the loaded fields back. Each of them creates its ScratchDirectory first,
 * because save_table and load_table take no path and the tests look for the file there.
 */
#include "vu4emu/core/table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.hpp"
#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using testing::filled_table;

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The 14 lines of a record in the file order X, CCE, COM, /RLD, CI, /OE, N, Inst, Mnem, Adr,
// P, M, V, LC, each with CR LF.
std::string record(const std::vector<std::string>& lines) {
  // Nothing is padded or counted here: a list shorter than 14 gives a truncated record, which the
  // letter case test uses.
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// 64 bytes: the fields hold 36 characters (six of width 1, two of 2, five of 4, one of 6) and the
// 14 line ends add 28.
const std::string kEmptyRecord = record(
    {".", ".", ".", ".", ".", ".", "..", "..", "....", "....", "....", "....", "....", "......"});

// The example row of the course: CJS at 0017 jumping to 0042.
SequencerRow example_row() {
  // N and Inst "01", /RLD 1, CI 1 and /OE 0 come from make_row; the saved record below depends on
  // them.
  return testing::make_row("CJS.", {{Field::Adr, "0017"},
                                    {Field::P, "0042"},
                                    {Field::X, "3"},
                                    {Field::CCE, "0"},
                                    {Field::COM, "1"},
                                    {Field::M, "xxxx"},
                                    {Field::V, "xxxx"},
                                    {Field::LC, "01x010"}});
}

TEST(Vu4Table, StartsEmptyAndClearEmptiesEveryRow) {
  SequencerTable table;
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(table.row(n), SequencerRow{});
  // The first and last rows are filled, so a clear that stops one row short at either end shows.
  table.row(1) = example_row();
  table.row(100) = example_row();
  clear_table(table);
  EXPECT_EQ(table.row(1), SequencerRow{});
  EXPECT_EQ(table.row(100), SequencerRow{});
  EXPECT_EQ(SequencerRow{}.LC, "......");
}

TEST(Vu4Table, FieldWidthsAndTheMnemonicTable) {
  int total = 0;
  for (const FieldInfo& f : kFields) {
    EXPECT_EQ(static_cast<int>(field_text(SequencerRow{}, f.field).size()), f.width) << f.name;
    total += f.width;
  }
  // Two bytes per field for CR LF: 36 + 2 * 14 = 64. A changed width alters the file format and
  // must show here.
  EXPECT_EQ(total + 2 * kFieldCount, kRecordBytes);
  // The table is indexed by instruction code, so an entry's position, its code and its two-digit
  // inst text must agree.
  for (int code = 0; code < 16; ++code) {
    const Mnemonic& m = kMnemonics[static_cast<std::size_t>(code)];
    EXPECT_EQ(m.code, code);
    EXPECT_EQ(two_digit_number(m.inst), code);
    EXPECT_EQ(m.mnem.size(), 4U);
    EXPECT_EQ(find_mnemonic(m.mnem)->code, code);
  }
  // The lookup wants the full four characters, the padding dot included, and respects letter case.
  EXPECT_FALSE(find_mnemonic("CJP"));
  EXPECT_FALSE(find_mnemonic("CJPx"));
  EXPECT_FALSE(find_mnemonic("cjp."));
  EXPECT_EQ(find_mnemonic("TWB.")->code, 15);
}

// Positions count from 1. Position 0, or one beyond the width (5 in Mnem, 2 in OE), is ignored, so
// a field keeps its length.
TEST(Vu4Table, SetCharacterWritesInPlaceAndNeverPastTheFieldsEnd) {
  SequencerTable table;
  table.set_character(5, Field::Mnem, 1, 'J');
  table.set_character(5, Field::Mnem, 2, 'Z');
  table.set_character(5, Field::Mnem, 5, 'Q');
  table.set_character(5, Field::Mnem, 0, 'Q');
  table.set_character(5, Field::OE, 2, '1');
  EXPECT_EQ(table.row(5).Mnem, "JZ..");
  EXPECT_EQ(table.row(5).OE, ".");
}

TEST(Vu4Table, TraceStartsWithEveryEntryUndefinedAndResets) {
  NextAddressTrace trace;
  EXPECT_EQ(trace.entry(1), "....");
  EXPECT_EQ(trace.entry(184), "....");
  trace.entry(7) = "0017";
  trace.reset();
  EXPECT_EQ(trace.entry(7), "....");
}

TEST(Vu4TableFile, ClearedTableIsHundredEmptyRecordsOf64Bytes) {
  platform::ScratchDirectory dir;
  SequencerTable table;
  ASSERT_EQ(save_table(table), 0);
  const std::string file = dir.read("mpr.vu4").value();
  EXPECT_EQ(file.size(), 6400U);
  // Unused rows are written out too, so the file size does not depend on how many rows are filled.
  EXPECT_EQ(file, repeat(kEmptyRecord, 100));
}

TEST(Vu4TableFile, RecordHoldsTheFieldsInTheFileOrder) {
  platform::ScratchDirectory dir;
  SequencerTable table;
  table.row(1) = example_row();
  ASSERT_EQ(save_table(table), 0);
  const std::string file = dir.read("mpr.vu4").value();
  EXPECT_EQ(file.substr(0, 64), record({"3", "0", "1", "1", "1", "0", "01", "01", "CJS.", "0017",
                                        "0042", "xxxx", "xxxx", "01x010"}));
  EXPECT_EQ(file.substr(64), repeat(kEmptyRecord, 99));
}

// The characters of filled_table differ between neighbours, so swapped or shifted fields would not
// compare equal. None of them is CR or LF, so no field can split its line.
TEST(Vu4TableFile, SaveThenLoadRestoresEveryFieldOfEveryRow) {
  platform::ScratchDirectory dir;
  const SequencerTable saved = filled_table();
  ASSERT_EQ(save_table(saved), 0);
  EXPECT_EQ(dir.read("mpr.vu4")->size(), 6400U);
  SequencerTable loaded;
  ASSERT_TRUE(load_table(loaded));
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(loaded.row(n), saved.row(n)) << "row " << n;
}

TEST(Vu4TableFile, LoadingAMissingFileChangesNothing) {
  platform::ScratchDirectory dir;
  // Starts from a filled table, because an empty one could not show whether a failed load had
  // cleared it.
  SequencerTable table = filled_table();
  EXPECT_FALSE(load_table(table));
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(table.row(n), filled_table().row(n));
}

TEST(Vu4TableFile, FileInAnotherLetterCaseIsFound) {
  platform::ScratchDirectory dir;
  // One line is enough for a file: it sets X of row 1, and the fields after it stay empty.
  dir.write("MPR.VU4", record({"7"}));
  SequencerTable table;
  ASSERT_TRUE(load_table(table));
  EXPECT_EQ(table.row(1).X, "7");
}

// Short lines are padded with "." to the field's width, long lines cut to it; lines missing at
// the end of the file leave empty fields; LF and lone CR end lines as CR LF does.
TEST(Vu4TableFile, DamagedLinesLeaveEveryFieldAtItsWidth) {
  platform::ScratchDirectory dir;
  dir.write("mpr.vu4",
            "1\r\n\r\n0xyz\n1\r1\r\n0\r\n7\r\n15\r\nJ\r\n00177777\r\n12\r\n\r\nxxxx\r\n01x\r\n"
            "2\r\n");
  // The old contents are there to be replaced: a load that succeeds must also empty the rows the
  // file does not reach.
  SequencerTable table = filled_table();
  ASSERT_TRUE(load_table(table));
  const SequencerRow& r = table.row(1);
  EXPECT_EQ(r.X, "1");
  EXPECT_EQ(r.CCE, ".");
  EXPECT_EQ(r.COM, "0");
  EXPECT_EQ(r.RLD, "1");
  EXPECT_EQ(r.CI, "1");
  EXPECT_EQ(r.OE, "0");
  EXPECT_EQ(r.N, "7.");
  EXPECT_EQ(r.Inst, "15");
  EXPECT_EQ(r.Mnem, "J...");
  EXPECT_EQ(r.Adr, "0017");
  EXPECT_EQ(r.P, "12..");
  EXPECT_EQ(r.M, "....");
  EXPECT_EQ(r.V, "xxxx");
  EXPECT_EQ(r.LC, "01x...");
  EXPECT_EQ(table.row(2).X, "2");
  SequencerRow rest_of_row_2;
  rest_of_row_2.X = "2";
  EXPECT_EQ(table.row(2), rest_of_row_2);
  for (int n = 3; n <= kRowCount; ++n) EXPECT_EQ(table.row(n), SequencerRow{}) << "row " << n;
}

// Bytes outside the typable set are kept as they stand (the validation rejects them); a binary
// file fills the fields with whatever its lines hold, at their widths.
TEST(Vu4TableFile, BinaryFileLoadsWithoutHarm) {
  platform::ScratchDirectory dir;
  std::string binary;
  // The multiplier 37 is odd, so the bytes run through all values, and CR and LF turn up among
  // them to cut the data into lines of uneven length.
  for (int i = 0; i < 20000; ++i) binary += static_cast<char>((i * 37 + i / 255) % 256);
  dir.write("mpr.vu4", binary);
  SequencerTable table;
  ASSERT_TRUE(load_table(table));
  for (int n = 1; n <= kRowCount; ++n)
    for (const FieldInfo& f : kFields)
      EXPECT_EQ(static_cast<int>(field_text(table.row(n), f.field).size()), f.width);
  // The explicit length 5 is needed because the literal begins with a zero byte and would
  // otherwise make an empty string. Three bytes stand before the line end, and X keeps the first.
  dir.write("mpr.vu4", std::string("\0\x01\xff\r\n", 5));
  ASSERT_TRUE(load_table(table));
  EXPECT_EQ(table.row(1).X, std::string(1, '\0'));
  EXPECT_EQ(table.row(1).CCE, ".");
}

TEST(Vu4TableFile, SaveOverADirectoryFailsAndLeavesItAlone) {
  platform::ScratchDirectory dir;
  // A directory under the file's name makes the save fail; the file inside shows that it was
  // neither removed nor replaced.
  std::filesystem::create_directory(dir.path() / "mpr.vu4");
  dir.write("mpr.vu4/keep", "kept");
  EXPECT_NE(save_table(filled_table()), 0);
  EXPECT_EQ(dir.read("mpr.vu4/keep"), "kept");
  SequencerTable table;
  EXPECT_FALSE(load_table(table));
}

}  // namespace
}  // namespace vu4emu
