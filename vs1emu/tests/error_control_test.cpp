/*
 * Checks which error state check_row gives a single microinstruction, which state and row
 * check_microprogram gives a whole table, and how a result reads as text. Row tests start from
 * correct_row, which breaks no rule, and spoil chosen fields through edited, so the expected state
 * comes from the spoiled fields. State 0 is a pass; in the row tests another number names the
 * first rule that failed, so the tables also fix the order of the rules. Table tests share a
 * Microprogram fixture and watch program_length and check_pending beside the result.
 */
#include "vs1emu/core/error_control.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vs1emu {
namespace {

// A row with the given Instr and every other field correct for it: registers 01 and 02, data,
// a carry, and the shift pins its destination needs ("x" where no shifter is used).
Microinstruction correct_row(std::string_view instr) {
  // The text after Instr splits into RB 01, RA 02, OE 0, four pins x, CI 0 and D 000001. An instr
  // that is not three characters long would shift these fields, so a short Instr has to be made
  // afterwards, by an edit.
  Microinstruction m = row_from_text(std::string(instr) + "01020xxxx0000001");
  switch (instr[0]) {
    case '4':
      // Destination 4 shifts both Q and the register file down: the 15 end takes a bit in and the
      // 0 end puts one out. The fall through adds the register-file pins, so 403 gets 0-1- in the
      // order SQ15, SQ0, SB15, SB0.
      m.SQ15 = "0";
      m.SQ0 = "-";
      [[fallthrough]];
    case '5':
      m.SB15 = "1";
      m.SB0 = "-";
      break;
    case '6':
      // Shifting up turns the pins round: the 0 end is now the input. 603 gets -1-0, while 703
      // keeps x on both Q pins.
      m.SQ15 = "-";
      m.SQ0 = "1";
      [[fallthrough]];
    case '7':
      m.SB15 = "-";
      m.SB0 = "0";
      break;
  }
  return m;
}

using Edits = std::vector<std::pair<Field, std::string>>;

// Applies the edits in list order, so a later edit of the same field wins. The pins follow the
// instr argument and not an edit of Instr.
Microinstruction edited(std::string_view instr, const Edits& edits) {
  Microinstruction m = correct_row(instr);
  for (const auto& [field, text] : edits) field_text(m, field) = text;
  return m;
}

// The other row tests rest on this one: if correct_row broke a rule of its own, that state could
// hide the rule they mean to test.
TEST(Vs1CheckRow, PassesEveryInstructionWithItsFieldsCorrect) {
  for (int code = 0; code <= 0777; ++code) {
    // Most significant digit first: code 259 gives 259 / 64 = 4, 259 / 8 % 8 = 0 and 259 % 8 = 3,
    // so 403.
    std::string instr = {static_cast<char>('0' + code / 64), static_cast<char>('0' + code / 8 % 8),
                         static_cast<char>('0' + code % 8)};
    ASSERT_EQ(check_row(correct_row(instr)), 0) << instr;
  }
}

// The numbers of the rules are not their order. Instr 017 with CI x and D xxxxxx breaks both 16
// and 22 and must report 22.
TEST(Vs1CheckRow, ReportsTheFirstRuleTheRowFails) {
  using enum Field;
  // Entries with state 0 mark where a rule stops. RB xx fails for 202, which writes the register
  // file, but passes for 102, which neither reads nor writes register B.
  const struct {
    std::string_view instr;
    Edits edits;
    int state;
  } cases[] = {
      // Instr: three octal digits.
      {"3x1", {}, 2},
      {"30.", {}, 2},
      {"-01", {}, 2},
      {"381", {}, 2},
      {"301", {{Instr, "30"}}, 2},
      {"301", {{Instr, ""}}, 2},
      // Register addresses.
      {"301", {{RB, "1x"}}, 3},
      {"301", {{RB, "x1"}}, 3},
      {"301", {{RB, "18"}}, 3},
      {"301", {{RB, "27"}}, 3},
      {"301", {{RB, "1"}}, 3},
      {"301", {{RB, "17"}}, 0},
      {"301", {{RB, "1x"}, {RA, "x1"}}, 3},
      {"301", {{RA, ".."}}, 4},
      {"301", {{RA, "0-"}}, 4},
      {"301", {{RA, "00"}}, 0},
      // Single-character fields.
      {"301", {{OE, "-"}}, 5},
      {"301", {{OE, ""}}, 5},
      {"301", {{OE, "1"}}, 0},
      {"301", {{OE, "x"}}, 0},
      {"301", {{SQ15, "."}}, 6},
      {"301", {{SQ0, ""}}, 7},
      {"301", {{SB15, "2"}}, 8},
      {"301", {{SB0, "."}}, 9},
      {"301", {{CI, "-"}}, 10},
      {"301", {{CI, "1"}}, 0},
      // A carry for arithmetic, and it comes before the data rules.
      {"017", {{CI, "x"}}, 22},
      {"027", {{CI, "x"}}, 22},
      {"017", {{CI, "x"}, {D, "xxxxxx"}}, 22},
      {"301", {{CI, "x"}, {D, "17777x"}}, 22},
      {"331", {{CI, "x"}}, 0},
      {"371", {{CI, "x"}}, 0},
      // Data.
      {"017", {{D, "17777x"}}, 11},
      {"017", {{D, "xxxxx."}}, 11},
      {"017", {{D, "0000A1"}}, 11},
      {"017", {{D, "000008"}}, 11},
      {"017", {{D, "00000"}}, 11},
      {"017", {{D, "200000"}}, 17},
      {"017", {{D, "777777"}}, 17},
      {"017", {{D, "177777"}}, 0},
      // Both pins of a shifter as outputs.
      {"703", {{SQ15, "-"}, {SQ0, "-"}}, 12},
      {"303", {{SQ15, "-"}, {SQ0, "-"}}, 12},
      {"303", {{SB15, "-"}, {SB0, "-"}}, 13},
      {"303", {{SB0, "-"}}, 0},
      {"703", {{SQ15, "x"}, {SQ0, "x"}}, 0},
      // Registers the instruction uses.
      {"301", {{RB, "xx"}}, 14},
      {"101", {{RB, "xx"}}, 14},
      {"133", {{RB, "xx"}}, 14},
      {"202", {{RB, "xx"}}, 14},
      {"707", {{RB, "xx"}}, 14},
      {"102", {{RB, "xx"}}, 0},
      {"007", {{RB, "xx"}}, 0},
      {"301", {{RA, "xx"}}, 15},
      {"304", {{RA, "xx"}}, 15},
      {"300", {{RA, "xx"}}, 15},
      {"335", {{RA, "xx"}}, 15},
      {"202", {{RA, "xx"}}, 15},
      {"303", {{RA, "xx"}}, 0},
      {"106", {{RA, "xx"}}, 0},
      {"301", {{RA, "xx"}, {RB, "xx"}}, 14},
      // Data the instruction uses.
      {"017", {{D, "xxxxxx"}}, 16},
      {"005", {{D, "xxxxxx"}}, 16},
      {"006", {{D, "xxxxxx"}}, 16},
      {"004", {{D, "xxxxxx"}}, 0},
      {"406", {{D, "200000"}, {SB0, "x"}}, 17},
      // Register-file shifter: down lets SB0 out and feeds SB15, up the other way.
      {"403", {{SB0, "0"}}, 18},
      {"503", {{SB0, "x"}}, 18},
      {"603", {{SB0, "-"}, {SB15, "1"}}, 18},
      {"703", {{SB0, "x"}}, 18},
      {"603", {{SB15, "0"}}, 19},
      {"403", {{SB15, "x"}}, 19},
      {"503", {{SB15, "x"}}, 19},
      {"703", {{SB15, "1"}}, 19},
      {"403", {{SB15, "0"}}, 0},
      {"603", {{SB0, "1"}}, 0},
      // Q shifter, only for destinations 4 and 6.
      {"403", {{SQ0, "x"}}, 20},
      {"403", {{SQ0, "1"}}, 20},
      {"603", {{SQ0, "x"}}, 20},
      {"603", {{SQ0, "-"}, {SQ15, "1"}}, 20},
      {"603", {{SQ15, "0"}}, 21},
      {"403", {{SQ15, "x"}}, 21},
      {"403", {{SQ15, "1"}}, 0},
      {"503", {{SQ15, "-"}, {SQ0, "1"}}, 0},
      {"703", {{SQ15, "0"}, {SQ0, "-"}}, 0},
      {"103", {{SQ15, "-"}, {SB0, "-"}}, 0},
  };
  for (const auto& c : cases) {
    const Microinstruction m = edited(c.instr, c.edits);
    EXPECT_EQ(check_row(m), c.state)
        << "Instr " << m.Instr << " RB " << m.RB << " RA " << m.RA << " pins " << m.SQ15 << m.SQ0
        << m.SB15 << m.SB0 << " CI " << m.CI << " D " << m.D;
  }
}

class Vs1CheckMicroprogram : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_microprogram(program);
    // Clearing sets check_pending. It goes back to false here so that a failing check has to set
    // it; otherwise the tests expecting true would prove nothing.
    program.check_pending = false;
  }
  Microprogram program;
};

