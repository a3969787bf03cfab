// vs1emu in a real terminal under tmux at 80x25: the main road through every mode with F-keys
// and with their Alt+digit stand-ins, compared screen by screen and with the printed protocol
// and the saved microprogram; the terminal after signals, after Ctrl+Z and fg, and on a terminal
// that is too small.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "proof/e2e/whole_road.hpp"

namespace {

using e2e::FunctionKeys;
using e2e::ProgramRun;
using e2e::RoadStep;

const std::filesystem::path kProgram = E2E_PROGRAM;
const std::filesystem::path kCourseFolder = E2E_COURSE_FOLDER;
const std::filesystem::path kScreens = E2E_SCREENS;

// The three rows of the road; they pass error control:
//   1  307 01 xx 0 x x x x 0 000005   R1 := 5
//   2  301 02 01 0 x x x x 1 xxxxxx   R2 := R1 + R2 + 1 = 6
//   3  403 02 xx 0 1 - 0 - 0 xxxxxx   R2 := 6 / 2 = 3, Q := Q / 2 with 1 fed in; Y = 6
constexpr std::string_view kRows =
    "30701xx0xxxx0000005<Down><Home>30102010xxxx1xxxxxx<Down><Home>40302xx01-0-0xxxxxx";

// From start-up to "Выход": the help menu and a topic to its last page, the editor in
// "Создание" (typing, help, error control, saving) and in "Редактор" (loading, error control),
// processing step by step (with its help) and in "Результат", registration with a Cyrillic
// surname and printing.
const std::vector<RoadStep> kMainRoad = {
    {"", "01-start.txt"},
    {"<Enter>", "02-help-menu.txt"},
    {"<Enter>", "03-help-emulator.txt"},
    {"<Space><Space><Space>", "04-help-emulator-last-page.txt"},
    {"<Space>", "02-help-menu.txt"},
    {"<Down><Down><Down><Down><Enter>", "01-start.txt"},
    {"<Right><Enter>", "05-editor-menu.txt"},
    {"<Enter>", "06-editor-create.txt"},
    {kRows, "07-editor-typed.txt"},
    {"<F1>", "08-help-editor.txt"},
    {"<Space><Space>", "07-editor-typed.txt"},
    {"<F4>", "09-check-no-errors.txt"},
    {"<Enter>", "07-editor-typed.txt"},
    {"<F2>", "07-editor-typed.txt"},
    {"<F10>", "05-editor-menu.txt"},
    {"<Down><Enter>", "10-editor-edit.txt"},
    {"<F3>", "10-editor-edit.txt"},
    {"<F4>", "11-check-edit.txt"},
    {"<Enter>", "10-editor-edit.txt"},
    {"<F10>", "12-editor-menu-edit.txt"},
    {"<Down><Enter>", "13-main-editor.txt"},
    {"<Right><Enter>", "14-processing-menu.txt"},
    {"<Down><Enter>", "15-step-row-1.txt"},
    {"<F1>", "16-help-processing.txt"},
    {"<Space><Space>", "15-step-row-1.txt"},
    {"<Enter>", "17-step-row-2.txt"},
    {"<Enter>", "18-step-row-3.txt"},
    {"<F10>", "19-processing-menu-step.txt"},
    {"<Up><Enter>", "20-result.txt"},
    {"<Esc>", "14-processing-menu.txt"},
    {"<Down><Down><Enter>", "21-main-processing.txt"},
    {"<Right><Enter>", "22-registration.txt"},
    {"Иванов<Enter>ИВТ21<Enter>", "23-registration-question.txt"},
    {"y<Enter>", "24-main-print.txt"},
    {"<Right><Enter>", ""},
};

void expect_main_road(FunctionKeys style) {
  e2e::expect_whole_road(kMainRoad, style, 0,
                         {{"lpt1.prn", "lpt1.prn"}, {"mpr.vs1", "saved-mpr.vs1"}});
}

TEST(Vs1Terminal, MainRoadWithFunctionKeys) {
  expect_main_road(FunctionKeys::f_keys);
}

TEST(Vs1Terminal, MainRoadWithAltDigits) {
  expect_main_road(FunctionKeys::alt_digits);
}

// The colours a terminal shows (as tmux sees them, TERM=screen, eight colours): the main bar with
// its current item, the editor with its cursor stops, the error control window over it.
TEST(Vs1Terminal, ColoursOfTheMainScreenTheEditorAndAWindow) {
  ProgramRun run(kProgram, kCourseFolder);
  const e2e::TmuxSession& tmux = run.session();
  ASSERT_EQ(e2e::reach_screen(tmux, kScreens / "01-start.txt"), "");
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "colours-01-start.txt", e2e::Capture::colours), "");
  const RoadStep into_the_editor[] = {{"<Right><Enter><Enter>", "06-editor-create.txt"},
                                      {kRows, "07-editor-typed.txt"}};
  ASSERT_EQ(run.type_road(into_the_editor, FunctionKeys::f_keys, kScreens), "");
  EXPECT_EQ(
      e2e::reach_screen(tmux, kScreens / "colours-07-editor-typed.txt", e2e::Capture::colours), "");
  const RoadStep check[] = {{"<F4>", "09-check-no-errors.txt"}};
  ASSERT_EQ(run.type_road(check, FunctionKeys::f_keys, kScreens), "");
  EXPECT_EQ(
      e2e::reach_screen(tmux, kScreens / "colours-09-check-no-errors.txt", e2e::Capture::colours),
      "");
}

