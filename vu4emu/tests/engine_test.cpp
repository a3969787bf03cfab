/*
 * Checks the sequencer engine bottom-up against results worked out by hand: octal stepping, the
 * counter, the stack and the condition test, then single rows, then whole runs. A row takes Y from
 * its instruction, the test, R and the stack top, and steps the µPC from Y; a run looks Y up as
 * the next row's address until no row has it, an error occurs or the step limit is reached. The
 * state passes from row to row, so the tests build a fresh one where earlier rows must not matter.
 * Numbers are kept as texts of octal digits, with "x" and "...." for undefined values.
 */
#include "vu4emu/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using E = SequencerError;
using testing::Changes;
using testing::make_row;
using testing::table_of;
using testing::worked_example;

// --- octal steps, register/counter, stack -----------------------------------------------------

TEST(Vu4OctalIncrement, StepsDigitByDigit) {
  // The step starts at the last character and moves left as long as it carries. "x7x7" shows the
  // rules together: the last 7 becomes 0 and carries, the x counts as 0 and becomes 1, the 7
  // before it is not reached and stays, and the leading x is still written as 0, which gives
  // "0710".
  const struct {
    std::string_view before, after;
  } cases[] = {
      {"0000", "0001"}, {"0017", "0020"}, {"0777", "1000"},
      {"6777", "7000"}, {"1234", "1235"}, {"....", "0001"},  // non-digits count as 0
      {"xxxx", "0001"}, {"0008", "0010"},                    // a digit of 7 or more carries
      {"x7x7", "0710"},
  };
  for (const auto& c : cases) {
    std::string text(c.before);
    SequencerError error = E::none;
    // The text is stepped in place. The error is set apart from it, so a clean step must leave it
    // at none.
    octal_increment(text, error);
    EXPECT_EQ(text, c.after) << c.before;
    EXPECT_EQ(error, E::none) << c.before;
  }
}

// There is no wrap to 0000: a caller that ignores the error goes on with 7777, and the row tests
// below rely on that.
TEST(Vu4OctalIncrement, PastTheLastAddressRaisesErrorOneAndKeepsTheText) {
  std::string text = "7777";
  SequencerError error = E::none;
  octal_increment(text, error);
  EXPECT_EQ(text, "7777");
  EXPECT_EQ(error, E::address_overflow);
}

// The decrement returns a new text and has no error to report. Zeros at the end become 7 until a
// digit can give one up: in "0100" the two zeros turn to 7 and the 1 to 0, giving "0077".
// Characters that are not digits come out as 0, so "x100" gives the same.
TEST(Vu4OctalDecrement, BorrowsFromTheLeft) {
  const struct {
    std::string_view before, after;
  } cases[] = {
      {"0100", "0077"}, {"0001", "0000"}, {"1000", "0777"}, {"0017", "0016"},
      {"7777", "7776"}, {"0020", "0017"}, {"xxxx", "0000"},  // no digit to step down
      {"x100", "0077"},
  };
  for (const auto& c : cases) EXPECT_EQ(octal_decrement(c.before), c.after) << c.before;
}

// /RLD 0 overrides the operation and R takes D, without a decrement on top: R 0100 with D 0040
// ends as 0040, not 0037. An x in /RLD does not load. D is taken as it stands, so an undefined
// "xxxx" can get into R and is turned into a number only by a later decrement.
TEST(Vu4CounterOp, LoadHoldAndDecrement) {
  const struct {
    CounterOp op;
    std::string_view r, d, rld, after;
  } cases[] = {
      {CounterOp::hold, "0123", "0040", "1", "0123"},
      {CounterOp::hold, "0123", "0040", "x", "0123"},
      {CounterOp::hold, "0123", "0040", "0", "0040"},  // /RLD 0 loads
      {CounterOp::load, "0123", "0040", "1", "0040"},
      {CounterOp::load, "0123", "xxxx", "x", "xxxx"},
      {CounterOp::decrement, "0100", "0040", "1", "0077"},
      {CounterOp::decrement, "0000", "0040", "1", "0000"},  // R at 0000 stays
      {CounterOp::decrement, "0100", "0040", "0", "0040"},  // /RLD 0 loads instead
      {CounterOp::decrement, "xxxx", "0040", "1", "0000"},
  };
  for (const auto& c : cases) {
    // A new state for each case, so that R comes from the table and not from the case before.
    SequencerState s;
    s.r = c.r;
    counter_op(s, c.op, c.d, c.rld);
    EXPECT_EQ(s.r, c.after) << static_cast<int>(c.op) << " R " << c.r << " RLD " << c.rld;
  }
}

