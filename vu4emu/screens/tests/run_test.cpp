// "Лiчба" and "Крок" driven through the whole program: a table is loaded in the editor (F3) and
// run from the menu; the error window for the faults of the validation and of the run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"
#include "vu4emu/core/table.hpp"
#include "vu4emu/core/validation.hpp"
#include "vu4emu/screens/tests/screen_test_support.hpp"
#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using platform::Screen;
using testing::at;
using testing::Changes;
using testing::expect_menu;
using testing::expect_rows;
using testing::expect_screen;
using testing::keys;
using testing::make_row;
using testing::repeat;
using testing::table_of;
using testing::Vu4Run;
using testing::worked_example;

// On the step screen each Enter runs one more microinstruction. The step count starts at 1 before
// any Enter, so enters(n - 1) after kFirstStep stops at step n.
std::string enters(int n) {
  return repeat("<Enter>", n);
}

// The error window over rows 8-25 of the menu screen: the frame on rows 9-13 with the title,
// the message on row 11.
std::vector<std::string> error_screen(std::string_view title, int title_column,
                                      std::string_view message) {
  // Lengths are taken from the CP866 form, which has one byte per screen column. The UTF-8 size
  // would count a Cyrillic letter twice and shorten the frame.
  const std::size_t title_length = platform::utf8_to_cp866(title).size();
  // The blank and the corner fill columns 1-2, so title_column - 3 dashes put the title's first
  // character exactly at title_column. A 16-column title at column 30 gets 27 dashes before it and
  // 33 after it, which puts the right corner in column 79.
  const std::string top = " ┌" + repeat("─", title_column - 3) + std::string(title) +
                          repeat("─", 79 - title_column - static_cast<int>(title_length)) + "┐";
  const std::string side = " │" + std::string(76, ' ') + "│";
  // The message starts in column 6 and is padded to 73 columns, so the right edge falls in column
  // 79 under the corner. It must not be longer than 73 columns: the unsigned subtraction would
  // wrap round and the string constructor would throw.
  const std::string middle = " │   " + std::string(message) +
                             std::string(73 - platform::utf8_to_cp866(message).size(), ' ') + "│";
  std::vector<std::string> rows = testing::kMenuRows;
  // Three menu rows and five blank ones come first, so that the frame begins at index 8, which is
  // screen row 9. The callers depend on this offset, one of them by slicing the result.
  rows.insert(rows.end(),
              {"", "", "", "", "", top, side, middle, side, " └" + repeat("─", 76) + "┘"});
  return rows;
}

// --- "Лiчба" --------------------------------------------------------------------------------

TEST(Vu4Run, EmptyTableShowsNoMicroinstructionAtRowOne) {
  // The editor is never opened here, so "Лiчба" starts with the table still empty.
  Vu4Run run(keys({testing::kOpenRun, "<Esc>"}));
  run.run();
  // after() picks the wait whose index is the number of keys in the prefix. Wait 0 comes before
  // the first key, so this is the screen on which the closing Esc is awaited.
  const Screen& error = run.after(testing::kOpenRun);
  expect_screen(error, error_screen(" Помилка набору ", 30, "Нема мiкрокоманди в рядку 1"));
  testing::expect_attribute(error, 0x07);
  // After the key the window is gone and the menu waits on "Лiчба".
  expect_menu(run.screen(), 4);
  // The cells alone would not show that a smaller text window had been left set, so the console's
  // window is compared with a default one.
  EXPECT_EQ(run.machine.console.window(), platform::TextWindow{});
}

