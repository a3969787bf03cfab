// The shared shell run headless inside a small program of four entries: start-up, the menu bar,
// the status line, the quit rules, the help pager and the boxes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "menushell/boxes.hpp"
#include "menushell/help_viewer.hpp"
#include "menushell/menu_bar.hpp"
#include "menushell/quit_check.hpp"
#include "menushell/start_up.hpp"
#include "menushell/tests/screen_rows.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"

namespace menushell {
namespace {

using platform::operator""_cp866;
using platform::Screen;

// Four entries: columns 5, 14 (5 + 5 + 4), 20 (14 + 2 + 4) and 28 (20 + 4 + 4).
inline constexpr std::array<MenuEntry, 4> kEntries = {{
    {"Alpha", " первый "_cp866},
    {"Be", " второй "_cp866},
    {"HELP", " справка "_cp866},
    {"QUIT", " ГЛАВНОЕ "_cp866},
}};

// The entries span points at kEntries, which has static storage, so the returned record stays
// valid. The width of 12 is longer than the status texts on purpose: " ГЛАВНОЕ " has 9 characters,
// so 3 padding blanks must appear after it.
ShellTexts test_shell(bool text_mode_on_quit = false) {
  ShellTexts shell;
  shell.entries = kEntries;
  shell.status_column = 20;
  shell.status_width = 12;
  shell.title = {33, 10, "ПП  \"TEST\""_cp866};
  shell.credits = {{{19, 12, "Курс"_cp866}, {27, 14, "Пакет"_cp866}, {31, 15, "2026"}}};
  shell.help_file = "test.hlp";
  shell.help_missing = "файл TEST.HLP не найден"_cp866;
  shell.help_status_entry = 3;
  shell.help_end = {20, 25, "  Нажмите \"ВВОД\"  "_cp866};
  shell.new_sheet = "Новый лист"_cp866;
  shell.text_mode_on_quit = text_mode_on_quit;
  return shell;
}

using testing::Row;

// The box-drawing characters take several bytes in UTF-8, so the fill constructor of std::string,
// which repeats a single char, cannot build these lines.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The program: start-up, then the bar; HELP shows the help, QUIT ends, every other entry is
// recorded and shows its status text for a moment.
struct TestProgram {
  ShellTexts shell = test_shell();
  ShellState state;
  std::vector<int> chosen;