// Entries are numbered from 1 and SP is the number of the top one, so 0 means empty. FL is 1 while
// there is room and falls to 0 with the fifth push.
TEST(Vu4Stack, FivePushesFillItASixthIsLostAPopFreesIt) {
  SequencerState s;
  EXPECT_EQ(stack_op(s, StackOp::read), "....");  // the top of an empty stack
  const char* values[] = {"0001", "0002", "0003", "0004", "0005"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.fl, 1);
    stack_op(s, StackOp::push, values[i]);
    EXPECT_EQ(s.sp, i + 1);
    // A read gives the top without moving SP, so the next push still lands one entry higher.
    EXPECT_EQ(stack_op(s, StackOp::read), values[i]);
  }
  EXPECT_EQ(s.fl, 0);
  stack_op(s, StackOp::push, "0006");
  // The sixth push neither moves SP nor overwrites the top: "0005" is still there and is what the
  // next pop returns.
  EXPECT_EQ(s.sp, 5);
  EXPECT_EQ(s.stack[5], "0005");
  EXPECT_EQ(stack_op(s, StackOp::pop), "0005");
  EXPECT_EQ(s.sp, 4);
  EXPECT_EQ(s.fl, 1);
  EXPECT_EQ(s.stack[5], "0005");  // a popped entry keeps its text
}

TEST(Vu4Stack, PopOfAnEmptyStackGivesUndefinedAndRaisesFl) {
  SequencerState s;
  // FL is put to 0 by hand, which does not fit an empty stack, to show that a pop sets it to 1
  // even when there is nothing to take and SP stays at 0.
  s.fl = 0;
  EXPECT_EQ(stack_op(s, StackOp::pop), "....");
  EXPECT_EQ(s.sp, 0);
  EXPECT_EQ(s.fl, 1);
}

// The other tests build on these values: a fresh state has R at 0000, so a counting instruction
// sees its counter run out at once, and alfa 0, so a test that can't be decided counts as failed.
TEST(Vu4Stack, StartsWithFiveUndefinedEntries) {
  const SequencerState s;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(s.stack[static_cast<std::size_t>(i)], "....");
  EXPECT_EQ(s.sp, 0);
  EXPECT_EQ(s.fl, 1);
  EXPECT_EQ(s.alfa, 0);
  EXPECT_EQ(s.upc, "0000");
  EXPECT_EQ(s.r, "0000");
}

// --- the condition test -------------------------------------------------------------------------

TEST(Vu4Condition, ChecksInTheirOrder) {
  // The test passes when the selected signal equals COM. X 1 to 6 picks a character of LC counted
  // from the left, so X 6 of "111110" is the last 0: it fails against COM 1 and passes against COM
  // 0. CCE 1 passes before COM, X and LC are looked at. An undefined CCE has its own error unless
  // COM and X are undefined too; with CCE 0, an x in either COM or X is enough for
  // undefined_signals.
  const struct {
    std::string_view cce, com, x, lc;
    Condition expected;
  } cases[] = {
      {"x", "x", "x", "000000", {0, E::undefined_signals}},
      {"x", "1", "x", {"000000"}, {0, E::undefined_cce}},
      {"x", "x", "3", "000000", {0, E::undefined_cce}},
      {"0", "x", "3", "000000", {0, E::undefined_signals}},
      {"0", "1", "x", "000000", {0, E::undefined_signals}},
      {"1", "x", "x", "xxxxxx", {1, E::none}},  // disabled: always passes
      {"1", "0", "7", "000000", {1, E::none}},
      {"0", "1", "7", "000000", {1, E::none}},  // constant 1
      {"0", "0", "7", "000000", {0, E::none}},
      {"0", "0", "0", "111111", {1, E::none}},  // constant 0
      {"0", "1", "0", "111111", {0, E::none}},
      {"0", "1", "1", "100000", {1, E::none}},
      {"0", "1", "6", "111110", {0, E::none}},
      {"0", "0", "6", "111110", {1, E::none}},
      {"0", "0", "3", "001000", {0, E::none}},
      {"0", "1", "3", "01x010", {0, E::bad_lc}},  // the selected signal is x
      {"0", "1", "2", "01x010", {1, E::none}},    // an x elsewhere does not matter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(evaluate_condition(c.cce, c.com, c.x, c.lc), c.expected)
        << "CCE " << c.cce << " COM " << c.com << " X " << c.x << " LC " << c.lc;
  }
}

TEST(Vu4Condition, InstructionsThatTestIt) {
  for (int code = 0; code < 16; ++code) {
    // Counted in the order in which the row cases below take the instructions, the codes left out
    // are JZ, JMAP, RFCT, RPCT, LDCT and CONT. They have no pass and fail variants there.
    const bool expected =
        code != 0 && code != 2 && code != 8 && code != 9 && code != 12 && code != 14;
    EXPECT_EQ(tests_condition(code), expected) << code;
  }
}