TEST(Vu4Run, WorkedExampleListsThirteenNextAddresses) {
  // kLoad leaves the highlight on item 3, and the Right in kRunAfterLoad moves it to item 4 before
  // Enter. The x and Enter that follow must leave the result standing, so that only Esc closes it.
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, "x<Enter><Esc>"}));
  run.with_table(worked_example()).run();
  // This is the menu just before Enter starts the run, with "Лiчба" already highlighted. Comparing
  // cells with this state also checks that the highlight comes back. The references point into the
  // waits recorded by run, so run must outlive them.
  const Screen& menu = run.after(keys({testing::kLoad, "<Right>"}));
  const Screen& result = run.after(keys({testing::kLoad, testing::kRunAfterLoad}));
  expect_screen(result, {
                            "                       РЕЗУЛЬТАТ ВИКОНАННЯ МIКРОПРОГРАМИ",
                            "Для виходу в меню - <Esc>", std::string(80, '-'),
                            "  1:0001",  // CONT at 0000
                            "  2:0002",  // LDCT: R := 0002
                            "  3:0003",  // PUSH pushes 0003, its test fails
                            "  4:0004",  // CONT
                            "  5:0003",  // RFCT: R 2 -> 1, to the top of the stack
                            "  6:0004",
                            "  7:0003",  // RFCT: R 1 -> 0
                            "  8:0004",
                            "  9:0005",  // RFCT with R 0: pops, falls through
                            " 10:0010",  // CJS pushes 0006
                            " 11:0006",  // CRTN pops it
                            " 12:0007",  // CJP: signal 3 is 1, COM 0, fails
                            " 13:....",  // CONT with /OE 1
                        });
  testing::expect_attribute(result, 0x07);
  // x and Enter do nothing.
  EXPECT_EQ(run.after(keys({testing::kLoad, testing::kRunAfterLoad, "x<Enter>"})).cells,
            result.cells);
  EXPECT_EQ(run.screen().cells, menu.cells);  // Esc: the menu screen as it was
  expect_menu(run.screen(), 4);
}

TEST(Vu4Run, ResultScreenIsLeftWithF10AndWithTheLetterD) {
  // F10 arrives as two codes, and the second is the code of the letter D. Codes are taken one at a
  // time, so a typed D leaves the screen just as F10 does.
  for (std::string_view leave : {"<F10>", "D"}) {
    Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, leave}));
    run.with_table(worked_example()).run();
    EXPECT_EQ(run.screen().cells, run.after(keys({testing::kLoad, "<Right>"})).cells) << leave;
  }
}

TEST(Vu4Run, StepLimitFillsEveryCellUpToColumn71OfRow25) {
  // The script has no key that leaves the result, so the final screen is the result screen itself.
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad}));
  // With CI 0 the µPC is not incremented. CONT at 0000 therefore yields 0000 again and again, and
  // the step limit alone ends the run.
  run.with_table(table_of({at("0000", "CONT", {{Field::CI, "0"}})})).run();
  const Screen s = run.screen();
  for (int r = 4; r <= 25; ++r) {
    std::string row;
    for (int block = 0; block < 8; ++block) {
      // Results run down rows 4-25 and then continue in the next block, 22 to a block. Row 4 of
      // block 0 gives 1, and row 25 of block 7 gives 7 * 22 + 25 - 3 = 176.
      const int i = block * 22 + r - 3;
      std::string number = std::to_string(i);
      // A cell is 8 columns wide and the gap before it is 2, so block b starts in column 1 + 10 *
      // b. Block 7 starts in column 71 and ends in column 78, which keeps the last cell clear of
      // the screen edge.
      if (block > 0) row += "  ";
      row += std::string(3 - number.size(), ' ') + number + ":0000";
    }
    EXPECT_EQ(testing::rtrim(s.line(r)), row) << "row " << r;
  }
  EXPECT_EQ(testing::rtrim(s.line(25)),
            " 22:0000   44:0000   66:0000   88:0000  110:0000  132:0000  154:0000  176:0000");
  EXPECT_EQ(s.text(71, 25, 8), "176:0000");
  // The heading is still on row 1, so filling the bottom row has not scrolled the screen.
  EXPECT_EQ(testing::rtrim(s.line(1)), "                       РЕЗУЛЬТАТ ВИКОНАННЯ МIКРОПРОГРАМИ");
}

TEST(Vu4Run, DisabledOutputEndsTheRunWithAnUndefinedAddress) {
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad}));
  run.with_table(
         table_of({at("0000", "CONT"), at("0001", "CONT", {{Field::OE, "1"}}), at("0002", "CONT")}))
      .run();
  // The second step has /OE 1, so its address is undefined and the run stops there. The blank
  // third row shows that the microinstruction at 0002 was not executed, although the table
  // contains it.
  expect_rows(run.screen(), 4, {"  1:0001", "  2:....", ""});
}

TEST(Vu4Run, ErrorTwentyDuringTheRunIsAnInputError) {
  // The CJP of row 2 selects signal 2 of LC 1x0000: the table passes validation, the run fails.
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, "<Enter>"}));
  // CCE 0 makes the CJP depend on its condition, and the selected signal is x. The fault therefore
  // appears only when row 2 is executed, yet it carries the title used for validation faults.
  run
      .with_table(table_of(
          {at("0000", "CONT"),
           at("0001", "CJP.",
              {{Field::X, "2"}, {Field::CCE, "0"}, {Field::COM, "1"}, {Field::LC, "1x0000"}})}))
      .run();
  expect_screen(
      run.after(keys({testing::kLoad, testing::kRunAfterLoad})),
      error_screen(" Помилка набору ", 30, "Помилка логiчних сигналiв в полi \"LS\" в рядку 2"));
  expect_menu(run.screen(), 4);
}