TEST_F(Vs1CheckMicroprogram, EmptyTableHasNoMicroprogram) {
  EXPECT_EQ(check_microprogram(program), (CheckResult{1, 0}));
  EXPECT_EQ(program.program_length, 0);
  EXPECT_TRUE(program.check_pending);
}

TEST_F(Vs1CheckMicroprogram, PassClearsCheckPendingAndSetsTheLength) {
  for (int n = 1; n <= 3; ++n) program.table.row(n) = correct_row("301");
  // SetUp left this false, so it is set here for the pass to clear.
  program.check_pending = true;
  EXPECT_EQ(check_microprogram(program), (CheckResult{0, 0}));
  EXPECT_EQ(program.program_length, 3);
  EXPECT_FALSE(program.check_pending);
}

TEST_F(Vs1CheckMicroprogram, FullTablePasses) {
  // No empty row follows the run here, so the count has to stop at the end of the table.
  for (int n = 1; n <= kRowCount; ++n) program.table.row(n) = correct_row("617");
  EXPECT_EQ(check_microprogram(program), (CheckResult{0, 0}));
  EXPECT_EQ(program.program_length, 99);
}

TEST_F(Vs1CheckMicroprogram, EmptyRowInsideTheRunFailsAndLaterRowsAreNotExamined) {
  program.table.row(1) = correct_row("301");
  // On its own this row would give state 14. With two rows in use the check covers rows 1 and 2,
  // and row 2 fails on its Instr of dots.
  program.table.row(3) = edited("301", {{Field::RB, "xx"}});
  // A stale length, which has to be replaced although the check fails.
  program.program_length = 50;
  EXPECT_EQ(check_microprogram(program), (CheckResult{2, 2}));
  EXPECT_EQ(program.program_length, 2);
  EXPECT_TRUE(program.check_pending);
}