// --- one row --------------------------------------------------------------------------------

// The condition fields of a passing and of a failing test (X 0 selects 0, COM 1 wants 1).
const Changes kPass = {{Field::CCE, "1"}};
// CCE 0 is needed here to enable the test: with CCE 1, as in kPass, the values of X and COM would
// not count and the row would pass.
const Changes kFail = {{Field::X, "0"}, {Field::CCE, "0"}, {Field::COM, "1"}};

// A row with the state expected after it. R is given both before and after because some
// instructions branch on the old value and change it in the same row.
struct RowCase {
  std::string_view name;
  SequencerRow row;
  std::string_view r_before;  // R; the stack holds 0200 (SP 1) before every case
  std::string_view y, upc, r;
  int sp;
};

void expect_row(const RowCase& c) {
  SCOPED_TRACE(std::string(c.name));
  SequencerState s;
  s.r = c.r_before;
  // The known top 0200 tells a jump to the stack apart from jumps to P, M, V or R. With SP at 1, a
  // push shows as 2 and a pop or a clear as 0.
  stack_op(s, StackOp::push, "0200");
  // With alfa at 0, a passing case must get its pass from the row's own test and not from an
  // earlier one.
  s.alfa = 0;
  EXPECT_EQ(execute_row(c.row, s), c.y);
  // Y is both returned and kept in the state; the two must agree, since the step-by-step test
  // looks up the next row from the state.
  EXPECT_EQ(s.y, c.y);
  EXPECT_EQ(s.upc, c.upc);
  EXPECT_EQ(s.r, c.r);
  EXPECT_EQ(s.sp, c.sp);
  EXPECT_EQ(s.error, E::none);
}

TEST(Vu4ExecuteRow, EveryInstructionOnItsPassAndFailPaths) {
  // The rows stand at 0010 with P 0040, M 0050 and V 0060, so the expected Y names its source:
  // 0011 is the fall-through. CI is 1, so upc is always Y plus one. Branches use R as it was
  // before the row: RFCT with R 0003 and /RLD 0 still returns to 0200 and then loads 0040. TWB
  // with R 0 pops even when its test fails, while RFCT and LOOP leave the entry as long as they
  // loop.
  const RowCase cases[] = {
      {"JZ clears the stack", make_row("JZ.."), "0123", "0000", "0001", "0123", 0},
      {"JZ loads R with /RLD 0", make_row("JZ..", {{Field::RLD, "0"}}), "0123", "0000", "0001",
       "0040", 0},
      {"CJS pass pushes Adr + 1", make_row("CJS.", kPass), "0123", "0040", "0041", "0123", 2},
      {"CJS fail", make_row("CJS.", kFail), "0123", "0011", "0012", "0123", 1},
      {"JMAP jumps to M", make_row("JMAP"), "0123", "0050", "0051", "0123", 1},
      {"JMAP loads R from M", make_row("JMAP", {{Field::RLD, "0"}}), "0123", "0050", "0051", "0050",
       1},
      {"CJP pass", make_row("CJP.", kPass), "0123", "0040", "0041", "0123", 1},
      {"CJP fail", make_row("CJP.", kFail), "0123", "0011", "0012", "0123", 1},
      {"PUSH pass loads R", make_row("PUSH", kPass), "0123", "0011", "0012", "0040", 2},
      {"PUSH fail", make_row("PUSH", kFail), "0123", "0011", "0012", "0123", 2},
      {"JSRP pass", make_row("JSRP", kPass), "0123", "0040", "0041", "0123", 2},
      {"JSRP fail jumps to R", make_row("JSRP", kFail), "0123", "0123", "0124", "0123", 2},
      {"JSRP fail takes R before the load", make_row("JSRP", kFail, {{Field::RLD, "0"}}), "0123",
       "0123", "0124", "0040", 2},
      {"CJV pass", make_row("CJV.", kPass), "0123", "0060", "0061", "0123", 1},
      {"CJV fail", make_row("CJV.", kFail), "0123", "0011", "0012", "0123", 1},
      {"CJV loads R from V", make_row("CJV.", kFail, {{Field::RLD, "0"}}), "0123", "0011", "0012",
       "0060", 1},
      {"JRP pass", make_row("JRP.", kPass), "0123", "0040", "0041", "0123", 1},
      {"JRP fail", make_row("JRP.", kFail), "0123", "0123", "0124", "0123", 1},
      {"RFCT R not 0 returns to the top", make_row("RFCT"), "0003", "0200", "0201", "0002", 1},
      {"RFCT R not 0 with /RLD 0 loads", make_row("RFCT", {{Field::RLD, "0"}}), "0003", "0200",
       "0201", "0040", 1},
      {"RFCT R 0 pops and falls through", make_row("RFCT"), "0000", "0011", "0012", "0000", 0},
      {"RPCT R not 0 jumps to P", make_row("RPCT"), "0100", "0040", "0041", "0077", 1},
      {"RPCT R 0 falls through", make_row("RPCT"), "0000", "0011", "0012", "0000", 1},
      {"CRTN pass returns", make_row("CRTN", kPass), "0123", "0200", "0201", "0123", 0},
      {"CRTN fail", make_row("CRTN", kFail), "0123", "0011", "0012", "0123", 1},
      {"CJPP pass pops", make_row("CJPP", kPass), "0123", "0040", "0041", "0123", 0},
      {"CJPP fail", make_row("CJPP", kFail), "0123", "0011", "0012", "0123", 1},
      {"LDCT loads R", make_row("LDCT"), "0123", "0011", "0012", "0040", 1},
      {"LOOP pass pops", make_row("LOOP", kPass), "0123", "0011", "0012", "0123", 0},
      {"LOOP fail returns to the top", make_row("LOOP", kFail), "0123", "0200", "0201", "0123", 1},
      {"CONT", make_row("CONT"), "0123", "0011", "0012", "0123", 1},
      {"CONT loads R with /RLD 0", make_row("CONT", {{Field::RLD, "0"}}), "0123", "0011", "0012",
       "0040", 1},
      {"TWB R not 0 pass", make_row("TWB.", kPass), "0002", "0011", "0012", "0001", 0},
      {"TWB R not 0 fail", make_row("TWB.", kFail), "0002", "0200", "0201", "0001", 1},
      {"TWB R 0 pass", make_row("TWB.", kPass), "0000", "0011", "0012", "0000", 0},
      {"TWB R 0 fail jumps to P", make_row("TWB.", kFail), "0000", "0040", "0041", "0000", 0},
  };
  for (const RowCase& c : cases) expect_row(c);
}