TEST(Vu4Run, ExecutionErrorsHaveTheirOwnTitle) {
  // Three CONT rows run before the fault. The message names the table row, counted from 1, so the
  // microinstruction at 0003 is reported as row 4.
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, "<Enter>"}));
  run.with_table(
         table_of({at("0000", "CONT"), at("0001", "CONT"), at("0002", "CONT"),
                   at("0003", "CJP.", {{Field::CCE, "x"}, {Field::X, "1"}, {Field::COM, "1"}})}))
      .run();
  expect_screen(run.after(keys({testing::kLoad, testing::kRunAfterLoad})),
                error_screen(" Помилка виконання ", 28, "Невизначений сигнал CCE в рядку 4"));
}

TEST(Vu4Run, ValidationFaultsShowTheirMessageAndRow) {
  struct Case {
    Changes change;
    // The row to spoil, counted from 1. The number at the end of message is written out separately
    // and has to agree with it.
    int row;
    std::string_view message;
  };
  // Each case spoils one field of an otherwise valid row. Inst 01, for example, is the code of
  // CJS. while the row's mnemonic stays CONT with code 14, so the two no longer match.
  const Case cases[] = {
      {{{Field::N, "03"}}, 2, "Помилка нумерацii рядкiв в рядку 2"},
      {{{Field::Inst, "01"}}, 2, "Невiдповiднiсть мнемонiки коду инструкцii в рядку 2"},
      {{{Field::Adr, "xxxx"}},
       2,
       "Помилка в адресi розташування мiкрокоманди (поле \"Аdr\") в рядку 2"},
      {{{Field::CI, "x"}}, 2, "Помилковий сигнал CI в рядку 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    // A new table is built for each case, so that a fault from one case cannot hide the message of
    // the next. The change is written after table_of has filled in the row, which leaves it as the
    // only fault.
    SequencerTable table = table_of({at("0000", "CONT"), at("0001", "CONT")});
    for (const auto& [field, text] : c.change) field_text(table.row(c.row), field) = text;
    Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, "<Enter>"}));
    run.with_table(table).run();
    expect_screen(run.after(keys({testing::kLoad, testing::kRunAfterLoad})),
                  error_screen(" Помилка набору ", 30, c.message));
  }
}

// A table written elsewhere, whose 100 rows all have a number: all of them form the
// microprogram, and row 100 cannot have its own.
TEST(Vu4Run, TableWithoutAnEndMarkerFailsTheNumberingOfRowHundred) {
  std::vector<SequencerRow> rows;
  // The hundred rows share the address 0000. The expected message shows that repeated addresses
  // are not reported ahead of the numbering fault.
  for (int n = 1; n <= 100; ++n) rows.push_back(at("0000", "CONT"));
  SequencerTable table = table_of(rows);
  // Two digits reach only 99. "00" still counts as a number, which keeps row 100 in the
  // microprogram, but it is not the number that row should have.
  table.row(100).N = "00";
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad, "<Enter>"}));
  run.with_table(table).run();
  expect_screen(run.after(keys({testing::kLoad, testing::kRunAfterLoad})),
                error_screen(" Помилка набору ", 30, "Помилка нумерацii рядкiв в рядку 100"));
}

// --- "Крок" ---------------------------------------------------------------------------------

// The keys up to the first step screen, and the menu screen that "Крок" covers.
const std::string kFirstStep = keys({testing::kLoad, testing::kStepAfterLoad});
// Loading leaves the highlight on item 3, so two Rights reach "Крок", item 5. This is the state
// that leaving the step screen must restore.
const std::string kStepMenu = keys({testing::kLoad, "<Right><Right>"});

// The blank fourth row belongs to the heading: the state has to begin on row 5, and the execution
// error test joins the window's rows on at that same point.
const std::vector<std::string> kStepHeading = {
    "                    ПОКРОКОВЕ ВИКОНННЯ МIКРОПРОГРАМИ",
    "     Для виходу в меню - <Esc>, для слiдуючого кроку - <Enter>",
    std::string(80, '-'),
    "",
};