TEST_F(Vs1CheckMicroprogram, RowWithOnlyItsCarryIsUsedAndFailsOnInstr) {
  // One character other than the placeholder makes a row used, so the result is a bad Instr in row
  // 1 and not state 1 for an empty table.
  program.table.row(1).CI = "1";
  EXPECT_EQ(check_microprogram(program), (CheckResult{2, 1}));
  EXPECT_EQ(program.program_length, 1);
}

TEST_F(Vs1CheckMicroprogram, ReportsTheFirstFailingRow) {
  for (int n = 1; n <= 6; ++n) program.table.row(n) = correct_row("403");
  // Destination 4 needs SQ0 as an output, so row 5 fails rule 20. Row 6 breaks rule 2, but the
  // order of rows comes before the order of rules.
  program.table.row(5).SQ0 = "x";
  program.table.row(6).Instr = "...";
  EXPECT_EQ(check_microprogram(program), (CheckResult{20, 5}));
}

TEST_F(Vs1CheckMicroprogram, ShortFieldsFromAFileFail) {
  program.table.row(1) = correct_row("301");
  // Both characters are valid octal digits, so it is the length that has to fail: D needs six.
  program.table.row(1).D = "00";
  EXPECT_EQ(check_microprogram(program), (CheckResult{11, 1}));
}

TEST_F(Vs1CheckMicroprogram, TableIsNotChanged) {
  program.table.row(1) = edited("301", {{Field::RB, "1x"}});
  program.table.row(2) = correct_row("301");
  // Only rows are compared afterwards, because the check may change program_length and
  // check_pending.
  const Microprogram before = program;
  check_microprogram(program);
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(program.table.row(n), before.table.row(n));
}