// CI is added twice in a row: Adr 0000 gives µPC 0001, which becomes Y, and Y stepped again gives
// 0002 for the state. With CI 0 neither step happens and the row points at itself.
TEST(Vu4ExecuteRow, ContAtZeroStepsTheCounterTwice) {
  SequencerState s;
  EXPECT_EQ(execute_row(make_row("CONT", {{Field::Adr, "0000"}}), s), "0001");
  EXPECT_EQ(s.upc, "0002");
  SequencerState s0;
  EXPECT_EQ(execute_row(make_row("CONT", {{Field::Adr, "0000"}, {Field::CI, "0"}}), s0), "0000");
  EXPECT_EQ(s0.upc, "0000");
}

TEST(Vu4ExecuteRow, ReturnAddressIsAdrPlusOneWhateverCi) {
  SequencerState s;
  execute_row(make_row("CJS.", kPass, {{Field::Adr, "0017"}, {Field::CI, "0"}}), s);
  // CI 0 holds both µPC steps, yet the pushed address is 0017 plus one, with the carry to 0020. So
  // a return leads to the row after the call, even though a fall-through would stay at 0017.
  EXPECT_EQ(s.stack[1], "0020");
  EXPECT_EQ(s.y, "0040");
  EXPECT_EQ(s.upc, "0040");
  SequencerState p;
  EXPECT_EQ(execute_row(make_row("PUSH", kFail, {{Field::Adr, "0017"}, {Field::CI, "0"}}), p),
            "0017");
  // In the same row Y stays at 0017 while the pushed address is stepped, so the two must not be
  // taken from one value.
  EXPECT_EQ(p.stack[1], "0020");
}

// Clearing resets SP and FL but leaves the texts above SP in place, as a pop does. They can't be
// read as the top, because an empty stack reads as "....".
TEST(Vu4ExecuteRow, JzLeavesTheEntriesTexts) {
  SequencerState s;
  for (const char* v : {"0101", "0202", "0303"}) stack_op(s, StackOp::push, v);
  execute_row(make_row("JZ.."), s);
  EXPECT_EQ(s.sp, 0);
  EXPECT_EQ(s.fl, 1);
  EXPECT_EQ(s.stack[1], "0101");
  EXPECT_EQ(s.stack[3], "0303");
}

