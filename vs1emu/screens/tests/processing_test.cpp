// The processing menu and the run screens, driven through the whole program: a microprogram is
// loaded in the editor (F3), checked (F4), and run from "Обработка".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "vs1emu/screens/tests/screen_test_support.hpp"

namespace vs1emu {
namespace {

using platform::Screen;
using testing::Vs1Run;

// From the main menu at start-up: "Редактор", "Создание", load "mpr.vs1", error control and
// its result window; then typed (keys in the editor), leave the editor and its menu. The main
// menu is left on "Редактор".
std::string load_and_check(std::string_view typed = {}) {
  return "<Right><Enter><Enter><F3><F4><Enter>" + std::string(typed) + "<Esc><Down><Down><Enter>";
}
// From "Редактор" of the main menu to the processing menu.
constexpr std::string_view kOpenProcessing = "<Right><Enter>";
constexpr std::string_view kRunResult = "<Enter>";
constexpr std::string_view kRunStep = "<Down><Enter>";

// The worked microprogram. Row by row, what a person works out:
//  1  307 01 xx 0 xxxx 1 000005   R1 := D + 0 + CI = 6
//  2  003 01 xx 0 xxxx 0 xxxxxx   Q := 0 + R1 + 0 = 6
//  3  307 00 xx 0 xxxx 0 000007   R0 := 7
//  4  317 02 xx 0 xxxx 1 000001   R2 := 0 - D - 1 + CI = -1 (177777), F15 1
//  5  401 02 00 0 0-1- 1 xxxxxx   F := R0 + R2 + 1 = 7, carry out; R2 := F shifted down with
//                                 1 fed in = 100003, SB0 sees 1, SB15 1; Q := 6 shifted down
//                                 with 0 fed in = 3, SQ0 sees 0; Y := F = 7
constexpr std::array<std::string_view, 5> kWorkedRows = {
    "30701xx0xxxx1000005", "00301xx0xxxx0xxxxxx", "30700xx0xxxx0000007",
    "31702xx0xxxx1000001", "401020000-1-1xxxxxx",
};

// "mpr.vs1" holding rows, then empty rows up to 99.
std::string microprogram_file(const std::vector<std::string_view>& rows) {
  std::string file;
  for (std::string_view row : rows) file += row;
  for (std::size_t n = rows.size(); n < kRowCount; ++n) file += std::string(kRowWidth, '.');
  return file;
}

// The first rows of the worked microprogram.
std::string worked_program(std::size_t rows) {
  return microprogram_file(std::vector<std::string_view>(
      kWorkedRows.begin(), kWorkedRows.begin() + static_cast<std::ptrdiff_t>(rows)));
}

// A run of the whole program from script, with file as "mpr.vs1" in its directory.
struct RunWith : Vs1Run {
  RunWith(const std::string& file, const std::string& script) : Vs1Run(script) {
    machine.directory.write("mpr.vs1", file);
    run();
  }
};

// The screens the program waited on whose row shows text.
std::vector<Screen> waits_showing(const Vs1Run& run, int row, std::string_view text) {
  std::vector<Screen> found;
  for (const Screen& screen : run.machine.frontend.screens_at_key_waits())
    if (screen.line(row).find(text) != std::string::npos) found.push_back(screen);
  return found;
}

constexpr std::string_view kResultTitle = " Результат микропрграммы ";
constexpr std::string_view kStepTitle = " Пошаговая обработка ";
// The processing menu's first item, on screen row 3.
constexpr std::string_view kMenuFirstItem = " Результат ";

// The run screens as a person reads them (absolute screen cells).
std::string register_value(const Screen& s, int i) {
  return s.text(8, 7 + i, 6);
}
std::string y_box(const Screen& s) {
  return s.text(23, 14, 6);
}
std::string q_box(const Screen& s) {
  return s.text(23, 20, 6);
}
// CO, OVR, SQ15, SQ0, F15, Z, SB15, SB0.
std::string flags(const Screen& s) {
  std::string shown;
  for (int row : {14, 20})
    for (int column : {39, 50, 61, 72}) shown += s.text(column, row, 1);
  return shown;
}
std::string step_heading(const Screen& s) {
  return s.text(28, 4, 25);
}
std::string finished_line(const Screen& s) {
  return s.text(36, 23, 28);
}
std::string microinstruction_line(const Screen& s) {
  return s.text(17, 9, 63);
}

TEST(Vs1ProcessingMenu, RefusedRightAfterStartUp) {
  Vs1Run run("<Right><Right><Enter><Esc>");
  run.run();
  const auto& waits = run.machine.frontend.screens_at_key_waits();
  ASSERT_EQ(waits.size(), 5u);
  const Screen& warning = waits[3];
  EXPECT_EQ(warning.line(10),
            "║     ╔════════════════════════ Предупреждение ═════════════════════════╗      ║")
      << warning.dump();
  EXPECT_EQ(warning.line(12),
            "║     ║ Не выполнен контроль ошибок (клавиша F4 в режиме редактирования)║      ║")
      << warning.dump();
  EXPECT_EQ(warning.text(28, 14, 24), "Нажмите любую клавишу...");
  // After the key the main menu waits again on "Обработка", exactly as before: no menu opened.
  EXPECT_EQ(waits[4].cells, waits[2].cells) << waits[4].dump();
}

// A passed error control opens the menu; one character typed after it locks processing again.
TEST(Vs1ProcessingMenu, OpensOnlyAfterAPassedCheckWithNoEditSince) {
  struct Case {
    std::string_view typed;
    bool refused;
  };
  for (const Case& c : {Case{"", false}, Case{"3", true}}) {
    SCOPED_TRACE(std::string("typed after F4: ") + std::string(c.typed));
    const RunWith run(worked_program(1), load_and_check(c.typed) + std::string(kOpenProcessing));
    const Screen last = run.screen();
    EXPECT_EQ(last.text(32, 10, 16) == " Предупреждение ", c.refused) << last.dump();
    EXPECT_EQ(last.text(35, 3, 11) == kMenuFirstItem, !c.refused) << last.dump();
  }
}

TEST(Vs1ProcessingMenu, IsDrawnBelowTheMainMenuItem) {
  const RunWith run(worked_program(1), load_and_check() + std::string(kOpenProcessing) + "<Down>");
  const Screen s = run.screen();
  EXPECT_EQ(s.text(34, 2, 13), "┌───────────┐") << s.dump();
  EXPECT_EQ(s.text(34, 3, 13), "│ Результат │");
  EXPECT_EQ(s.text(34, 4, 13), "│    Шаг    │");
  EXPECT_EQ(s.text(34, 5, 13), "│   Выход   │");
  EXPECT_EQ(s.text(34, 6, 13), "└───────────┘");
  // The highlight on the current item: black on light grey.
  EXPECT_EQ(s.attribute(35, 4), 0x70);
  EXPECT_EQ(s.attribute(35, 3), 0x07);
}

TEST(Vs1ProcessingMenu, ExitPutsBackTheMainMenu) {
  const std::string to_menu = load_and_check() + std::string(kOpenProcessing);
  const RunWith run(worked_program(1), to_menu + "<Up><Enter>");
  const auto& waits = run.machine.frontend.screens_at_key_waits();
  // The main menu on "Обработка" just before the menu opened, and after "Выход".
  const auto opened = std::find_if(waits.begin(), waits.end(), [](const Screen& s) {
    return s.text(35, 3, 11) == kMenuFirstItem;
  });
  ASSERT_TRUE(opened != waits.end() && opened != waits.begin());
  const Screen& before = opened[-1];
  EXPECT_EQ(before.attribute(33, 1), 0x70) << before.dump();
  EXPECT_EQ(run.screen().cells, before.cells) << run.screen().dump();
}

// The final state of the worked program of five rows, the only state a result run shows.
constexpr std::array<std::string_view, 25> kResultScreen = {
    "     Помощь         Редактор       Обработка         Печать          Выход      ",
    "╔══════════════════════════ Результат микропрграммы ═══════════════════════════╗",
    "║                                                                              ║",
    "║                          Микропрограмма  выполнена !!!                       ║",
    "║     СОЗУ                                                                     ║",
    "║ ┌──────────┐                                                                 ║",
    "║ │R 0 000007│                                                                 ║",
    "║ │R 1 000006│                                                                 ║",
    "║ │R 2 100003│                                                                 ║",
    "║ │R 3 000000│                                                                 ║",
    "║ │R 4 000000│                                                                 ║",
    "║ │R 5 000000│          Y            CO         OVR       SQ15        SQ0      ║",
    "║ │R 6 000000│      ┌────────┐      ┌───┐      ┌───┐      ┌───┐      ┌───┐     ║",
    "║ │R 7 000000│      │ 000007 │      │ 1 │      │ 0 │      │ 0 │      │ 0 │     ║",
    "║ │R 8 000000│      └────────┘      └───┘      └───┘      └───┘      └───┘     ║",
    "║ │R 9 000000│                                                                 ║",
    "║ │R10 000000│                                                                 ║",
    "║ │R11 000000│          RQ           F15         Z        SB15        SB0      ║",
    "║ │R12 000000│      ┌────────┐      ┌───┐      ┌───┐      ┌───┐      ┌───┐     ║",
    "║ │R13 000000│      │ 000003 │      │ 0 │      │ 0 │      │ 1 │      │ 1 │     ║",
    "║ │R14 000000│      └────────┘      └───┘      └───┘      └───┘      └───┘     ║",
    "║ │R15 000000│                                                                 ║",
    "║ └──────────┘                                                                 ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "                          F1-Помощь, F10 или ESC-Выход                          ",
};

TEST(Vs1ResultRun, ShowsOnlyTheFinalStateAndIgnoresEnterAndOtherKeys) {
  const RunWith run(worked_program(5), load_and_check() + std::string(kOpenProcessing) +
                                           std::string(kRunResult) +
                                           "<Enter>a<F2><Down><Up><Space>");
  const std::vector<Screen> shown = waits_showing(run, 2, kResultTitle);
  ASSERT_EQ(shown.size(), 7u);
  const Screen& s = shown.front();
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(s.line(row), kResultScreen[static_cast<std::size_t>(row - 1)])
        << "row " << row << "\n"
        << s.dump();
  // Light grey on black everywhere but the title, which is black on light grey.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool title = row == 2 && column >= 28 && column < 28 + 25;
      ASSERT_EQ(s.attribute(column, row), title ? 0x70 : 0x07)
          << "column " << column << ", row " << row << "\n"
          << s.dump();
    }
  EXPECT_FALSE(s.cursor_visible);
  for (const Screen& later : shown) EXPECT_EQ(later.cells, s.cells) << later.dump();
}

TEST(Vs1ResultRun, EscAndF10GoBackToTheMenu) {
  for (std::string_view stop : {"<Esc>", "<F10>"}) {
    SCOPED_TRACE(stop);
    const RunWith run(worked_program(5), load_and_check() + std::string(kOpenProcessing) +
                                             std::string(kRunResult) + std::string(stop));
    ASSERT_EQ(waits_showing(run, 2, kResultTitle).size(), 1u);
    // The menu again, on "Результат", exactly as it was before the run.
    const std::vector<Screen> menus = waits_showing(run, 3, kMenuFirstItem);
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(run.screen().cells, menus.front().cells) << run.screen().dump();
  }
}

TEST(Vs1ResultRun, YIsHighImpedanceUnlessTheLastRowEnablesTheOutput) {
  struct Case {
    std::string_view last_row;
    std::string_view y;
  };
  // Row 1 puts 6 on Y; the last row writes 3 into R2 with OE as given.
  for (const Case& c :
       {Case{"30702xx0xxxx0000003", "000003"}, Case{"30702xx1xxxx0000003", "zzzzzz"},
        Case{"30702xxxxxxx0000003", "zzzzzz"}}) {
    SCOPED_TRACE(c.last_row);
    const RunWith run(microprogram_file({kWorkedRows[0], c.last_row}),
                      load_and_check() + std::string(kOpenProcessing) + std::string(kRunResult));
    const Screen s = run.screen();
    EXPECT_EQ(y_box(s), c.y) << s.dump();
    EXPECT_EQ(register_value(s, 1), "000006");
    EXPECT_EQ(register_value(s, 2), "000003");
  }
}

// The microinstruction box of the step screen with row 1 of the worked program in it.
constexpr std::array<std::string_view, 5> kRowOneBox = {
    "┌───────┬────┬────┬────┬──────┬─────┬──────┬─────┬────┬───────┐",
    "│ Instr │ RB │ RA │ OE │ SQ15 │ SQ0 │ SB15 │ SB0 │ CI │   D   │",
    "├───────┴────┴────┴────┴──────┴─────┴──────┴─────┴────┴───────┤",
    "│  307    01   xx   0     x      x     x      x    1   000005 │",
    "└─────────────────────────────────────────────────────────────┘",
};

TEST(Vs1StepRun, OneRowProgramIsFinishedAtOnceAndEnterCloses) {
  const RunWith run(worked_program(1), load_and_check() + std::string(kOpenProcessing) +
                                           std::string(kRunStep) + "<Enter>");
  const std::vector<Screen> shown = waits_showing(run, 2, kStepTitle);
  ASSERT_EQ(shown.size(), 1u);
  const Screen& s = shown.front();
  EXPECT_EQ(s.line(2),
            "╔════════════════════════════ Пошаговая обработка ═════════════════════════════╗");
  EXPECT_EQ(step_heading(s), "Выполнена микрокоманда  1") << s.dump();
  EXPECT_EQ(finished_line(s), "Микропрограмма выполнена !!!") << s.dump();
  for (int line = 0; line < 5; ++line)
    EXPECT_EQ(s.text(17, 6 + line, 63), kRowOneBox[static_cast<std::size_t>(line)]) << s.dump();
  EXPECT_EQ(s.line(25), std::string(14, ' ') +
                            " F1-Помощь, F10 или ESC-Выход, ENTER-Следующий шаг" +
                            std::string(16, ' '));
  EXPECT_EQ(register_value(s, 1), "000006");
  EXPECT_EQ(y_box(s), "000006");
  EXPECT_EQ(flags(s), "00000000");
  EXPECT_FALSE(s.cursor_visible);
  // Enter on the last row closes the run: the menu on "Шаг" again.
  const Screen last = run.screen();
  EXPECT_EQ(last.text(35, 4, 11), "    Шаг    ") << last.dump();
  EXPECT_EQ(last.attribute(35, 4), 0x70);
}

TEST(Vs1StepRun, ShowsEveryRowWithItsFieldsAndTheStateAfterIt) {
  const RunWith run(worked_program(5), load_and_check() + std::string(kOpenProcessing) +
                                           std::string(kRunStep) + "<Enter><Enter><Enter><Enter>");
  const std::vector<Screen> shown = waits_showing(run, 2, kStepTitle);
  ASSERT_EQ(shown.size(), 5u);
  for (std::size_t n = 0; n < shown.size(); ++n) {
    EXPECT_EQ(step_heading(shown[n]), "Выполнена микрокоманда  " + std::to_string(n + 1))
        << shown[n].dump();
    // The finished message only with the last row.
    EXPECT_EQ(finished_line(shown[n]),
              n == 4 ? "Микропрограмма выполнена !!!" : std::string(28, ' '))
        << shown[n].dump();
  }

  const Screen& first = shown[0];
  EXPECT_EQ(microinstruction_line(first), kRowOneBox[3]);
  EXPECT_EQ(register_value(first, 1), "000006");
  EXPECT_EQ(q_box(first), "000000");

  const Screen& second = shown[1];
  EXPECT_EQ(microinstruction_line(second),
            "│  003    01   xx   0     x      x     x      x    0   xxxxxx │");
  EXPECT_EQ(q_box(second), "000006");
  EXPECT_EQ(y_box(second), "000006");

  const Screen& fourth = shown[3];
  EXPECT_EQ(register_value(fourth, 0), "000007");
  EXPECT_EQ(register_value(fourth, 2), "177777");
  EXPECT_EQ(y_box(fourth), "177777");
  EXPECT_EQ(flags(fourth), "10001000");  // CO and F15

  const Screen& fifth = shown[4];
  EXPECT_EQ(microinstruction_line(fifth),
            "│  401    02   00   0     0      -     1      -    1   xxxxxx │");
  EXPECT_EQ(register_value(fifth, 0), "000007");
  EXPECT_EQ(register_value(fifth, 1), "000006");
  EXPECT_EQ(register_value(fifth, 2), "100003");
  EXPECT_EQ(q_box(fifth), "000003");
  EXPECT_EQ(y_box(fifth), "000007");
  EXPECT_EQ(flags(fifth), "10000011");  // CO, SB15 and SB0
}

TEST(Vs1StepRun, EscAfterRowTwoOfFiveClosesTheScreen) {
  const RunWith run(worked_program(5), load_and_check() + std::string(kOpenProcessing) +
                                           std::string(kRunStep) + "<Enter><Esc>");
  EXPECT_EQ(waits_showing(run, 2, kStepTitle).size(), 2u);
  const Screen last = run.screen();
  EXPECT_EQ(last.text(35, 4, 11), "    Шаг    ") << last.dump();
  EXPECT_EQ(last.attribute(35, 4), 0x70);
}

// An extended key whose scan code equals Enter (13) or Esc (27) is neither: the step run stays on
// row 1 until the real Enter; other extended keys and the F-keys but F1 and F10 are ignored too.
TEST(Vs1StepRun, ScanCodesEqualToEnterOrEscAreIgnored) {
  Vs1Run run(load_and_check() + std::string(kOpenProcessing) + std::string(kRunStep));
  run.machine.directory.write("mpr.vs1", worked_program(5));
  for (const platform::Byte scan : {13, 27, 60, 113, 28, 1})
    run.machine.frontend.type(platform::KeyCode{0, scan});
  run.machine.frontend.type("<Enter>");
  run.run();
  const std::vector<Screen> shown = waits_showing(run, 2, kStepTitle);
  ASSERT_EQ(shown.size(), 8u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(step_heading(shown[i]), "Выполнена микрокоманда  1") << i << '\n' << shown[i].dump();
    EXPECT_EQ(shown[i].cells, shown[0].cells) << i;
  }
  EXPECT_EQ(step_heading(shown[7]), "Выполнена микрокоманда  2") << shown[7].dump();
}

TEST(Vs1ResultRun, ScanCodesEqualToEscAreIgnored) {
  Vs1Run run(load_and_check() + std::string(kOpenProcessing) + std::string(kRunResult));
  run.machine.directory.write("mpr.vs1", worked_program(5));
  for (const platform::Byte scan : {27, 13, 133})  // 133: F11
    run.machine.frontend.type(platform::KeyCode{0, scan});
  run.machine.frontend.type("<Esc>");
  run.run();
  EXPECT_EQ(waits_showing(run, 2, kResultTitle).size(), 4u);
  // Esc closed the run: the menu waits again on "Результат".
  EXPECT_EQ(run.screen().text(35, 3, 11), kMenuFirstItem) << run.screen().dump();
  EXPECT_EQ(run.screen().attribute(35, 3), 0x70);
}

// Printing ("Печать" of the main menu) follows the mode of the last run: allowed after a run in
// "Результат" mode, refused after any run in "Шаг" mode, even one that follows a result run.
TEST(Vs1RunMode, DecidesWhetherTheProtocolMayBePrinted) {
  struct Case {
    std::string_view name;
    std::string_view runs;  // in the processing menu, ending with "Выход"
    bool refused;
  };
  const std::array<Case, 3> cases = {{
      {"result run", "<Enter><Esc><Down><Down><Enter>", false},
      {"result run, then a step run stopped after row 2",
       "<Enter><Esc><Down><Enter><Enter><Esc><Down><Enter>", true},
      {"result run, then a step run to the end",
       "<Enter><Esc><Down><Enter><Enter><Enter><Enter><Enter><Enter><Down><Enter>", true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunWith run(worked_program(5), load_and_check() + std::string(kOpenProcessing) +
                                             std::string(c.runs) + "<Right><Enter>");
    const Screen last = run.screen();
    const bool warned = last.line(10).find(" Предупреждение ") != std::string::npos &&
                        last.line(12).find("обработка микропрограммы") != std::string::npos;
    const bool registering = last.line(5).find(" Регистрация пользователя ") != std::string::npos;
    EXPECT_EQ(warned, c.refused) << last.dump();
    EXPECT_EQ(registering, !c.refused) << last.dump();
  }
}

TEST(Vs1RunScreen, F1ShowsTheProcessingHelpAndComesBackToTheSameState) {
  Vs1Run run(load_and_check() + std::string(kOpenProcessing) + std::string(kRunStep) +
             "<F1><Enter><Enter>");
  run.machine.directory.write("mpr.vs1", worked_program(5));
  run.machine.directory.write(
      "k1804vs1.hlp", platform::utf8_to_cp866("*** Редактор ***\r\nО редакторе\r\n*** Конец "
                                              "Редактор ***\r\n*** Обработка ***\r\nКлавиша "
                                              "ENTER выполняет следующую микрокоманду.\r\n*** "
                                              "Конец Обработка ***\r\n"));
  run.run();
  const auto& waits = run.machine.frontend.screens_at_key_waits();
  const auto first_step = std::find_if(waits.begin(), waits.end(), [](const Screen& s) {
    return s.line(2).find(kStepTitle) != std::string::npos;
  });
  ASSERT_GE(waits.end() - first_step, 4);
  const Screen& before = first_step[0];
  const Screen& help = first_step[1];
  const Screen& after = first_step[2];
  EXPECT_NE(help.line(3).find("Информация о режиме \"Обработка\""), std::string::npos)
      << help.dump();
  EXPECT_EQ(help.text(4, 4, 47), "Клавиша ENTER выполняет следующую микрокоманду.") << help.dump();
  EXPECT_EQ(after.cells, before.cells) << after.dump();
  EXPECT_EQ(after.cursor_visible, before.cursor_visible);
  // The run goes on where it was.
  EXPECT_EQ(step_heading(first_step[3]), "Выполнена микрокоманда  2") << first_step[3].dump();
}

}  // namespace
}  // namespace vs1emu