// The register and data rules at every destination and source code. Each entry lists the states
// for codes 0 to 7 of the code that varies; the other two codes stay fixed.
TEST(Vs1CheckRow, RegisterAndDataRulesAtEveryCode) {
  using enum Field;
  // Example with RB and RA both xx at destination 1: source 0 reads A but not B and gives 15,
  // source 1 reads both and gives 14 because RB is checked first, and source 2 reads neither and
  // gives 0.
  const struct {
    std::string_view name;
    Edits edits;
    int varies;  // 0 dest, 2 src; func stays 0 with CI given
    char other_dest, other_src;
    std::array<int, 8> states;
  } cases[] = {
      {"RB xx, source ZQ, by dest", {{RB, "xx"}}, 0, '1', '2', {0, 0, 14, 14, 14, 14, 14, 14}},
      {"RB xx, dest 1, by source", {{RB, "xx"}}, 2, '1', '2', {0, 14, 0, 14, 0, 0, 0, 0}},
      {"RB xx, dest 0, by source", {{RB, "xx"}}, 2, '0', '2', {0, 14, 0, 14, 0, 0, 0, 0}},
      {"RA xx, dest 1, by source", {{RA, "xx"}}, 2, '1', '2', {15, 15, 0, 0, 15, 15, 0, 0}},
      {"RA xx, source ZQ, by dest", {{RA, "xx"}}, 0, '1', '2', {0, 0, 15, 0, 0, 0, 0, 0}},
      {"RA xx, source DZ, by dest", {{RA, "xx"}}, 0, '1', '7', {0, 0, 15, 0, 0, 0, 0, 0}},
      {"D xx, dest 1, by source", {{D, "xxxxxx"}}, 2, '1', '2', {0, 0, 0, 0, 0, 16, 16, 16}},
      {"D xx, dest 2, by source", {{D, "xxxxxx"}}, 2, '2', '2', {0, 0, 0, 0, 0, 16, 16, 16}},
      {"D 3xxxxx by source", {{D, "300000"}}, 2, '1', '2', {17, 17, 17, 17, 17, 17, 17, 17}},
      {"RB and RA xx, by source",
       {{RB, "xx"}, {RA, "xx"}},
       2,
       '1',
       '2',
       {15, 14, 0, 14, 15, 15, 0, 0}},
      {"RB, RA, D xx, by source",
       {{RB, "xx"}, {RA, "xx"}, {D, "xxxxxx"}},
       2,
       '1',
       '2',
       {15, 14, 0, 14, 15, 15, 16, 16}},
  };
  for (const auto& c : cases) {
    for (int code = 0; code < 8; ++code) {
      // Function 0 needs a carry, which correct_row supplies. The digit at position varies is a
      // filler that the next line replaces.
      std::string instr = {c.other_dest, '0', c.other_src};
      instr[static_cast<std::size_t>(c.varies)] = static_cast<char>('0' + code);
      // Built from the finished Instr so that the pins suit the destination in hand. With pins for
      // destination 1, codes 4 to 7 would fail the shift rules where 0 is expected.
      const Microinstruction m = edited(instr, c.edits);
      EXPECT_EQ(check_row(m), c.states[static_cast<std::size_t>(code)])
          << c.name << ": Instr " << m.Instr;
    }
  }
}

// A carry is needed by functions 0-2 only.
TEST(Vs1CheckRow, CarryXFailsOnlyTheArithmeticFunctions) {
  const std::array<int, 8> states = {22, 22, 22, 0, 0, 0, 0, 0};
  for (int func = 0; func < 8; ++func) {
    for (const std::string_view ci : {"x", "0", "1"}) {
      const std::string instr = {'3', static_cast<char>('0' + func), '1'};
      const Microinstruction m = edited(instr, {{Field::CI, std::string(ci)}});
      EXPECT_EQ(check_row(m), ci == "x" ? states[static_cast<std::size_t>(func)] : 0)
          << "Instr " << instr << " CI " << ci;
    }
  }
}