TEST(Vu4ExecuteRow, OutputDisabledGivesUndefinedYButTheCounterFollowsY) {
  SequencerState s;
  EXPECT_EQ(execute_row(make_row("CJP.", kPass, {{Field::OE, "1"}}), s), "....");
  EXPECT_EQ(s.y, "....");
  // /OE 1 hides only the Y given out. The µPC steps from the jump target 0040 inside, not from
  // "....", which would have given 0001.
  EXPECT_EQ(s.upc, "0041");
}

// Here the target itself is undefined, unlike a disabled output, so the µPC has nothing but "...."
// to step from. Its characters count as 0.
TEST(Vu4ExecuteRow, CrtnOnAnEmptyStackReturnsToUndefined) {
  SequencerState s;
  EXPECT_EQ(execute_row(make_row("CRTN", kPass), s), "....");
  EXPECT_EQ(s.upc, "0001");  // "...." stepped by CI
  EXPECT_EQ(s.sp, 0);
}

TEST(Vu4ExecuteRow, TopOfAnEmptyStackIsUndefined) {
  SequencerState s;
  s.r = "0002";
  // R 0002 is not zero, so RFCT loops to the top and counts down to 0001, although the top has no
  // address to return to.
  EXPECT_EQ(execute_row(make_row("RFCT"), s), "....");
  EXPECT_EQ(s.r, "0001");
  SequencerState l;
  EXPECT_EQ(execute_row(make_row("LOOP", kFail), l), "....");
}

// The zero check compares the text: "xxxx" is not 0000, so RPCT jumps to P, and the decrement
// after it gives 0000. The next RPCT would fall through.
TEST(Vu4ExecuteRow, DecrementingAnUndefinedCounterGivesZero) {
  SequencerState s;
  s.r = "xxxx";
  EXPECT_EQ(execute_row(make_row("RPCT"), s), "0040");
  EXPECT_EQ(s.r, "0000");
}

// The push is lost but the jump to P still happens, so a later return goes to 0005 instead of the
// row after this call.
TEST(Vu4ExecuteRow, FullStackLosesTheReturnAddress) {
  SequencerState s;
  for (const char* v : {"0001", "0002", "0003", "0004", "0005"}) stack_op(s, StackOp::push, v);
  execute_row(make_row("CJS.", kPass), s);
  EXPECT_EQ(s.sp, 5);
  EXPECT_EQ(s.fl, 0);
  EXPECT_EQ(s.stack[5], "0005");
  EXPECT_EQ(s.y, "0040");
}

// An undefined test keeps the earlier alfa: a fresh state fails, an earlier pass passes.
TEST(Vu4ExecuteRow, TestErrorTakesTheBranchOfTheEarlierAlfa) {
  // X 2 selects the second character of LC, the x, so this row can't decide its test. The two
  // states below differ in alfa alone, which makes them take opposite branches.
  const SequencerRow cjp = make_row(
      "CJP.", {{Field::X, "2"}, {Field::CCE, "0"}, {Field::COM, "1"}, {Field::LC, "1x0000"}});
  SequencerState fresh;
  EXPECT_EQ(execute_row(cjp, fresh), "0011");
  EXPECT_EQ(fresh.error, E::bad_lc);
  EXPECT_EQ(fresh.alfa, 0);
  SequencerState passed;
  passed.alfa = 1;
  EXPECT_EQ(execute_row(cjp, passed), "0040");
  EXPECT_EQ(passed.error, E::bad_lc);
  EXPECT_EQ(passed.alfa, 1);
}

TEST(Vu4ExecuteRow, ConditionErrorsOfTheInstructionsThatTest) {
  // The first case leaves CCE as make_row gives it, undefined; with X and COM defined this is the
  // CCE error.
  const struct {
    Changes fields;
    E error;
  } cases[] = {
      {{{Field::X, "3"}, {Field::COM, "1"}}, E::undefined_cce},
      {{{Field::X, "x"}, {Field::CCE, "x"}, {Field::COM, "x"}}, E::undefined_signals},
      {{{Field::X, "3"}, {Field::CCE, "0"}, {Field::COM, "1"}, {Field::LC, "01x010"}}, E::bad_lc},
  };
  for (const auto& c : cases) {
    for (const Mnemonic& m : kMnemonics) {
      SequencerState s;
      execute_row(make_row(m.mnem, c.fields), s);
      // The same fields must go unnoticed in instructions that don't test, so an undefined
      // condition is no error of the row as such.
      EXPECT_EQ(s.error, tests_condition(m.code) ? c.error : E::none) << m.mnem;
    }
  }
}