// Ended from outside in the middle of a menu, the program gives the terminal back as it found
// it and dies of the signal.
TEST(Vs1Terminal, SignalsLeaveTheTerminalModesAsTheyWere) {
  for (int signo : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(signo));
    ProgramRun run(kProgram, kCourseFolder);
    const RoadStep open_help[] = {{"", "01-start.txt"}, {"<Enter>", "02-help-menu.txt"}};
    ASSERT_EQ(run.type_road(open_help, FunctionKeys::f_keys, kScreens), "");
    const std::optional<pid_t> pid = run.pid();
    ASSERT_TRUE(pid.has_value());
    ::kill(*pid, signo);
    EXPECT_EQ(run.wait_exit(), 128 + signo);
    EXPECT_EQ(run.modes_after(), run.modes_before());
  }
}

// Ctrl+Z gives the shell its terminal back with its modes; fg brings back the same screen.
TEST(Vs1Terminal, CtrlZThenFgGivesBackTheSameScreen) {
  e2e::ShellRun shell(kCourseFolder);
  const e2e::TmuxSession& tmux = shell.session();
  ASSERT_TRUE(tmux.wait_for_text("lab-shell>"));
  shell.command("stty -g > e2e-stty-before; " + e2e::shell_quote(kProgram.string()));
  ASSERT_EQ(e2e::reach_screen(tmux, kScreens / "01-start.txt"), "");
  tmux.send_keys({"Enter"});
  ASSERT_EQ(e2e::reach_screen(tmux, kScreens / "02-help-menu.txt"), "");
  tmux.send_keys({"C-z"});
  ASSERT_TRUE(tmux.wait_for_text("Stopped")) << tmux.capture();
  shell.command("stty -g > e2e-stty-stopped");
  EXPECT_EQ(shell.wait_for_lines("e2e-stty-stopped"), shell.file("e2e-stty-before"));
  shell.command("fg");
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "02-help-menu.txt"), "");
  // And it goes on taking keys: "Выход" of the help menu.
  tmux.send_keys({"Up", "Enter"});
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "01-start.txt"), "");
}

// Too small a terminal shows the message; enlarged, the program draws its screen, and a shrink
// later on and an enlargement bring the screen of that moment back.
TEST(Vs1Terminal, TooSmallATerminalShowsTheMessageUntilEnlarged) {
  ProgramRun run(kProgram, kCourseFolder, 60, 20);
  const e2e::TmuxSession& tmux = run.session();
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "too-small-60x20.txt"), "");
  tmux.resize(80, 25);
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "01-start.txt"), "");
  tmux.send_keys({"Enter"});
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "02-help-menu.txt"), "");
  tmux.resize(80, 24);
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "too-small-80x24.txt"), "");
  tmux.resize(80, 25);
  EXPECT_EQ(e2e::reach_screen(tmux, kScreens / "02-help-menu.txt"), "");
}

}  // namespace