// The step screen: the heading, then the state as a person reads it.
std::vector<std::string> step_screen(int step, std::string_view row, std::string_view y,
                                     std::string_view upc, std::string_view r, char alfa, int sp,
                                     int fl, const std::vector<std::string>& stack) {
  // With the four heading rows in front, the step number falls on row 5, the next address on row
  // 11, alfa on row 15, the stack pointer on row 16 and the stack cells on rows 19-23. Tests that
  // read single rows rely on these positions.
  std::vector<std::string> rows = kStepHeading;
  rows.insert(rows.end(), {
                              "                               Крок - " + std::to_string(step),
                              "",
                              "                      Рядок текучоi мiкрокоманди:",
                              "",
                              "  " + std::string(row),
                              "",
                              "                        Наступна адреса: " + std::string(y),
                              "",
                              "Регiстр лiчильника мiкрокоманд РЛМК: " + std::string(upc),
                              "Регiстр адреси/лiчильника РА/Л: " + std::string(r),
                              "Ознака виконання умови, alfa: " + std::string(1, alfa),
                              "Покажчик стеку ПС: " + std::to_string(sp),
                              "Сигнал /FL: " + std::to_string(fl),
                              "Стек:",
                          });
  // Five cells are printed whatever sp is, because popped texts stay visible. The stack argument
  // must hold at least five strings, since the index is not checked.
  for (int i = 1; i <= 5; ++i)
    rows.push_back("       " + std::to_string(i) + "-" + stack[static_cast<std::size_t>(i - 1)]);
  return rows;
}

// The expected state after one step, with its fields in the parameter order of step_screen. The
// views refer to text owned elsewhere, which here means string literals.
struct StepShown {
  int step;
  std::string_view row, y, upc, r;
  char alfa;
  int sp, fl;
  std::vector<std::string> stack;
};

std::vector<std::string> step_screen(const StepShown& s) {
  return step_screen(s.step, s.row, s.y, s.upc, s.r, s.alfa, s.sp, s.fl, s.stack);
}

TEST(Vu4Step, WorkedExampleStepByStep) {
  // Twelve Enters lead from step 1 to step 13, the thirteenth brings up the closing message, and
  // the last one is the key that returns to the menu.
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, enters(13), "<Enter>"}));
  run.with_table(worked_example()).run();
  // "...." marks a cell that has not been written yet. A pop lowers the pointer but leaves the
  // text, so step 9 still shows 0003 with the pointer at 0.
  const std::vector<std::string> kStack0003 = {"0003", "....", "....", "....", "...."};
  const std::vector<std::string> kStack0006 = {"0006", "....", "....", "....", "...."};
  // Addresses count in octal. In step 13 the CONT is at 0007, so the next address would be 0010
  // and the µPC moves one past it to 0011. /OE 1 hides the output but does not stop the µPC.
  const StepShown steps[] = {
      // PUSH at 0002: pushes 0003, the test fails (X 0 against COM 1), R stays 0002.
      {3, "03   0002   PUSH   04   xxxx   0   0   1   1   1   xxxx   xxxx   xxxxxx   0", "0003",
       "0004", "0002", '0', 1, 1, kStack0003},
      // RFCT at 0004: R 0002 -> 0001, back to the top of the stack; no condition test.
      {5, "05   0004   RFCT   08   xxxx   x   x   x   1   1   xxxx   xxxx   xxxxxx   0", "0003",
       "0004", "0001", 'x', 1, 1, kStack0003},
      // RFCT with R 0000: pops 0003, falls through to 0005.
      {9, "05   0004   RFCT   08   xxxx   x   x   x   1   1   xxxx   xxxx   xxxxxx   0", "0005",
       "0006", "0000", 'x', 0, 1, kStack0003},
      // CJS at 0005: pushes 0006 over the popped 0003.
      {10, "06   0005   CJS.   01   0010   x   1   x   1   1   xxxx   xxxx   xxxxxx   0", "0010",
       "0011", "0000", '1', 1, 1, kStack0006},
      // CONT with /OE 1: Y undefined, µPC 0011.
      {13, "09   0007   CONT   14   xxxx   x   x   x   1   1   xxxx   xxxx   xxxxxx   1", "....",
       "0011", "0000", 'x', 0, 1, kStack0006},
  };
  for (const StepShown& shown : steps) {
    SCOPED_TRACE("step " + std::to_string(shown.step));
    // One run serves the whole loop: each expected step is looked up among its recorded waits,
    // step 10 for example after nine Enters.
    expect_screen(run.after(kFirstStep + enters(shown.step - 1)), step_screen(shown));
  }
  // Enter: no row at "....".
  std::vector<std::string> last = step_screen(steps[4]);
  // The state occupies rows 1-23 and stays on the screen, so the message lands on row 24.
  last.push_back("              Звернення до адреси яка не мiстить в собi мiкрокоманду !!!");
  expect_screen(run.after(kFirstStep + enters(13)), last);
  // Any key: the menu screen as it was, waiting on "Крок".
  EXPECT_EQ(run.screen().cells, run.after(kStepMenu).cells);
  expect_menu(run.screen(), 5);
}