TEST(Vu4ExecuteRow, JumpToTheLastAddressWithCarryRaisesErrorOne) {
  SequencerState s;
  // The jump itself succeeds and Y is 7777; the error comes from stepping the µPC past it, which
  // then keeps 7777. With CI 0 below there is no step and so no error.
  EXPECT_EQ(execute_row(make_row("CJP.", kPass, {{Field::P, "7777"}}), s), "7777");
  EXPECT_EQ(s.error, E::address_overflow);
  EXPECT_EQ(s.upc, "7777");
  SequencerState c0;
  execute_row(make_row("CJP.", kPass, {{Field::P, "7777"}, {Field::CI, "0"}}), c0);
  EXPECT_EQ(c0.error, E::none);
  EXPECT_EQ(c0.upc, "7777");
}

// More than one error in a row: the last one set, in the order of the sub-steps, is kept.
TEST(Vu4ExecuteRow, LastErrorOfTheRowIsReported) {
  // µPC past 7777 (1), then the test (20); Y := P of the earlier pass steps cleanly.
  SequencerState s;
  // The earlier pass sends the undecided test to P. With alfa 0, Y would be the µPC held at 7777,
  // and stepping it would raise address_overflow after bad_lc and hide the order checked here.
  s.alfa = 1;
  execute_row(make_row("CJP.", {{Field::Adr, "7777"},
                                {Field::X, "3"},
                                {Field::CCE, "0"},
                                {Field::COM, "1"},
                                {Field::P, "0000"}}),
              s);
  EXPECT_EQ(s.error, E::bad_lc);
  EXPECT_EQ(s.y, "0000");
  EXPECT_EQ(s.upc, "0001");
  // The test (5), then the return address past 7777 (1).
  SequencerState t;
  // CI 0 keeps both µPC steps quiet, so the overflow can come only from the return address. It is
  // worked out even though the failing branch pushes nothing.
  execute_row(make_row("CJS.", {{Field::Adr, "7777"}, {Field::CI, "0"}}), t);
  EXPECT_EQ(t.error, E::address_overflow);
  EXPECT_EQ(t.y, "7777");  // the failing branch: µPC
  // An error of an earlier row does not stay.
  execute_row(make_row("CONT"), t);
  EXPECT_EQ(t.error, E::none);
}

// R is 0000 in a fresh state, so the failing test takes the jump to P. The µPC follows that target
// and not the row's own address.
TEST(Vu4ExecuteRow, TwbWithZeroCounterStepsTheCounterLikeTheOthers) {
  SequencerState s;
  execute_row(make_row("TWB.", kFail, {{Field::P, "0100"}}), s);
  EXPECT_EQ(s.y, "0100");
  EXPECT_EQ(s.upc, "0101");
}

// --- the run ----------------------------------------------------------------------------------

TEST(Vu4FindRow, FirstRowAtTheAddressAmongTheCountedOnes) {
  // Rows are numbered from 1, and the last argument limits the search to that many leading rows.
  // Address 0005 stands in rows 1 and 3, and the first wins; 0003 stands in row 4 and is not found
  // when three rows count.
  const SequencerTable table = table_of(
      {make_row("CONT", {{Field::Adr, "0005"}}), make_row("CONT", {{Field::Adr, "0007"}}),
       make_row("CONT", {{Field::Adr, "0005"}}), make_row("CONT", {{Field::Adr, "0003"}})});
  EXPECT_EQ(find_row(table, "0005", 4), 1);
  EXPECT_EQ(find_row(table, "0007", 4), 2);
  EXPECT_EQ(find_row(table, "0003", 4), 4);
  EXPECT_EQ(find_row(table, "0003", 3), std::nullopt);
  EXPECT_EQ(find_row(table, "....", 4), std::nullopt);
  EXPECT_EQ(find_row(table, "5", 4), std::nullopt);  // texts, not numbers
}

TEST(Vu4Run, WorkedExampleFillsThirteenEntries) {
  const SequencerTable table = worked_example();
  ASSERT_EQ(validate_table(table), (Validation{E::none, 0, 9}));
  NextAddressTrace trace;
  // A value left from an earlier run, beyond the entries this run fills, shows whether the trace
  // is cleared as a whole.
  trace.entry(20) = "1234";
  const RunResult result = run_sequencer(table, trace);
  EXPECT_EQ(result.error, E::none);
  EXPECT_EQ(result.filled, 13);
  // R starts at 2, so the pair 0003, 0004 runs three times before 0005. Then come the call to
  // 0010, the return to 0006, and 0007. The last row has its output disabled; its "...." still
  // counts as the thirteenth entry and ends the run, since no row has that address.
  const char* expected[] = {"0001", "0002", "0003", "0004", "0003", "0004", "0003",
                            "0004", "0005", "0010", "0006", "0007", "...."};
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(trace.entry(k), expected[k - 1]) << "entry " << k;
  EXPECT_EQ(trace.entry(14), "....");
  EXPECT_EQ(trace.entry(20), "....");  // the whole trace was reset
  // The last row, at 0007, falls through to 0010 inside and is stepped once more. An enabled
  // output would have given 0010, the address of the called row, and the run would have gone on.
  EXPECT_EQ(result.state.upc, "0011");
  EXPECT_EQ(result.state.r, "0000");
  EXPECT_EQ(result.state.sp, 0);
}