// One shift pin set to each of "0", "1", "x", "-" at every destination; the other pins keep the
// values the destination needs ("x" where its shifter is not used).
TEST(Vs1CheckRow, ShiftPinRulesAtEveryDestination) {
  using enum Field;
  // At destination 6 SB0 is an input: 0 and 1 pass and x gives 18. A - gives 13 instead, because
  // SB15 is already an output and the rule against two outputs comes first. At destination 4 only
  // - passes.
  const struct {
    Field pin;
    char dest;
    std::array<int, 4> states;  // for the values "0", "1", "x", "-"
  } cases[] = {
      {SB0, '0', {0, 0, 0, 0}},     {SB0, '1', {0, 0, 0, 0}},    {SB0, '2', {0, 0, 0, 0}},
      {SB0, '3', {0, 0, 0, 0}},     {SB0, '4', {18, 18, 18, 0}}, {SB0, '5', {18, 18, 18, 0}},
      {SB0, '6', {0, 0, 18, 13}},   {SB0, '7', {0, 0, 18, 13}},  {SB15, '0', {0, 0, 0, 0}},
      {SB15, '1', {0, 0, 0, 0}},    {SB15, '2', {0, 0, 0, 0}},   {SB15, '3', {0, 0, 0, 0}},
      {SB15, '4', {0, 0, 19, 13}},  {SB15, '5', {0, 0, 19, 13}}, {SB15, '6', {19, 19, 19, 0}},
      {SB15, '7', {19, 19, 19, 0}}, {SQ0, '0', {0, 0, 0, 0}},    {SQ0, '1', {0, 0, 0, 0}},
      {SQ0, '2', {0, 0, 0, 0}},     {SQ0, '3', {0, 0, 0, 0}},    {SQ0, '4', {20, 20, 20, 0}},
      {SQ0, '5', {0, 0, 0, 0}},     {SQ0, '6', {0, 0, 20, 12}},  {SQ0, '7', {0, 0, 0, 0}},
      {SQ15, '0', {0, 0, 0, 0}},    {SQ15, '1', {0, 0, 0, 0}},   {SQ15, '2', {0, 0, 0, 0}},
      {SQ15, '3', {0, 0, 0, 0}},    {SQ15, '4', {0, 0, 21, 12}}, {SQ15, '5', {0, 0, 0, 0}},
      {SQ15, '6', {21, 21, 21, 0}}, {SQ15, '7', {0, 0, 0, 0}},
  };
  // Must keep the order of states, since v indexes both.
  const std::array<std::string, 4> values = {"0", "1", "x", "-"};
  for (const auto& c : cases) {
    for (std::size_t v = 0; v < values.size(); ++v) {
      const Microinstruction m = edited(std::string{c.dest, '3', '3'}, {{c.pin, values[v]}});
      EXPECT_EQ(check_row(m), c.states[v])
          << "Instr " << m.Instr << " pins " << m.SQ15 << m.SQ0 << m.SB15 << m.SB0;
    }
  }
}

// Several wrong pins at once: rules 18, 19, 20, 21 in that order.
TEST(Vs1CheckRow, ShiftPinRulesInTheirOrder) {
  using enum Field;
  // All four pins are replaced. For 603, 00-1 has only SQ15 wrong, as 0 stands where an output is
  // needed, and gives 21; with 0x-1 SQ0 is wrong too and 20 comes first.
  const struct {
    std::string_view instr;
    std::string pins;  // SQ15 SQ0 SB15 SB0
    int state;
  } cases[] = {
      {"403", "xx00", 18}, {"403", "xxx-", 19}, {"403", "x0x-", 19}, {"403", "x01-", 20},
      {"403", "x-1-", 21}, {"603", "--00", 12}, {"603", "00--", 13}, {"603", "0-1-", 18},
      {"603", "001-", 18}, {"603", "00-x", 18}, {"603", "00-1", 21}, {"603", "0x-1", 20},
      {"603", "01-1", 21}, {"503", "--01", 12}, {"503", "xx01", 18}, {"503", "xx0-", 0},
      {"703", "xx0-", 18},
  };
  for (const auto& c : cases) {
    const Microinstruction m = edited(c.instr, {{SQ15, c.pins.substr(0, 1)},
                                                {SQ0, c.pins.substr(1, 1)},
                                                {SB15, c.pins.substr(2, 1)},
                                                {SB0, c.pins.substr(3, 1)}});
    EXPECT_EQ(check_row(m), c.state) << "Instr " << c.instr << " pins " << c.pins;
  }
}