TEST(Vu4Step, EscRestoresTheMenuScreen) {
  // Esc is pressed on step 2 after two ignored keys, so the test covers leaving in the middle of a
  // run. F1 sends two codes, and neither may advance the step or close the screen.
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, "<Enter>a<F1><Esc>"}));
  run.with_table(worked_example()).run();
  const Screen& second = run.after(kFirstStep + "<Enter>");
  EXPECT_EQ(testing::rtrim(second.line(5)), "                               Крок - 2");
  EXPECT_EQ(run.after(kFirstStep + "<Enter>a<F1>").cells, second.cells);  // a and F1: ignored
  EXPECT_EQ(run.screen().cells, run.after(kStepMenu).cells);
}

TEST(Vu4Step, JzClearsThePointerButKeepsTheStackTexts) {
  // Three subroutine calls, then JZ.
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, enters(3)}));
  // CCE 1 makes the calls unconditional. They push the addresses after their own, 0001, 0101 and
  // 0201, so three different texts are in the stack when JZ runs.
  run.with_table(table_of({at("0000", "CJS.", {{Field::P, "0100"}, {Field::CCE, "1"}}),
                           at("0100", "CJS.", {{Field::P, "0200"}, {Field::CCE, "1"}}),
                           at("0200", "CJS.", {{Field::P, "0300"}, {Field::CCE, "1"}}),
                           at("0300", "JZ..")}))
      .run();
  // Two Enters show step 3, the last call. This confirms that the pointer stood at 3 before JZ, so
  // the 0 on the next screen is the work of JZ.
  const Screen& before = run.after(kFirstStep + enters(2));
  expect_rows(before, 16, {"Покажчик стеку ПС: 3", "Сигнал /FL: 1"});
  expect_screen(run.screen(), step_screen(4,
                                          "04   0300   JZ..   00   xxxx   x   x   x   1   1   "
                                          "xxxx   xxxx   xxxxxx   0",
                                          "0000", "0001", "0000", 'x', 0, 1,
                                          {"0001", "0101", "0201", "....", "...."}));
}

TEST(Vu4Step, FullStackShowsFlZero) {
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, enters(5)}));
  // CI 0 keeps the run on this single row, so every Enter pushes again. CCE 1 passes the test,
  // which makes PUSH load R from P as well, and for that P needs a defined value.
  run.with_table(
         table_of({at("0000", "PUSH", {{Field::CCE, "1"}, {Field::P, "0000"}, {Field::CI, "0"}})}))
      .run();
  // Six pushes of 0001 (Adr + 1): the sixth is lost.
  expect_rows(run.screen(), 16,
              {"Покажчик стеку ПС: 5", "Сигнал /FL: 0", "Стек:", "       1-0001", "       2-0001",
               "       3-0001", "       4-0001", "       5-0001"});
  // Step 6 is reached and displayed, so pushing onto a full stack does not end the run with an
  // error.
  EXPECT_EQ(testing::rtrim(run.screen().line(5)), "                               Крок - 6");
}

TEST(Vu4Step, AlfaShowsXForContEvenWhenItsConditionWouldPass) {
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad}));
  // X 7 with COM 1 and CCE 0 is a condition that would hold. CONT does not test it, so alfa has to
  // stay x and not become 1.
  run.with_table(
         table_of({at("0000", "CONT", {{Field::X, "7"}, {Field::CCE, "0"}, {Field::COM, "1"}})}))
      .run();
  EXPECT_EQ(testing::rtrim(run.screen().line(15)), "Ознака виконання умови, alfa: x");
}