// The same run one row at a time, as the step screen drives it: the row executed, then R, SP
// and the top of the stack after it, worked out by hand.
TEST(Vu4Run, WorkedExampleStepByStep) {
  const SequencerTable table = worked_example();
  const struct {
    int row;
    std::string_view y, r;
    int sp;
    std::string_view top;
  } steps[] = {
      {1, "0001", "0000", 0, "...."},  // CONT
      {2, "0002", "0002", 0, "...."},  // LDCT: R := 0002
      {3, "0003", "0002", 1, "0003"},  // PUSH: pushes 0003, fails, R kept
      {4, "0004", "0002", 1, "0003"},  // CONT
      {5, "0003", "0001", 1, "0003"},  // RFCT: R 2 -> 1, back to the top
      {4, "0004", "0001", 1, "0003"},
      {5, "0003", "0000", 1, "0003"},  // RFCT: R 1 -> 0
      {4, "0004", "0000", 1, "0003"},
      {5, "0005", "0000", 0, "...."},  // RFCT with R 0: pops 0003, falls through
      {6, "0010", "0000", 1, "0006"},  // CJS: pushes 0006
      {7, "0006", "0000", 0, "...."},  // CRTN: pops it
      {8, "0007", "0000", 0, "...."},  // CJP: signal 3 is 1, COM 0: fails
      {9, "....", "0000", 0, "...."},  // CONT with /OE 1
  };
  // One state goes through the whole table of steps, since R, the stack and the µPC carry over
  // from row to row.
  SequencerState s;
  int row = 1;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // An assertion that stops the test: after a wrong turn the later steps would compare other
    // rows.
    ASSERT_EQ(row, steps[i].row);
    EXPECT_EQ(execute_row(table.row(row), s), steps[i].y);
    EXPECT_EQ(s.error, E::none);
    EXPECT_EQ(s.r, steps[i].r);
    EXPECT_EQ(s.sp, steps[i].sp);
    EXPECT_EQ(stack_op(s, StackOp::read), steps[i].top);
    // The lookup uses Y, not upc, which is already one step further.
    const std::optional<int> next = find_row(table, s.y, 9);
    if (i + 1 < std::size(steps)) {
      ASSERT_TRUE(next.has_value());
      row = *next;
    } else {
      // The last Y must have no row, or the run would not end here.
      EXPECT_FALSE(next.has_value());
    }
  }
  EXPECT_EQ(s.upc, "0011");
}

TEST(Vu4Run, RowWithoutSuccessorEndsAfterOneEntry) {
  NextAddressTrace trace;
  // The row's Y is recorded before the lookup for 0001 fails, so a table of one row still fills an
  // entry.
  const RunResult result =
      run_sequencer(table_of({make_row("CONT", {{Field::Adr, "0000"}})}), trace);
  EXPECT_EQ(result.error, E::none);
  EXPECT_EQ(result.filled, 1);
  EXPECT_EQ(trace.entry(1), "0001");
}

TEST(Vu4Run, EndlessLoopStopsAtTheStepLimit) {
  NextAddressTrace trace;
  const RunResult result =
      run_sequencer(table_of({make_row("CONT", {{Field::Adr, "0000"}, {Field::CI, "0"}})}), trace);
  EXPECT_EQ(result.error, E::none);
  // With CI 0 the row's Y is its own address, so the lookup never fails. Reaching the limit is a
  // normal end without an error, and the entry after the limit stays undefined.
  EXPECT_EQ(result.filled, 176);
  for (int k = 1; k <= 176; ++k) EXPECT_EQ(trace.entry(k), "0000") << k;
  EXPECT_EQ(trace.entry(177), "....");
}

