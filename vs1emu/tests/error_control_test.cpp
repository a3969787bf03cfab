#include "vs1emu/core/error_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vs1emu {
namespace {

// A row with the given Instr and every other field correct for it: registers 01 and 02, data,
// a carry, and the shift pins its destination needs ("x" where no shifter is used).
Microinstruction correct_row(std::string_view instr) {
  Microinstruction m = row_from_text(std::string(instr) + "01020xxxx0000001");
  switch (instr[0]) {
    case '4':
      m.SQ15 = "0";
      m.SQ0 = "-";
      [[fallthrough]];
    case '5':
      m.SB15 = "1";
      m.SB0 = "-";
      break;
    case '6':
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

Microinstruction edited(std::string_view instr, const Edits& edits) {
  Microinstruction m = correct_row(instr);
  for (const auto& [field, text] : edits) field_text(m, field) = text;
  return m;
}

TEST(Vs1CheckRow, PassesEveryInstructionWithItsFieldsCorrect) {
  for (int code = 0; code <= 0777; ++code) {
    std::string instr = {static_cast<char>('0' + code / 64), static_cast<char>('0' + code / 8 % 8),
                         static_cast<char>('0' + code % 8)};
    ASSERT_EQ(check_row(correct_row(instr)), 0) << instr;
  }
}

TEST(Vs1CheckRow, ReportsTheFirstRuleTheRowFails) {
  using enum Field;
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
  program.check_pending = true;
  EXPECT_EQ(check_microprogram(program), (CheckResult{0, 0}));
  EXPECT_EQ(program.program_length, 3);
  EXPECT_FALSE(program.check_pending);
}

TEST_F(Vs1CheckMicroprogram, FullTablePasses) {
  for (int n = 1; n <= kRowCount; ++n) program.table.row(n) = correct_row("617");
  EXPECT_EQ(check_microprogram(program), (CheckResult{0, 0}));
  EXPECT_EQ(program.program_length, 99);
}

TEST_F(Vs1CheckMicroprogram, EmptyRowInsideTheRunFailsAndLaterRowsAreNotExamined) {
  program.table.row(1) = correct_row("301");
  program.table.row(3) = edited("301", {{Field::RB, "xx"}});
  program.program_length = 50;
  EXPECT_EQ(check_microprogram(program), (CheckResult{2, 2}));
  EXPECT_EQ(program.program_length, 2);
  EXPECT_TRUE(program.check_pending);
}

TEST_F(Vs1CheckMicroprogram, RowWithOnlyItsCarryIsUsedAndFailsOnInstr) {
  program.table.row(1).CI = "1";
  EXPECT_EQ(check_microprogram(program), (CheckResult{2, 1}));
  EXPECT_EQ(program.program_length, 1);
}

TEST_F(Vs1CheckMicroprogram, ReportsTheFirstFailingRow) {
  for (int n = 1; n <= 6; ++n) program.table.row(n) = correct_row("403");
  program.table.row(5).SQ0 = "x";
  program.table.row(6).Instr = "...";
  EXPECT_EQ(check_microprogram(program), (CheckResult{20, 5}));
}

TEST_F(Vs1CheckMicroprogram, ShortFieldsFromAFileFail) {
  program.table.row(1) = correct_row("301");
  program.table.row(1).D = "00";
  EXPECT_EQ(check_microprogram(program), (CheckResult{11, 1}));
}

TEST_F(Vs1CheckMicroprogram, TableIsNotChanged) {
  program.table.row(1) = edited("301", {{Field::RB, "1x"}});
  program.table.row(2) = correct_row("301");
  const Microprogram before = program;
  check_microprogram(program);
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(program.table.row(n), before.table.row(n));
}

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