// Which rows are used decides the length; the first row of the run that is empty fails.
TEST_F(Vs1CheckMicroprogram, UsedRowsAfterAnEmptyOne) {
  // length counts the used rows wherever they lie, and rows 1 to that count are checked. Rows 1, 2
  // and 5 give 3, so row 3 fails and row 5 is not reached; rows 3, 4 and 5 also give 3 but fail at
  // row 1.
  const struct {
    std::vector<int> used;
    int length;
    CheckResult result;
  } cases[] = {
      {{2}, 1, {2, 1}},       {{1, 2, 5}, 3, {2, 3}}, {{1, 99}, 2, {2, 2}},
      {{1, 2, 3}, 3, {0, 0}}, {{99}, 1, {2, 1}},      {{3, 4, 5}, 3, {2, 1}},
  };
  for (const auto& c : cases) {
    clear_microprogram(program);
    std::string used;
    for (const int n : c.used) {
      program.table.row(n) = correct_row("301");
      used += " " + std::to_string(n);
    }
    EXPECT_EQ(check_microprogram(program), c.result) << "rows" << used;
    EXPECT_EQ(program.program_length, c.length) << "rows" << used;
    // Clearing left check_pending true, so the passing case shows it being cleared and the failing
    // ones show it still set.
    EXPECT_EQ(program.check_pending, c.result.state != 0) << "rows" << used;
  }
}

// What a 19-byte file leaves: rows 2-99 with empty fields count as used and row 2 fails.
TEST_F(Vs1CheckMicroprogram, RowsEmptiedByAShortFileAreUsedAndFail) {
  program.table.row(1) = correct_row("301");
  // Empty strings differ from the dots of an unused row, so these 98 rows count and the length is
  // 1 + 98 = 99.
  for (int n = 2; n <= kRowCount; ++n) program.table.row(n) = row_from_text("");
  EXPECT_EQ(check_microprogram(program), (CheckResult{2, 2}));
  EXPECT_EQ(program.program_length, 99);
}

// A check that fails after one that passed locks processing again.
TEST_F(Vs1CheckMicroprogram, FailedCheckAfterAPassSetsCheckPending) {
  program.table.row(1) = correct_row("301");
  EXPECT_EQ(check_microprogram(program), (CheckResult{0, 0}));
  EXPECT_FALSE(program.check_pending);
  program.table.row(1).CI = "x";
  EXPECT_EQ(check_microprogram(program), (CheckResult{22, 1}));
  EXPECT_TRUE(program.check_pending);
}

// The text is CP866 and is converted to compare with the UTF-8 literals. States 0 and 1 have no
// row to name, so no number follows their text.
TEST(Vs1CheckResultText, IsTheMessageFollowedByTheRowForStates2To22) {
  EXPECT_EQ(platform::cp866_to_utf8(check_result_text({0, 0})),
            "                        Ошибок нет");
  EXPECT_EQ(platform::cp866_to_utf8(check_result_text({1, 0})),
            "                Микропрограмма отсутствует");
  EXPECT_EQ(platform::cp866_to_utf8(check_result_text({3, 5})),
            "          Ошибка набора в поле RB микрокоманды 5");
  EXPECT_EQ(platform::cp866_to_utf8(check_result_text({12, 99})),
            "  Поля SQ15 и SQ0 определены как \"выход\" в микрокоманде 99");
}

// The row number is appended straight to the message, so the closing blank is the gap between
// them. A 57-byte message with a two-digit row takes 59 bytes.
TEST(Vs1CheckMessages, FitTheWindowAndEndWithABlankBeforeTheRow) {
  for (std::size_t state = 0; state < kCheckMessages.size(); ++state) {
    EXPECT_LE(kCheckMessages[state].size(), 57u) << state;
    if (state >= 2) {
      EXPECT_EQ(kCheckMessages[state].back(), ' ') << state;
    }
  }
}

}  // namespace
}  // namespace vs1emu