TEST(Vu4Step, DisabledOutputShowsAnUndefinedNextAddressAndEndsOnEnter) {
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, "<Enter>"}));
  // A microinstruction exists at 0001, where CONT would normally go. The run therefore ends
  // because the output is undefined and not because the table has no row there.
  run.with_table(table_of({at("0000", "CONT", {{Field::OE, "1"}}), at("0001", "CONT")})).run();
  EXPECT_EQ(testing::rtrim(run.after(kFirstStep).line(11)),
            "                        Наступна адреса: ....");
  EXPECT_EQ(testing::rtrim(run.screen().line(24)),
            "              Звернення до адреси яка не мiстить в собi мiкрокоманду !!!");
}

TEST(Vu4Step, ValidationFaultShowsTheErrorWindowOnTheMenuScreen) {
  Vu4Run run(keys({testing::kOpenStep, "<Enter>"}));
  run.run();
  // The menu bar is still on rows 1-3 and no step heading is present: the table is validated
  // before the step screen is drawn.
  expect_screen(run.after(testing::kOpenStep),
                error_screen(" Помилка набору ", 30, "Нема мiкрокоманди в рядку 1"));
  expect_menu(run.screen(), 5);
}

TEST(Vu4Step, ExecutionErrorShowsTheWindowThenTheMenuScreen) {
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, "<Enter><Enter>"}));
  // 7777 is the highest octal address. The jump target itself is within range, but the address
  // after it is the first one beyond the limit named in the message.
  run.with_table(table_of({at("0000", "CONT"),
                           at("0001", "CJP.", {{Field::P, "7777"}, {Field::CCE, "1"}})}))
      .run();
  // The step screen's heading stays above the window; the state below is cleared.
  std::vector<std::string> rows = kStepHeading;
  const std::vector<std::string> window =
      error_screen(" Помилка виконання ", 28, "Звернення до адреси бiльшiй нiж 7777 в рядку 2");
  // The first four window rows, the menu bar and one blank, are replaced by the four heading rows.
  // The counts are equal, so the frame stays on rows 9-13.
  rows.insert(rows.end(), window.begin() + 4, window.end());
  expect_screen(run.after(kFirstStep + "<Enter>"), rows);
  EXPECT_EQ(run.screen().cells, run.after(kStepMenu).cells);
  expect_menu(run.screen(), 5);
}

TEST(Vu4Step, StepCounterKeepsCountingPast255) {
  // After 300 Enters the counter must read 301, where a counter of eight bits would show 45.
  // Stepping also goes on past the 176 results at which "Лiчба" stops.
  Vu4Run run(keys({testing::kLoad, testing::kStepAfterLoad, enters(300)}));
  run.with_table(table_of({at("0000", "CONT", {{Field::CI, "0"}})})).run();
  EXPECT_EQ(testing::rtrim(run.screen().line(5)), "                               Крок - 301");
}

// Beside the screen: the control flow of the loaded table, then the path of the run over it.
TEST(Vu4Run, ThePictureBesideTheScreenDrawsThePathOfTheLastRun) {
  Vu4Run run(keys({testing::kLoad, testing::kRunAfterLoad}));
  // Recording has to be switched on before the run, because the pictures are collected at the key
  // waits as they happen.
  run.machine.frontend.record_pictures();
  run.with_table(worked_example()).run();
  const SequencerTable table = worked_example();
  const int count = validate_table(table).count;
  NextAddressTrace trace;
  // The expected path is computed by running the same table directly through the core. The picture
  // is thus checked against the trace of an independent run with the same input.
  const RunResult result = run_sequencer(table, trace);
  const std::vector<std::optional<platform::StatePicture>>& pictures =
      run.machine.frontend.pictures_at_key_waits();
  // Pictures are indexed by key waits just as the screens in after() are, so a key prefix selects
  // the picture that stood beside that screen.
  const auto picture_after = [&](std::string_view prefix) {
    return pictures.at(platform::parse_keys(prefix).size());
  };
  // Before a table is loaded both texts of the picture are empty. The parentheses around the
  // braced value are needed because the macro would otherwise split its arguments at the comma.
  EXPECT_EQ(picture_after(""), (platform::StatePicture{"", ""}));
  EXPECT_EQ(picture_after(keys({testing::kLoad, "<Right>"})),
            (platform::StatePicture{control_flow_dot(table, count, {}, false), ""}));
  // Once the result is on the screen the picture contains the path as well, and the last flag is
  // true. Before the run the same table was drawn with an empty path and false.
  EXPECT_EQ(
      picture_after(keys({testing::kLoad, testing::kRunAfterLoad})),
      (platform::StatePicture{
          control_flow_dot(table, count, run_path(table, count, trace, result.filled), true), ""}));
}

}  // namespace
}  // namespace vu4emu