TEST(Vu4Run, RfctWithThreeReturnsToTheTopThreeTimes) {
  // 0000 LDCT R := 3; 0001 PUSH (fails, pushes 0002); 0002 RFCT.
  NextAddressTrace trace;
  const RunResult result =
      run_sequencer(table_of({make_row("LDCT", {{Field::Adr, "0000"}, {Field::P, "0003"}}),
                              make_row("PUSH", kFail, {{Field::Adr, "0001"}}),
                              make_row("RFCT", {{Field::Adr, "0002"}})}),
                    trace);
  // LDCT and PUSH give one entry each and RFCT four: R goes 3, 2, 1, 0 over three returns to 0002,
  // and the fourth pass finds 0, pops and falls through to 0003. The body of such a loop runs once
  // more than the number loaded.
  EXPECT_EQ(result.filled, 6);
  const char* expected[] = {"0001", "0002", "0002", "0002", "0002", "0003"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(trace.entry(k), expected[k - 1]) << k;
  EXPECT_EQ(result.state.sp, 0);
}

TEST(Vu4Run, StartsAtRowOneWhateverItsAddress) {
  NextAddressTrace trace;
  const RunResult result =
      run_sequencer(table_of({make_row("CONT", {{Field::Adr, "0100"}}),
                              make_row("CONT", {{Field::Adr, "0000"}, {Field::OE, "1"}})}),
                    trace);
  EXPECT_EQ(result.filled, 1);
  // A start at address 0000 would have run the second row and left "...." here, because that row's
  // output is disabled.
  EXPECT_EQ(trace.entry(1), "0101");
}

// "xxxx" goes from P to Y unchanged and does not match just any row: the lookup compares texts, so
// the row at 0001 is not reached.
TEST(Vu4Run, DontCareAddressEndsTheRun) {
  NextAddressTrace trace;
  const RunResult result =
      run_sequencer(table_of({make_row("CJP.", kPass, {{Field::Adr, "0000"}, {Field::P, "xxxx"}}),
                              make_row("CONT", {{Field::Adr, "0001"}})}),
                    trace);
  EXPECT_EQ(result.filled, 1);
  EXPECT_EQ(trace.entry(1), "xxxx");
}

TEST(Vu4Run, ValidationErrorRunsNothing) {
  NextAddressTrace trace;
  // Validation comes before the trace is reset, so a table with an error keeps the earlier result.
  trace.entry(1) = "0777";
  SequencerTable table = table_of({make_row("CONT"), make_row("CONT")});
  // The bad field is in the second row although the first could run: the whole table is checked
  // before any row is executed.
  table.row(2).CI = "x";
  const RunResult result = run_sequencer(table, trace);
  EXPECT_EQ(result.error, E::bad_ci);
  EXPECT_EQ(result.row, 2);
  EXPECT_EQ(result.filled, 0);
  EXPECT_EQ(trace.entry(1), "0777");
  // An empty table is an error and not a run of no entries.
  EXPECT_EQ(run_sequencer(SequencerTable{}, trace).error, E::no_microprogram);
}

TEST(Vu4Run, ExecutionErrorStopsAtItsRow) {
  // 0000 CONT, 0001 CJP on signal 2 of LC 1x0000: error 20 in row 2, after validation passed.
  NextAddressTrace trace;
  const SequencerTable table = table_of(
      {make_row("CONT", {{Field::Adr, "0000"}}), make_row("CJP.", {{Field::Adr, "0001"},
                                                                   {Field::X, "2"},
                                                                   {Field::CCE, "0"},
                                                                   {Field::COM, "1"},
                                                                   {Field::LC, "1x0000"}})});
  // Validation must accept this row, or the test would check the wrong stage: the x in LC is found
  // only when the row is executed.
  ASSERT_EQ(validate_table(table).error, E::none);
  const RunResult result = run_sequencer(table, trace);
  EXPECT_EQ(result.error, E::bad_lc);
  EXPECT_EQ(result.row, 2);
  // The row with the error is counted as filled too, unlike a validation error, which fills
  // nothing.
  EXPECT_EQ(result.filled, 2);
}

// The row's condition fields stay undefined, as make_row leaves them. CONT doesn't test, so
// neither the validation nor the run objects.
TEST(Vu4Run, ContWithUndefinedConditionRunsWithoutError) {
  NextAddressTrace trace;
  const RunResult result = run_sequencer(table_of({make_row("CONT")}), trace);
  EXPECT_EQ(result.error, E::none);
  EXPECT_EQ(trace.entry(1), "0011");
}

TEST(Vu4Run, OverflowReportsTheRow) {
  NextAddressTrace trace;
  const RunResult result =
      run_sequencer(table_of({make_row("CONT", {{Field::Adr, "0000"}}),
                              make_row("CJP.", kPass, {{Field::Adr, "0001"}, {Field::P, "7777"}})}),
                    trace);
  EXPECT_EQ(result.error, E::address_overflow);
  // The row reported is the one that jumped to 7777, where the step of the µPC failed; no row at
  // 7777 is needed for the error.
  EXPECT_EQ(result.row, 2);
}

}  // namespace
}  // namespace vu4emu