  // The loop has no exit of its own: a run stops when the program calls exit or when the script
  // has no key left for the next wait.
  void operator()(Console& console) {
    start_up(console, shell, state);
    for (;;) {
      main_menu_bar(console, shell, state);
      if (state.entry == 3) {
        help_viewer(console, shell, state);
      } else if (state.entry == 4) {
        quit_program(console);
      } else {
        chosen.push_back(state.entry);
        // No key is awaited between these two calls, so the entry's own status never shows in the
        // recorded screens; they show the main status again.
        show_status(console, shell, state.entry);
        show_main_status(console, shell);
      }
    }
  }
};

// One scripted run. Files the program needs must be written to machine.directory before run(), and
// the screens are read after it. The key waits include the last one, for which the script had no
// key, so an empty script still yields the title screen.
struct ShellRun {
  platform::HeadlessMachine machine;
  TestProgram program;
  platform::RunResult result;
  explicit ShellRun(std::string_view script) : machine(script) {}
  ShellRun& run() {
    result = machine.run([this](Console& c) { program(c); });
    return *this;
  }
  Screen screen() const { return machine.screen(); }
  const std::vector<Screen>& waits() const { return machine.frontend.screens_at_key_waits(); }
};

// The fill is the Cyrillic А, which is code 0x80 in CP866, the background character that start-up
// paints behind everything.
const std::string kBarLine =
    Row("А").at(5, "Alpha").at(14, "Be").at(20, "HELP").at(28, "QUIT").str();

// The start-up screen with the title window still open.
TEST(MenuShell, StartUpShowsTheBarTheMainAreaTheStatusAndTheTitle) {
  ShellRun run("");
  run.run();
  ASSERT_TRUE(run.result.script_ended);
  const Screen s = run.waits().front();
  // With 26 strings the index is the screen row itself, and element 0 stays unused.
  std::vector<std::string> want(26);
  want[1] = kBarLine;
  want[2] = "╔" + repeat("═", 78) + "╗";
  for (int r = 3; r <= 23; ++r)
    want[static_cast<std::size_t>(r)] = Row().at(1, "║").at(80, "║").str();
  want[24] = "╚" + repeat("═", 78) + "╝";
  want[25] = Row("А").at(20, " ГЛАВНОЕ    ").str();
  // The four text rows lie between 3 and 23, so they must be set after the loop, which would
  // otherwise overwrite them with the bare frame.
  want[10] = Row().at(1, "║").at(80, "║").at(33, "ПП  \"TEST\"").str();
  want[12] = Row().at(1, "║").at(80, "║").at(19, "Курс").str();
  want[14] = Row().at(1, "║").at(80, "║").at(27, "Пакет").str();
  want[15] = Row().at(1, "║").at(80, "║").at(31, "2026").str();
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(s.line(r), want[static_cast<std::size_t>(r)]) << r << "\n" << s.dump();
  EXPECT_EQ(s.attribute(1, 1), 0x5B);
  EXPECT_EQ(s.attribute(5, 1), 0x0F);
  EXPECT_EQ(s.attribute(20, 25), 0x0F);
  EXPECT_EQ(s.attribute(1, 25), 0x5B);
  EXPECT_EQ(s.attribute(2, 3), 0x0F);
  // The title window is opened with colours 0 on 15, but its cells hold 0x70: the background keeps
  // three bits, so 15 becomes 7. Column 16 below, just left of the window, must still have the
  // main area's 0x0F.
  EXPECT_EQ(s.attribute(17, 8), 0x70);
  EXPECT_EQ(s.attribute(62, 17), 0x70);
  EXPECT_EQ(s.attribute(16, 8), 0x0F);
  EXPECT_FALSE(s.cursor_visible);
}

TEST(MenuShell, EnterClosesTheTitleAndTheBarHighlightsEntryOne) {
  ShellRun run("<Enter>");
  run.run();
  const Screen s = run.screen();
  EXPECT_EQ(s.line(1), kBarLine);
  // Row 10 carried the title text, so a bare frame here shows that closing the window restored
  // what lay under it.
  EXPECT_EQ(s.line(10), Row().at(1, "║").at(80, "║").str());
  EXPECT_EQ(s.attribute(5, 1), 0x70);
  EXPECT_EQ(s.attribute(14, 1), 0x0F);
}

// Which entry the bar highlights at each key wait after the title.
std::vector<int> highlighted(const ShellRun& run) {
  std::vector<int> out;
  for (std::size_t i = 1; i < run.waits().size(); ++i) {
    // The lit entries are strung together as decimal digits: none gives 0, entry 2 alone gives 2,
    // and entries 2 and 3 together give 23. A lost or doubled highlight therefore breaks the
    // comparison as well as a wrong one.
    int h = 0;
    for (int e = 1; e <= 4; ++e)
      if (run.waits()[i].attribute(entry_column(run.program.shell, e), 1) == 0x70) h = h * 10 + e;
    out.push_back(h);
  }
  return out;
}

// Ten keys after the title give eleven waits. The bar starts on 1; Left wraps to 4, Right wraps
// back to 1 and the next Right reaches 2. Up, x and F1 leave it on 2, then three Lefts pass 1, 4
// and 3, and the last Right ends on 4.
TEST(MenuShell, LeftAndRightWrapAtBothEndsAndOtherKeysAreIgnored) {
  ShellRun run("<Enter><Left><Right><Right><Up>x<F1><Left><Left><Left><Right>");
  run.run();
  EXPECT_EQ(highlighted(run), (std::vector<int>{1, 4, 1, 2, 2, 2, 2, 1, 4, 3, 4}));
}

TEST(MenuShell, EntryColumnsFollowTheNameLengths) {
  const ShellTexts shell = test_shell();
  EXPECT_EQ(entry_column(shell, 1), 5);
  EXPECT_EQ(entry_column(shell, 2), 14);
  EXPECT_EQ(entry_column(shell, 3), 20);
  EXPECT_EQ(entry_column(shell, 4), 28);
  EXPECT_EQ(entry_at_column(shell, 20), 3);
  // Column 21 lies inside HELP, but just the column where a name starts counts as a match.
  EXPECT_EQ(entry_at_column(shell, 21), 0);
}

// The second Enter picks entry 2, and the bar then comes back with nothing resetting state, so the
// highlight has to be at column 14 again and not at column 5.
TEST(MenuShell, TheChosenEntryIsHighlightedAgainWhenTheBarComesBack) {
  ShellRun run("<Enter><Right><Enter>");
  run.run();
  EXPECT_EQ(run.program.chosen, std::vector<int>{2});
  const Screen s = run.screen();
  EXPECT_EQ(s.attribute(14, 1), 0x70);
  EXPECT_EQ(s.attribute(5, 1), 0x0F);
  EXPECT_EQ(s.text(20, 25, 12), " ГЛАВНОЕ    ");
}

TEST(MenuShell, ExtendedKeysNeverQuitButATypedQDoes) {
  for (std::string_view keys : {"<PgDn>", "<AltF10>"}) {
    // The closing Right shows that the program still takes keys: the highlight must have moved
    // from entry 1 to entry 2 at column 14.
    ShellRun run(std::string("<Enter>") + std::string(keys) + "<Right>");
    run.run();
    EXPECT_FALSE(run.result.exit_code.has_value()) << keys;
    EXPECT_EQ(run.screen().attribute(14, 1), 0x70) << keys;
  }
  for (std::string_view keys : {"q", "Q"}) {
    ShellRun run(std::string("<Enter><Right>") + std::string(keys));
    run.run();
    ASSERT_TRUE(run.result.exit_code.has_value()) << keys;
    EXPECT_EQ(*run.result.exit_code, 0);
    // start_up hides the cursor, so a visible one here comes from the quit path.
    EXPECT_TRUE(run.screen().cursor_visible);
  }
}

TEST(MenuShell, QuitCheckPutsBackTheScreenSavedOnPageOne) {
  ShellRun run("");
  platform::Console& c = run.machine.console;
  ShellTexts shell = test_shell();
  const auto result = run.machine.run([&](Console& console) {
    ShellState state;
    console.write("before");
    toolkit::paged_flavour::open_window(console, state.slots, 10, 10, 30, 12, 15, 4,
                                        toolkit::paged_flavour::kDouble, kWindowPage);
    // The 'x' must leave the window open, so "window" is written inside it. The 'q' then closes
    // it, and row 11, which held the text and the frame's sides, has to be blank from end to end.
    quit_check(console, shell, state, 'x');
    console.write("window");
    quit_check(console, shell, state, 'q');
  });
  ASSERT_TRUE(result.exit_code.has_value());
  const Screen s = platform::snapshot(c);
  EXPECT_EQ(s.text(1, 1, 6), "before");
  EXPECT_EQ(s.line(11), std::string(80, ' '));
}

TEST(MenuShell, QuitCheckCanResetTheScreenToTextMode) {
  platform::HeadlessMachine m("");
  const ShellTexts shell = test_shell(true);
  const auto result = m.run([&](Console& console) {
    ShellState state;
    // White on red fills the screen with 0x4F first, so the 0x07 found afterwards can come just
    // from the reset to text mode.
    toolkit::set_colors(console, 15, 4);
    console.clear_window();
    quit_check(console, shell, state, 'Q');
  });
  ASSERT_TRUE(result.exit_code.has_value());
  EXPECT_EQ(m.screen().attribute(40, 12), 0x07);
}

TEST(MenuShell, KeysActingAsFunctionKeys) {
  using platform::KeyCode;
  EXPECT_TRUE(is_f10(KeyCode{0, 68}));
  EXPECT_TRUE(is_f10(KeyCode{'D', 0}));
  EXPECT_FALSE(is_f10(KeyCode{'d', 0}));
  EXPECT_FALSE(is_f10(KeyCode{0, 'D' + 1}));
  EXPECT_TRUE(acts_as(KeyCode{';', 0}, platform::key::kF1));
  EXPECT_TRUE(acts_as(KeyCode{0, 60}, platform::key::kF2));
  EXPECT_FALSE(acts_as(KeyCode{0, 59}, platform::key::kF2));
}

// The letter counts wherever it stands in the line, even as part of a word, and an empty line
// holds none.
TEST(MenuShell, TypedLinesWithAQuitLetter) {
  EXPECT_TRUE(has_quit_letter("9 0 QUIT"));
  EXPECT_TRUE(has_quit_letter("4 q"));
  EXPECT_FALSE(has_quit_letter("12,5,14"));
  EXPECT_FALSE(has_quit_letter(""));
  platform::HeadlessMachine m("");
  const auto result = m.run([&](Console& console) {
    quit_on_typed_line(console, test_shell(), "3 0 4");
    console.write("still here");
    quit_on_typed_line(console, test_shell(), "3 q 4");
    console.write("not reached");
  });
  ASSERT_TRUE(result.exit_code.has_value());
  EXPECT_EQ(*result.exit_code, 0);
  // "still here" has 10 characters. The eleventh cell read is blank, which shows that the write
  // after the quitting line never ran; the text survives because test_shell() leaves the text-mode
  // reset off.
  EXPECT_EQ(m.screen().text(1, 1, 11), "still here ");
}

// --- help pager ---------------------------------------------------------------------------------

std::string help_file(int lines) {
  // The last line ends with CR LF like the others, so the file holds exactly the given number of
  // lines with no unfinished one after them.
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "Строка " + std::to_string(i) + "\r\n";
  return platform::utf8_to_cp866(text);
}

// The prompt is 35 characters long and stands after two blanks. In a window whose inside starts at
// column 2 it begins at column 4, and the blanks and prompt together take 37 cells.
const std::string kPrompt = " \"ВВОД\" : ПРОДОЛЖЕНИЕ   F10: МЕНЮ  ";

// The help window's inside rows 3-23 (columns 2-79) hold these lines, then blanks.
void expect_help_rows(const Screen& s, const std::vector<std::string>& rows) {
  for (int r = 3; r <= 23; ++r) {
    // Row 3 shows rows[0] and row 23 shows rows[20]; rows past the end of a shorter list are
    // expected blank. The single-line sides tell the help window from the double-framed main area.
    const std::size_t i = static_cast<std::size_t>(r - 3);
    const std::string want = i < rows.size() ? rows[i] : "";
    EXPECT_EQ(s.line(r), Row().at(1, "│").at(80, "│").at(2, want).str()) << r << "\n" << s.dump();
  }
}

std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back("Строка " + std::to_string(i));
  return out;
}

// Opens the help from the bar: the title, then Right twice and Enter.
constexpr std::string_view kOpenHelp = "<Enter><Right><Right><Enter>";

TEST(MenuShell, HelpOfNineteenLinesEndsWithoutAPrompt) {
  ShellRun run(kOpenHelp);
  run.machine.directory.write("test.hlp", help_file(19));
  run.run();
  const Screen s = run.screen();
  // Nineteen lines fill rows 3 to 21. Growing the list to 21 leaves row 22 blank and puts the end
  // mark on row 23, where 48 blanks from column 2 place it at column 50.
  std::vector<std::string> rows = numbered(1, 19);
  rows.resize(21);
  rows[20] = std::string(48, ' ') + "=== Конец ===";
  expect_help_rows(s, rows);
  EXPECT_EQ(s.text(20, 25, 12), " справка    ");
  EXPECT_EQ(s.line(2), "┌" + repeat("─", 78) + "┐");
}

TEST(MenuShell, HelpOfTwentyLinesPromptsBeforeLineTwentyAndEnterTurnsThePage) {
  ShellRun run(std::string(kOpenHelp) + "<Enter>");
  run.machine.directory.write("test.hlp", help_file(20));
  run.run();
  std::vector<std::string> first = numbered(1, 19);
  first.push_back("");
  first.push_back("  " + kPrompt);
  const Screen& prompt = run.waits()[run.waits().size() - 2];
  expect_help_rows(prompt, first);
  EXPECT_EQ(prompt.attribute(4, 23), 0x74);
  std::vector<std::string> second = {"Строка 20"};
  second.resize(21);
  second[20] = std::string(48, ' ') + "=== Конец ===";
  expect_help_rows(run.screen(), second);
}

TEST(MenuShell, OtherKeysAtThePromptGoOnBelowAndPauseTwentyLinesLater) {
  ShellRun run(std::string(kOpenHelp) + "x");
  // With 45 lines, 40 to 45 are still unread at the second prompt, so the run stops there and not
  // at the end mark.
  run.machine.directory.write("test.hlp", help_file(45));
  run.run();
  // After x: lines 20-39 go on below the prompt, scrolling it away; the next prompt stands on
  // the window's last row.
  const Screen s = run.screen();
  EXPECT_EQ(s.text(2, 23, 37), std::string("  ") + kPrompt) << s.dump();
  EXPECT_EQ(s.text(2, 22, 9), "Строка 39");
  EXPECT_EQ(s.text(2, 3, 9), "Строка 20");
  // The bottom border has to survive the scrolling, which must stay inside the window.
  EXPECT_EQ(s.line(24), "└" + repeat("─", 78) + "┘");
}

TEST(MenuShell, FTenOrATypedDAtThePromptEndsTheViewer) {
  for (std::string_view key : {"<F10>", "D"}) {
    ShellRun run(std::string(kOpenHelp) + std::string(key));
    run.machine.directory.write("test.hlp", help_file(30));
    run.run();
    const Screen s = run.screen();
    // The double frame shows that the help window is gone. On row 25 the closing line, 18
    // characters from column 20, covers the whole 12-cell status text.
    EXPECT_EQ(s.line(2), "╔" + repeat("═", 78) + "╗") << key << "\n" << s.dump();
    EXPECT_EQ(s.line(3), Row().at(1, "║").at(80, "║").str());
    EXPECT_EQ(s.line(25), Row("А").at(20, "  Нажмите \"ВВОД\"  ").str()) << key;
  }
}

TEST(MenuShell, PgDnAtThePromptGoesOnAndQEnds) {
  ShellRun pgdn(std::string(kOpenHelp) + "<PgDn>");
  pgdn.machine.directory.write("test.hlp", help_file(30));
  pgdn.run();
  EXPECT_FALSE(pgdn.result.exit_code.has_value());
  EXPECT_EQ(pgdn.screen().text(2, 22, 9), "Строка 30");
  ShellRun q(std::string(kOpenHelp) + "q");
  q.machine.directory.write("test.hlp", help_file(30));
  q.run();
  ASSERT_TRUE(q.result.exit_code.has_value());
  EXPECT_EQ(*q.result.exit_code, 0);
}

// A file of gigabytes is paged only as far as the pager could go: its line without a break is
// cut (its zero bytes show as blanks), and the text ends there.
TEST(MenuShell, HelpOfAHugeFileEndsWhereTheReadingEnds) {
  ShellRun run(kOpenHelp);
  // The tail holds three more numbered lines at the far end of the file. None of them may appear,
  // so the expected page has the two lines of the head and then the end mark.
  run.machine.directory.write_huge("test.hlp", help_file(2), platform::kHugeFileSize,
                                   "\r\n" + help_file(3));
  run.run();
  std::vector<std::string> rows = numbered(1, 2);
  rows.resize(21);
  rows[20] = std::string(48, ' ') + "=== Конец ===";
  expect_help_rows(run.screen(), rows);
}

TEST(MenuShell, AfterTheHelpEnterBringsBackTheMainStatusAndTheBar) {
  // The first added Enter leaves the end mark and the second answers the closing line on row 25.
  // Left then moves from HELP, entry 3, to entry 2 at column 14. Row 5 had shown the third help
  // line and must be a bare frame again.
  ShellRun run(std::string(kOpenHelp) + "<Enter><Enter><Left>");
  run.machine.directory.write("test.hlp", help_file(3));
  run.run();
  const Screen s = run.screen();
  EXPECT_EQ(s.text(20, 25, 12), " ГЛАВНОЕ    ");
  EXPECT_EQ(s.attribute(14, 1), 0x70);
  EXPECT_EQ(s.line(5), Row().at(1, "║").at(80, "║").str());
}

TEST(MenuShell, AMissingHelpFileRingsAndSaysSo) {
  // No file is written to the directory, so opening it fails; the recorded tone stands for the
  // bell.
  ShellRun run(kOpenHelp);
  run.run();
  const Screen s = run.screen();
  EXPECT_EQ(s.line(3), Row().at(1, "║").at(80, "║").at(3, "файл TEST.HLP не найден").str());
  EXPECT_FALSE(run.machine.frontend.tones().empty());
}

// --- boxes ---------------------------------------------------------------------------------------

TEST(MenuShell, OkBoxBlinksAndPutsTheScreenBack) {
  platform::HeadlessMachine m("<Enter>");
  std::vector<Screen> during;
  m.run([&](Console& console) {
    ShellState state;
    console.write("under");
    ok_box(console, state);
  });
  const Screen& box = m.frontend.screens_at_key_waits().front();
  EXPECT_EQ(box.text(38, 15, 6), "╔════╗");
  EXPECT_EQ(box.text(38, 16, 6), "║ OK ║");
  // 0xF0 is black on light grey (0x70) with the top bit set, which makes the character blink.
  EXPECT_EQ(box.attribute(40, 16), 0xF0);
  EXPECT_EQ(m.screen().text(38, 16, 6), "      ");
  EXPECT_EQ(m.screen().text(1, 1, 5), "under");
}

TEST(MenuShell, NewSheetPauseTakesAnyKeyButATypedQEnds) {
  for (std::string_view key : {"<PgDn>", "x", "q"}) {
    platform::HeadlessMachine m(key);
    const auto result = m.run([&](Console& console) {
      ShellState state;
      new_sheet_pause(console, test_shell(), state);
      console.write("after");
    });
    const Screen& box = m.frontend.screens_at_key_waits().front();
    EXPECT_EQ(box.text(17, 11, 10), "Новый лист");
    EXPECT_EQ(box.attribute(17, 11), 0x4F);
    // Just the typed q may leave an exit code; PgDn and x return to the caller. The box has to be
    // gone in all three cases, as the next check shows.
    EXPECT_EQ(result.exit_code.has_value(), key == "q") << key;
    EXPECT_EQ(m.screen().text(17, 11, 10), std::string(10, ' '));
  }
}

TEST(MenuShell, APrinterErrorIsShownWithItsNumberUntilEnter) {
  platform::HeadlessMachine m("<Enter>");
  const auto result = m.run([&](Console& console) { report_printer_error(console, 28); });
  EXPECT_FALSE(result.exit_code.has_value());
  // The single Enter was enough: the report returned without waiting for another key, or the
  // script would have run out.
  EXPECT_FALSE(result.script_ended);
  const Screen& s = m.frontend.screens_at_key_waits().front();
  EXPECT_EQ(s.text(5, 23, 14), "Ош. печати 28:");
}

}  // namespace
}  // namespace menushell
