// The shell of vs1emu: start-up, the main bar, help menu and help viewer, the warning
// window, registration, the printed protocol and the exit, all run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/file_bytes.hpp"
#include "platform/files.hpp"
#include "platform/folder_lock.hpp"
#include "platform/tests/lock_holder.hpp"
#include "toolkit/windows.hpp"
#include "vs1emu/core/engine.hpp"
#include "vs1emu/core/error_control.hpp"
#include "vs1emu/screens/help.hpp"
#include "vs1emu/screens/printing.hpp"
#include "vs1emu/screens/tests/screen_test_support.hpp"
#include "vs1emu/screens/warning.hpp"

namespace vs1emu {
namespace {

using platform::Console;
using platform::Screen;
using testing::Vs1Run;

// --- helpers ----------------------------------------------------------------------------------

std::string cp866(std::string_view utf8) {
  return platform::utf8_to_cp866(utf8);
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// s (UTF-8) followed by blanks up to width characters.
std::string pad(std::string_view s, std::size_t width) {
  std::string out(s);
  for (std::size_t n = utf8_length(s); n < width; ++n) out += ' ';
  return out;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string hex(platform::Byte attribute) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[attribute >> 4], kDigits[attribute & 15]};
}

// The attributes of columns first … last of a row, as two hex digits a cell.
std::string attributes(const Screen& s, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) out += hex(s.attribute(c, row));
  return out;
}

std::string same_attribute(platform::Byte attribute, int cells) {
  return repeat(hex(attribute), cells);
}

// A help file in CP866 with CR LF line ends, from UTF-8 lines.
std::string help_file(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return cp866(text);
}

// "Строка 1" … "Строка n", each made longer so that cut or shifted lines show.
std::vector<std::string> numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Строка " + std::to_string(i) + " текста справки");
  return lines;
}

std::vector<std::string> section(std::string_view name, const std::vector<std::string>& body) {
  std::vector<std::string> lines{"*** " + std::string(name) + " ***"};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("*** Конец " + std::string(name) + " ***");
  return lines;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Main bar item 1 "Помощь", then help menu item 1 "Эмулятор".
constexpr std::string_view kOpenEmulatorHelp = "<Enter><Enter>";

// The help window's text rows 4-21 (columns 4-77) hold exactly these lines, then blanks.
void expect_help_page(const Screen& s, const std::vector<std::string>& lines) {
  ASSERT_LE(lines.size(), 18U);
  for (int r = 0; r < 18; ++r) {
    const std::string want =
        static_cast<std::size_t>(r) < lines.size() ? lines[static_cast<std::size_t>(r)] : "";
    EXPECT_EQ(s.text(4, 4 + r, 74), pad(want, 74)) << "help row " << 4 + r << "\n" << s.dump();
  }
}

// The prompt line (4, 22)-(77, 22): black on light grey, the text from column 26 of it.
void expect_prompt(const Screen& s) {
  EXPECT_EQ(s.text(4, 22, 74), pad(std::string(25, ' ') + "Нажмите любую клавишу...", 74))
      << s.dump();
  EXPECT_EQ(attributes(s, 22, 4, 77), same_attribute(0x70, 74));
}

// The help window's frame and title.
void expect_help_window(const Screen& s, std::string_view title, int title_column) {
  EXPECT_EQ(s.text(3, 3, 1), "╔");
  EXPECT_EQ(s.text(78, 3, 1), "╗");
  EXPECT_EQ(s.text(3, 23, 76), "╚" + repeat("═", 74) + "╝");
  EXPECT_EQ(s.text(title_column, 3, static_cast<int>(utf8_length(title))), title) << s.dump();
  EXPECT_EQ(s.attribute(title_column, 3), 0x70);
  EXPECT_EQ(s.text(title_column - 1, 3, 1), "═");
  for (int r = 4; r <= 22; ++r) {
    EXPECT_EQ(s.text(3, r, 1), "║");
    EXPECT_EQ(s.text(78, r, 1), "║");
  }
}

constexpr std::string_view kCreditLine =
    "Курс \"Проектирование микропрограммных ЭВМ\", учебный пакет, 2026";
// The five items of the main bar, 16 characters each, side by side from column 1.
const std::string kBar = std::string("     Помощь     ") + "    Редактор    " + "   Обработка    " +
                         "     Печать     " + "     Выход      ";

// The start screen: the bar, the double frame on rows 2-24 and the credit line.
void expect_start_screen(const Screen& s, int highlighted_item) {
  EXPECT_EQ(s.line(1), kBar) << s.dump();
  for (int item = 1; item <= 5; ++item) {
    const int first = 1 + (item - 1) * 16;
    EXPECT_EQ(attributes(s, 1, first, first + 15),
              same_attribute(item == highlighted_item ? 0x70 : 0x07, 16))
        << "item " << item;
  }
  EXPECT_EQ(s.line(2), "╔" + repeat("═", 78) + "╗");
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(s.line(r), "║" + std::string(78, ' ') + "║");
  EXPECT_EQ(s.line(24), "╚" + repeat("═", 78) + "╝");
  EXPECT_EQ(s.line(25), std::string(15, ' ') + pad(kCreditLine, 65));
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(attributes(s, r, 1, 80), same_attribute(0x07, 80));
  EXPECT_FALSE(s.cursor_visible);
}

const std::vector<Screen>& waits(const Vs1Run& run) {
  return run.machine.frontend.screens_at_key_waits();
}

// --- start-up and exit ------------------------------------------------------------------------

TEST(Vs1Shell, StartScreenShowsTheBarTheFrameAndTheCreditLine) {
  Vs1Run run("");
  run.run();
  EXPECT_TRUE(run.result.script_ended);
  EXPECT_FALSE(run.result.exit_code.has_value());
  expect_start_screen(run.screen(), 1);
}

TEST(Vs1Shell, CreditLineNamesNoPersonAndFitsWithoutScrolling) {
  EXPECT_LE(utf8_length(kCreditLine), 64U);
}

TEST(Vs1Shell, BarMovesWithLeftAndRightAndIgnoresOtherKeys) {
  Vs1Run run("<Right><Right><Esc><F1>a<Left>");
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 7U);
  expect_start_screen(w[2], 3);
  expect_start_screen(w[5], 3);
  expect_start_screen(w[6], 2);
}

TEST(Vs1Shell, ExitClearsTheScreenShowsTheCursorAndEndsWithCodeZero) {
  Vs1Run run("<Left><Enter>");
  run.run();
  ASSERT_TRUE(run.result.exit_code.has_value());
  EXPECT_EQ(*run.result.exit_code, 0);
  const Screen s = run.screen();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(s.line(r), std::string(80, ' ')) << s.dump();
    EXPECT_EQ(attributes(s, r, 1, 80), same_attribute(0x07, 80));
  }
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 1);
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kNormalCursor);
}

// A copy killed while it saved left its temporary file: the next start removes it, and only it.
TEST(Vs1Shell, StartRemovesTheTemporaryFileOfAKilledSave) {
  Vs1Run run("");
  run.machine.directory.write("mpr.vs1", "table");
  run.machine.directory.write("mpr.vs1.k1LLed", "half a table");
  run.machine.directory.write("mpr.vs1.note", "the student's");
  run.run();
  EXPECT_FALSE(run.machine.directory.read("mpr.vs1.k1LLed"));
  EXPECT_EQ(run.machine.directory.read("mpr.vs1"), "table");
  EXPECT_EQ(run.machine.directory.read("mpr.vs1.note"), "the student's");
}

TEST(Vs1Shell, ExitByMovingRightFromItemOne) {
  Vs1Run run("<Right><Right><Right><Right><Enter>");
  run.run();
  ASSERT_TRUE(run.result.exit_code.has_value());
  EXPECT_EQ(*run.result.exit_code, 0);
}

// --- a second copy in the same folder ---------------------------------------------------------

constexpr const char* kLockFile = ".vs1emu.lock";
constexpr std::string_view kAlreadyOpen = "Программа уже открыта в этом каталоге";
constexpr std::string_view kGoOn = "Продолжить работу ?(y/n,д/н): ";

// The question alone on the screen, answer typed so far, the cursor after it.
void expect_open_anyway(const Screen& s, std::string_view answer = "") {
  for (int r = 1; r <= 25; ++r) {
    if (r < 10 || r > 16) {
      EXPECT_EQ(s.line(r), std::string(80, ' ')) << "row " << r;
    }
  }
  testing::expect_question_window(s, testing::warning_question_rows(kAlreadyOpen, kGoOn, answer));
  EXPECT_EQ(s.cursor_column, 58 + static_cast<int>(utf8_length(answer)));
}

TEST(Vs1Shell, SecondCopyInTheFolderAsksAtStartAndNoEndsItCleanly) {
  // An answer that is neither yes nor no is wiped and asked again.
  Vs1Run run("x<Enter>n<Enter>");
  const platform::FolderLock first = platform::FolderLock::take(kLockFile);
  run.run();
  EXPECT_EQ(run.result.exit_code, 0);
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_open_anyway(w[0]);
  expect_open_anyway(w[1], "x");
  expect_open_anyway(w[2]);
  expect_open_anyway(w[3], "n");
  // Ended as "Выход" ends it.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.screen().line(r), std::string(80, ' '));
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kNormalCursor);
}

TEST(Vs1Shell, SecondCopyGoesOnWhenTheStudentAgrees) {
  for (const std::string_view yes : {"y", "Y", "д", "Д"}) {
    SCOPED_TRACE(std::string(yes));
    Vs1Run run(std::string(yes) + "<Enter>");
    const platform::FolderLock first = platform::FolderLock::take(kLockFile);
    run.run();
    EXPECT_TRUE(run.result.script_ended);
    ASSERT_EQ(waits(run).size(), 3U);
    expect_open_anyway(waits(run)[1], yes);
    expect_start_screen(waits(run)[2], 1);
  }
}

TEST(Vs1Shell, CopyThatCrashedLeavesNoLockBehind) {
  Vs1Run run("n<Enter>");
  platform::testing::LockHolder crashing(kLockFile);
  run.run();  // asked while the other copy runs
  expect_open_anyway(waits(run).at(0));
  crashing.kill();
  run.run();  // not asked once it is gone
  ASSERT_EQ(waits(run).size(), 3U);
  expect_start_screen(waits(run)[2], 1);
}

// --- help menu and viewer ---------------------------------------------------------------------

TEST(Vs1Help, HelpMenuPullsDownUnderTheFirstItemAndItsExitRestoresTheScreen) {
  Vs1Run run("<Enter><Up><Enter>");
  run.machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", {"x"})));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  const Screen& menu = w[1];
  EXPECT_EQ(menu.text(3, 2, 13), "┌" + repeat("─", 11) + "┐") << menu.dump();
  EXPECT_EQ(menu.text(3, 3, 13), "│ Эмулятор  │");
  EXPECT_EQ(menu.text(3, 4, 13), "│ Редактор  │");
  EXPECT_EQ(menu.text(3, 5, 13), "│ Обработка │");
  EXPECT_EQ(menu.text(3, 6, 13), "│ Печать    │");
  EXPECT_EQ(menu.text(3, 7, 13), "│ Выход     │");
  EXPECT_EQ(menu.text(3, 8, 13), "└" + repeat("─", 11) + "┘");
  EXPECT_EQ(attributes(menu, 3, 4, 14), same_attribute(0x70, 11));
  EXPECT_EQ(attributes(w[2], 7, 4, 14), same_attribute(0x70, 11));  // Up wrapped to "Выход"
  // "Выход": the screen as before the menu, the bar's highlight back on "Помощь".
  expect_start_screen(w[3], 1);
}

TEST(Vs1Help, SectionOfEighteenLinesShowsThemAllThenAnEmptyPage) {
  const std::vector<std::string> body = numbered_lines(18);
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Space><Space>");
  run.machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", body)));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 5U);
  // The page prompt under all 18 lines.
  expect_help_window(w[2], "  Информация об эмуляторе \"К1804ВС1\"  ", 22);
  expect_help_page(w[2], body);
  expect_prompt(w[2]);
  // Then an empty page with the final prompt.
  expect_help_window(w[3], "  Информация об эмуляторе \"К1804ВС1\"  ", 22);
  expect_help_page(w[3], {});
  expect_prompt(w[3]);
  for (int r = 4; r <= 21; ++r) EXPECT_EQ(attributes(w[3], r, 4, 77), same_attribute(0x07, 74));
  // Back in the help menu with the screen as it was before the viewer.
  EXPECT_EQ(w[4].cells, w[1].cells);
}

TEST(Vs1Help, SectionOfFortyLinesShowsPagesOfEighteenEighteenAndFour) {
  const std::vector<std::string> body = numbered_lines(40);
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Space><Space><Space>");
  run.machine.directory.write(
      "k1804vs1.hlp",
      help_file(concat(concat({"строка до разделов"}, section("Редактор", {"чужая тема"})),
                       section("Эмулятор", body))));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 6U);
  expect_help_page(w[2], {body.begin(), body.begin() + 18});
  expect_prompt(w[2]);
  expect_help_page(w[3], {body.begin() + 18, body.begin() + 36});
  expect_prompt(w[3]);
  expect_help_page(w[4], {body.begin() + 36, body.end()});
  expect_prompt(w[4]);
  EXPECT_EQ(w[5].cells, w[1].cells);
}

// A file of gigabytes is read only as far as the help window could page: a section behind its
// line without a break is past the end of what is read, and so absent.
TEST(Vs1Help, ASectionBehindAHugeLineIsAbsent) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.machine.directory.write_huge("k1804vs1.hlp", help_file(section("Редактор", {"x"})),
                                   platform::kHugeFileSize,
                                   "\r\n" + help_file(section("Эмулятор", {"a", "b"})));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_page(w[2], {"Справочная информация о режиме \"Эмулятор\" отсутствует..."});
  expect_prompt(w[2]);
  EXPECT_EQ(w[3].cells, w[1].cells);
}

TEST(Vs1Help, MissingHelpFileIsReportedInTheWindow) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_window(w[2], "  Информация об эмуляторе \"К1804ВС1\"  ", 22);
  EXPECT_EQ(w[2].text(4, 4, 74), pad("Файл K1804VS1.HLP не найден. Нажмите любую клавишу...", 74))
      << w[2].dump();
  for (int r = 5; r <= 22; ++r) EXPECT_EQ(w[2].text(4, r, 74), std::string(74, ' '));
  EXPECT_EQ(attributes(w[2], 22, 4, 77), same_attribute(0x07, 74));
  // The cursor stands on the line after the message.
  EXPECT_EQ(w[2].cursor_row, 5);
  EXPECT_EQ(w[2].cursor_column, 4);
  // After a key everything is as before.
  EXPECT_EQ(w[3].cells, w[1].cells);
}

TEST(Vs1Help, MissingTopicShowsItsAbsentMessage) {
  Vs1Run run("<Enter><Down><Enter><Enter>");  // "Редактор"
  run.machine.directory.write("k1804vs1.hlp", help_file(concat(section("Эмулятор", {"a", "b"}),
                                                               section("Обработка", {"c"}))));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 5U);
  expect_help_window(w[3], "  Информация о режиме \"Редактор\"  ", 24);
  expect_help_page(w[3], {"Справочная информация о режиме \"Редактор\" отсутствует..."});
  expect_prompt(w[3]);
  EXPECT_EQ(w[4].cells, w[2].cells);
}

TEST(Vs1Help, EndMarkerBeforeStartMarkerMeansTheTopicIsAbsent) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.machine.directory.write(
      "k1804vs1.hlp", help_file({"*** Конец Эмулятор ***", "*** Эмулятор ***", "не показывается",
                                 "*** Конец Эмулятор ***"}));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_page(w[2], {"Справочная информация о режиме \"Эмулятор\" отсутствует..."});
  expect_prompt(w[2]);
}

TEST(Vs1Help, SectionWithoutEndMarkerRunsToTheEndOfTheFile) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  // The last line has no line break.
  run.machine.directory.write("k1804vs1.hlp", cp866("*** Эмулятор ***\r\nодна\ndve\r\nтри"));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_page(w[2], {"одна", "dve", "три"});
  expect_prompt(w[2]);
}

TEST(Vs1Help, MarkersMustMatchExactlyAndOtherTopicsMarkersAreText) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.machine.directory.write(
      "k1804vs1.hlp", help_file({"*** Эмулятор *** ", "*** эмулятор ***", "*** Эмулятор ***",
                                 "первая", "*** Печать ***", "*** Конец Печать ***",
                                 "*** Конец Эмулятор ***", "после конца"}));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_page(w[2], {"первая", "*** Печать ***", "*** Конец Печать ***"});
}

TEST(Vs1Help, LinesAreCutAtEightyCharacters) {
  const std::string long_line = std::string(74, 'a') + "bcdefg" + "hijk";  // 84 characters
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", {long_line, "next"})));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  // 80 characters wrap at the window's right edge: 74 on the first row, 6 on the next.
  expect_help_page(w[2], {std::string(74, 'a'), "bcdefg", "next"});
}

// A line as wide as the window (74 characters) fills its row; the cursor is then already at the
// start of the next row, so the line break leaves that row empty, as on DOS.
TEST(Vs1Help, LineAsWideAsTheWindowIsFollowedByAnEmptyRow) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  run.machine.directory.write("k1804vs1.hlp",
                              help_file(section("Эмулятор", {std::string(74, 'a'), "next"})));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_page(w[2], {std::string(74, 'a'), "", "next"});
  expect_prompt(w[2]);
}

// What fits on a help page: 18 lines of 73 characters. A line of 74 takes two rows, so the
// page's first line is pushed off the top of the window.
TEST(Vs1Help, APageHoldsEighteenLinesOf73CharactersAndA74CharacterLinePushesTheFirstOff) {
  for (const std::size_t width : {73U, 74U}) {
    SCOPED_TRACE(width);
    std::vector<std::string> body = numbered_lines(18);
    body[1] = std::string(width, 'a');
    Vs1Run run(std::string(kOpenEmulatorHelp) + "<Space><Space>");
    run.machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", body)));
    run.run();
    const auto& w = waits(run);
    ASSERT_EQ(w.size(), 5U);
    if (width == 73) {
      expect_help_page(w[2], body);
    } else {
      std::vector<std::string> shown = {body[1], ""};
      shown.insert(shown.end(), body.begin() + 2, body.end());
      expect_help_page(w[2], shown);
    }
    expect_prompt(w[2]);
  }
}

// Bytes the file may hold besides text are written as DOS writes them: BEL sounds and prints
// nothing, BS steps back (not past the window's left edge), every other byte shows its picture
// (NUL a blank). Nothing leaves the help window.
TEST(Vs1Help, ControlAndHighBytesInTheFileAreWrittenAsOnDos) {
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
  const std::string odd = std::string("NUL[") + '\0' + "] BEL[\a] BS[\b] ESC[\x1b] TAB[\t] FF[\f]" +
                          " hi[\xb0\xdb\xff] end";
  run.machine.directory.write("k1804vs1.hlp", cp866("*** Эмулятор ***\r\n") + odd + "\r\n" +
                                                  "\b\b\bback at start\r\n" +
                                                  cp866("*** Конец Эмулятор ***\r\n"));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 4U);
  expect_help_window(w[2], "  Информация об эмуляторе \"К1804ВС1\"  ", 22);
  expect_help_page(w[2],
                   {"NUL[ ] BEL[] BS] ESC[←] TAB[○] FF[♀] hi[░█\u00a0] end", "back at start"});
  expect_prompt(w[2]);
  // One bell, for the BEL byte.
  EXPECT_EQ(std::count(run.machine.frontend.tones().begin(), run.machine.frontend.tones().end(), 0),
            1);
  // Outside the help window the screen is the help menu's.
  for (int r = 1; r <= 25; ++r) {
    if (r >= 3 && r <= 23) {
      EXPECT_EQ(w[2].text(1, r, 2), w[1].text(1, r, 2)) << r;
      EXPECT_EQ(w[2].text(79, r, 2), w[1].text(79, r, 2)) << r;
    } else {
      EXPECT_EQ(w[2].line(r), w[1].line(r)) << r;
    }
  }
  EXPECT_EQ(w[3].cells, w[1].cells);
}

// A directory of the help file's name is no help file: the missing-file message.
TEST(Vs1Help, DirectoryInPlaceOfTheHelpFileIsReportedAsMissing) {
  for (std::string_view name : {"k1804vs1.hlp", "K1804VS1.HLP"}) {
    SCOPED_TRACE(name);
    Vs1Run run(std::string(kOpenEmulatorHelp) + "<Enter>");
    std::filesystem::create_directory(run.machine.directory.path() / name);
    run.machine.directory.write(std::string(name) + "/k1804vs1.hlp",
                                help_file(section("Эмулятор", {"x"})));
    run.run();
    const auto& w = waits(run);
    ASSERT_EQ(w.size(), 4U);
    EXPECT_EQ(w[2].text(4, 4, 74), pad("Файл K1804VS1.HLP не найден. Нажмите любую клавишу...", 74))
        << w[2].dump();
    EXPECT_EQ(w[3].cells, w[1].cells);
  }
}

// Every prompt takes one whole key: an extended key is its 0 and its scan code together, so
// the scan code (59 is ";", 80 "P", 68 "D") is never read as a key of its own.
TEST(Vs1Help, EveryPromptTakesOneWholeKeyExtendedKeysIncluded) {
  const std::vector<std::string> body = numbered_lines(40);
  Vs1Run run(std::string(kOpenEmulatorHelp) + "<F1><Down><F10><Down>");
  run.machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", body)));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 7U);
  expect_help_page(w[2], {body.begin(), body.begin() + 18});
  expect_help_page(w[3], {body.begin() + 18, body.begin() + 36});
  expect_help_page(w[4], {body.begin() + 36, body.end()});
  // Back in the help menu after the third key; Down then moved its highlight.
  EXPECT_EQ(w[5].cells, w[1].cells);
  EXPECT_EQ(run.machine.frontend.keys_left(), 0U);
  EXPECT_EQ(attributes(run.screen(), 4, 4, 14), same_attribute(0x70, 11));
}

TEST(Vs1Help, UpperCaseFileNameIsFound) {
  Vs1Run run("<Enter><Down><Down><Down><Enter><Enter>");  // "Печать"
  run.machine.directory.write("K1804VS1.HLP", help_file(section("Печать", {"Протокол", "печать"})));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 7U);
  expect_help_window(w[5], "  Информация о режиме \"Печать\"  ", 25);
  expect_help_page(w[5], {"Протокол", "печать"});
  expect_prompt(w[5]);
  EXPECT_EQ(w[6].cells, w[4].cells);
}

TEST(Vs1Help, EveryTopicOfTheMenuOpensItsOwnSection) {
  const std::vector<std::string> file =
      concat(concat(section("Печать", {"p"}), section("Обработка", {"o"})),
             concat(section("Редактор", {"r"}), section("Эмулятор", {"e"})));
  Vs1Run run("<Enter><Enter><Enter><Down><Enter><Enter><Down><Enter><Enter><Down><Enter><Enter>");
  run.machine.directory.write("k1804vs1.hlp", help_file(file));
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 13U);
  expect_help_window(w[2], "  Информация об эмуляторе \"К1804ВС1\"  ", 22);
  expect_help_page(w[2], {"e"});
  expect_help_window(w[5], "  Информация о режиме \"Редактор\"  ", 24);
  expect_help_page(w[5], {"r"});
  expect_help_window(w[8], "  Информация о режиме \"Обработка\"  ", 23);
  expect_help_page(w[8], {"o"});
  expect_help_window(w[11], "  Информация о режиме \"Печать\"  ", 25);
  expect_help_page(w[11], {"p"});
  // The menu stays with the topic chosen last current.
  EXPECT_EQ(attributes(w[12], 6, 4, 14), same_attribute(0x70, 11));
  EXPECT_EQ(attributes(w[12], 3, 4, 14), same_attribute(0x07, 11));
}

TEST(Vs1Help, ShowHelpPutsBackScreenAttributeAndWindow) {
  platform::HeadlessMachine machine("<Enter><Enter>");
  machine.directory.write("k1804vs1.hlp", help_file(section("Редактор", {"r"})));
  Screen before;
  machine.run([&](Console& console) {
    console.set_text_mode();
    toolkit::vs1_flavour::write_at(console, 1, 1, cp866("редактор на экране"), 14, 1);
    console.set_window(2, 8, 79, 23);
    toolkit::set_colors(console, 7, 0);
    before = platform::snapshot(console);
    show_help(console, "editor");
    EXPECT_EQ(console.window(), (platform::TextWindow{2, 8, 79, 23}));
    EXPECT_EQ(console.attribute(), 0x07);
    toolkit::set_colors(console, 14, 1);
    show_help(console, "calk");  // absent topic: message and final prompt
    EXPECT_EQ(console.window(), (platform::TextWindow{2, 8, 79, 23}));
    EXPECT_EQ(console.attribute(), 0x1E);
  });
  EXPECT_EQ(machine.screen().cells, before.cells);
  EXPECT_EQ(machine.frontend.keys_left(), 0U);
}

TEST(Vs1Help, UnknownTopicKeyDoesNothing) {
  platform::HeadlessMachine machine("");
  machine.directory.write("k1804vs1.hlp", help_file(section("Эмулятор", {"e"})));
  Screen before;
  machine.run([&](Console& console) {
    console.set_text_mode();
    console.set_window(5, 5, 20, 10);
    toolkit::set_colors(console, 3, 2);
    console.move_cursor(2, 3);
    before = platform::snapshot(console);
    show_help(console, "Эмулятор");
    show_help(console, "");
    EXPECT_EQ(console.window(), (platform::TextWindow{5, 5, 20, 10}));
    EXPECT_EQ(console.attribute(), 0x23);
  });
  const Screen after = machine.screen();
  EXPECT_EQ(after.cells, before.cells);
  EXPECT_EQ(after.cursor_column, before.cursor_column);
  EXPECT_EQ(after.cursor_row, before.cursor_row);
  EXPECT_TRUE(machine.frontend.screens_at_key_waits().empty());
}

// The help file shipped with the program in lab/.
std::filesystem::path lab_help_file() {
  return std::filesystem::path(__FILE__).parent_path() / "../../../lab/k1804vs1.hlp";
}

TEST(Vs1Help, ShippedHelpFileHasEveryTopicInCp866WithShortCrLfLines) {
  const std::string bytes = platform::file_bytes(lab_help_file());
  ASSERT_FALSE(bytes.empty()) << lab_help_file();
  // CR LF everywhere, no bare LF or CR.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
    }
  }
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // Lines fit the help window (74 columns) with room, so none wraps; Cyrillic in CP866, so no
  // byte is a UTF-8 lead or continuation byte pattern of the Cyrillic block (0xD0, 0xD1).
  bool has_cyrillic = false;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 73U) << platform::cp866_to_utf8(line);
    for (char c : line) {
      const auto b = static_cast<unsigned char>(c);
      EXPECT_TRUE(b >= 0x20) << "control byte in " << platform::cp866_to_utf8(line);
      if (b >= 0x80 && b <= 0xAF) has_cyrillic = true;
    }
  }
  EXPECT_TRUE(has_cyrillic);
  // Every topic has its section, in order start … end, and one of them is longer than a page.
  int longest = 0;
  for (std::string_view name : {"Эмулятор", "Редактор", "Обработка", "Печать"}) {
    const std::string start = cp866("*** " + std::string(name) + " ***");
    const std::string end = cp866("*** Конец " + std::string(name) + " ***");
    int start_at = -1;
    int end_at = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (lines[static_cast<std::size_t>(i)] == start && start_at < 0) start_at = i;
      if (lines[static_cast<std::size_t>(i)] == end && start_at >= 0 && end_at < 0) end_at = i;
    }
    ASSERT_GE(start_at, 0) << name;
    ASSERT_GT(end_at, start_at + 1) << name;
    longest = std::max(longest, end_at - start_at - 1);
  }
  EXPECT_GT(longest, 18);
}

TEST(Vs1Help, ShippedHelpFileShowsEveryTopic) {
  const std::string content = platform::file_bytes(lab_help_file());
  // Every topic, paging through with Space until back in the help menu.
  std::string script = "<Enter>";
  for (int topic = 0; topic < 4; ++topic) script += "<Enter>" + repeat("<Space>", 5) + "<Down>";
  Vs1Run run(script);
  run.machine.directory.write("k1804vs1.hlp", content);
  run.run();
  int prompts = 0;
  for (const Screen& s : waits(run)) {
    if (s.text(29, 22, 24) != "Нажмите любую клавишу...") continue;
    ++prompts;
    for (int r = 4; r <= 21; ++r)
      EXPECT_EQ(s.line(r).find("отсутствует"), std::string::npos) << s.dump();
  }
  EXPECT_GE(prompts, 7);  // at least one topic needs more than one page
}

// --- warning window ---------------------------------------------------------------------------

TEST(Vs1Warning, WindowShowsTheMessageWaitsForOneKeyAndPutsTheScreenBack) {
  platform::HeadlessMachine machine("<F2>x");
  Screen before;
  machine.run([&](Console& console) {
    console.set_text_mode();
    toolkit::vs1_flavour::write_at(console, 10, 12, cp866("под окном"), 14, 1);
    console.set_window(2, 8, 79, 23);
    before = platform::snapshot(console);
    show_warning(console, cp866("Сообщение"));
    EXPECT_EQ(console.window(), (platform::TextWindow{1, 1, 80, 25}));
  });
  const auto& w = machine.frontend.screens_at_key_waits();
  ASSERT_EQ(w.size(), 1U);  // the extended key F2 was one key; "x" is left
  EXPECT_EQ(machine.frontend.keys_left(), 1U);
  const Screen& s = w[0];
  EXPECT_EQ(s.text(7, 10, 67), "╔" + repeat("═", 24) + " Предупреждение " + repeat("═", 25) + "╗")
      << s.dump();
  EXPECT_EQ(attributes(s, 10, 32, 47), same_attribute(0x70, 16));
  EXPECT_EQ(attributes(s, 10, 7, 31), same_attribute(0x07, 25));
  EXPECT_EQ(s.text(7, 11, 67), "║" + std::string(65, ' ') + "║");
  EXPECT_EQ(s.text(7, 12, 67), "║ " + pad("Сообщение", 64) + "║");
  EXPECT_EQ(s.text(7, 13, 67), "║" + std::string(65, ' ') + "║");
  EXPECT_EQ(s.text(7, 14, 67),
            "║" + pad(std::string(20, ' ') + "Нажмите любую клавишу...", 65) + "║");
  EXPECT_EQ(s.text(7, 15, 67), "╚" + repeat("═", 65) + "╝");
  EXPECT_EQ(attributes(s, 12, 8, 72), same_attribute(0x07, 65));
  EXPECT_EQ(machine.screen().cells, before.cells);
}

// --- printing ---------------------------------------------------------------------------------

constexpr std::string_view kRefusal =
    "Не выполненa обработка микропрограммы в режиме \"Результат\"";
// Main bar: item 4 "Печать".
constexpr std::string_view kChoosePrint = "<Right><Right><Right><Enter>";

TEST(Vs1Print, RefusedBeforeAnyRun) {
  Vs1Run run(std::string(kChoosePrint) + "<Space>");
  run.run();
  const auto& w = waits(run);
  ASSERT_EQ(w.size(), 6U);
  const Screen& s = w[4];
  EXPECT_EQ(s.text(32, 10, 16), " Предупреждение ") << s.dump();
  EXPECT_EQ(s.text(9, 12, 58), kRefusal);
  EXPECT_EQ(s.text(28, 14, 24), "Нажмите любую клавишу...");
  // The Latin "a" of the original text.
  const std::string refusal = cp866(kRefusal);
  EXPECT_EQ(refusal[11], 'a');
  // Back at the bar, nothing printed.
  expect_start_screen(w[5], 4);
  EXPECT_EQ(run.machine.printed(), "");
  EXPECT_FALSE(std::filesystem::exists(run.machine.directory.path() / "lpt1.prn"));
}

// A three-row program that passes error control:
//   1  307 01 xx 0 x x x x 0 000005   R1 := 5
//   2  301 02 01 0 x x x x 1 xxxxxx   R2 := R1 + R2 + 1 = 6
//   3  403 02 xx 0 1 - 0 - 0 xxxxxx   R2 := 6 / 2 = 3, Q := Q / 2 with 1 fed in; Y = 6
constexpr std::string_view kThreeRows[] = {"30701xx0xxxx0000005", "30102010xxxx1xxxxxx",
                                           "40302xx01-0-0xxxxxx"};

Microinstruction parse_row(std::string_view text) {
  Microinstruction m;
  std::size_t at = 0;
  for (const FieldInfo& f : kFields) {
    field_text(m, f.field) = std::string(text.substr(at, static_cast<std::size_t>(f.width)));
    at += static_cast<std::size_t>(f.width);
  }
  return m;
}

// The state after F4 and a run in "Результат" mode on the three rows.
Vs1State three_row_state() {
  Vs1State state;
  clear_microprogram(state.program);
  for (int n = 1; n <= 3; ++n) state.program.table.row(n) = parse_row(kThreeRows[n - 1]);
  const CheckResult check = check_microprogram(state.program);
  EXPECT_EQ(check.state, kNoErrors);
  run_microprogram(state.machine, state.program);
  state.program.result_pending = false;
  return state;
}

// The protocol of the three rows for "Иванов", "ИВТ21", written out by hand (UTF-8).
std::vector<std::string> expected_three_row_protocol(std::string_view surname,
                                                     std::string_view group) {
  return {
      std::string(20, ' ') + std::string(surname) + std::string(8, ' ') + std::string(group) +
          std::string(24, ' '),
      " ┌────┬───────┬────┬────┬────┬──────┬─────┬──────┬─────┬────┬────────┐",
      " │ No │ Instr │ RB │ RA │ OE │ SQ15 │ SQ0 │ SB15 │ SB0 │ CI │    D   │",
      " ├────┼───────┴────┴────┴────┴──────┴─────┴──────┴─────┴────┼────────┤",
      " │  1 │  307    01   xx   0     x      x     x      x    0  │ 000005 │",
      " │  2 │  301    02   01   0     x      x     x      x    1  │ xxxxxx │",
      " │  3 │  403    02   xx   0     1      -     0      -    0  │ xxxxxx │",
      " └────┴─────────────────────────────────────────────────────┴────────┘",
      "           ┌─────────────────────────────────────────────────┐",
      "           │ R0 000000   R4 000000   R8  000000   R12 000000 │",
      "     СОЗУ  │ R1 000005   R5 000000   R9  000000   R13 000000 │",
      "           │ R2 000003   R6 000000   R10 000000   R14 000000 │",
      "           │ R3 000000   R7 000000   R11 000000   R15 000000 │",
      "           └─────────────────────────────────────────────────┘",
      "         ┌────────┐      ┌───┐      ┌───┐      ┌───┐      ┌───┐",
      "       Y │ 000006 │    CO│ 0 │   OVR│ 0 │  SQ15│ 1 │   SQ0│ 0 │",
      "         └────────┘      └───┘      └───┘      └───┘      └───┘",
      "         ┌────────┐      ┌───┐      ┌───┐      ┌───┐      ┌───┐",
      "       RQ│ 100000 │   F15│ 0 │    Z │ 0 │  SB15│ 0 │   SB0│ 0 │",
      "         └────────┘      └───┘      └───┘      └───┘      └───┘",
      std::string(71, '-'),
  };
}

std::string printer_bytes(const std::vector<std::string>& utf8_lines) {
  std::string out;
  for (const std::string& line : utf8_lines) out += cp866(line) + "\r\n";
  return out;
}

TEST(Vs1Print, ProtocolLinesOfAThreeRowProgram) {
  Vs1State state = three_row_state();
  state.user = {cp866("Иванов"), cp866("ИВТ21")};
  const std::vector<std::string> lines = protocol_lines(state);
  const std::vector<std::string> want = expected_three_row_protocol("Иванов", "ИВТ21");
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(platform::cp866_to_utf8(lines[i]), want[i]) << "line " << i + 1;
  // Widths: table lines 70, register lines 62, flag lines 63.
  for (std::size_t i = 1; i <= 7; ++i) EXPECT_EQ(lines[i].size(), 70U) << i;
  for (std::size_t i = 8; i <= 13; ++i) EXPECT_EQ(lines[i].size(), 62U) << i;
  for (std::size_t i = 14; i <= 19; ++i) EXPECT_EQ(lines[i].size(), 63U) << i;
}

TEST(Vs1Print, ProtocolOfAnEmptyRegistrationAndHighImpedanceY) {
  Vs1State state;
  clear_microprogram(state.program);
  state.program.table.row(1) = parse_row("10102011xxxx0xxxxxx");  // OE 1: Y not driven
  ASSERT_EQ(check_microprogram(state.program).state, kNoErrors);
  run_microprogram(state.machine, state.program);
  const std::vector<std::string> lines = protocol_lines(state);
  ASSERT_EQ(lines.size(), 19U);
  EXPECT_EQ(lines[0], std::string(52, ' '));
  EXPECT_EQ(platform::cp866_to_utf8(lines[4]),
            " │  1 │  101    02   01   1     x      x     x      x    0  │ xxxxxx │");
  EXPECT_EQ(platform::cp866_to_utf8(lines[13]).rfind("       Y │ zzzzzz │    CO│ ", 0), 0U);
}

TEST(Vs1Print, ShortFieldsFromAFileArePrintedAsTheyAre) {
  Vs1State state;
  state.program.table.row(1).Instr = "30";
  state.program.table.row(1).D = "";
  state.program.program_length = 1;
  const std::vector<std::string> lines = protocol_lines(state);
  EXPECT_EQ(platform::cp866_to_utf8(lines[4]),
            " │  1 │  30    ..   ..   .     .      .     .      .    .  │  │");
}

// Registration keys: surname, group, confirmation.
std::string registration(std::string_view surname, std::string_view group,
                         std::string_view answer) {
  return std::string(surname) + "<Enter>" + std::string(group) + "<Enter>" + std::string(answer) +
         "<Enter>";
}

TEST(Vs1Print, RegistrationAsksAgainAfterNAndKeepsTwentyAndFiveCharacters) {
  Vs1State state = three_row_state();
  const std::string long_surname = "Константинопольский-Ю";   // 21 characters
  const std::string surname25 = "Абвгдежзийклмнопрстуфхцч!";  // 25 characters
  ASSERT_EQ(utf8_length(surname25), 25U);
  platform::HeadlessMachine machine(registration(long_surname, "ИВТ-21а", "q") + "<Enter>" +
                                    "n<Enter>" + registration(surname25, "12345678", "д"));
  machine.run([&](Console& console) {
    console.set_text_mode();
    toolkit::vs1_flavour::hide_cursor(console);
    print_menu_item(console, state);
  });
  const auto& w = machine.frontend.screens_at_key_waits();
  ASSERT_FALSE(w.empty());
  // The first screen: the dialog with the cursor at the surname input.
  const Screen& first = w[0];
  EXPECT_EQ(first.text(4, 5, 74),
            "╔" + repeat("═", 23) + " Регистрация пользователя " + repeat("═", 23) + "╗")
      << first.dump();
  EXPECT_EQ(attributes(first, 5, 28, 53), same_attribute(0x70, 26));
  EXPECT_EQ(first.text(5, 10, 72), pad("     Введите Вашу фамилию: ", 72));
  EXPECT_EQ(first.text(5, 12, 72), pad("     Введите номер Вашей группы: ", 72));
  EXPECT_EQ(first.text(5, 14, 72), std::string(72, ' '));
  EXPECT_EQ(first.text(4, 18, 74), "╚" + repeat("═", 72) + "╝");
  EXPECT_TRUE(first.cursor_visible);
  EXPECT_EQ(first.cursor_column, 4 + 28);
  EXPECT_EQ(first.cursor_row, 5 + 5);
  // The question, with the typed answer "q" wiped by the blank of the next try.
  std::size_t question = 0;
  while (question < w.size() && w[question].cursor_row != 5 + 9) ++question;
  ASSERT_LT(question, w.size());
  EXPECT_EQ(w[question].text(5, 10, 72), pad("     Введите Вашу фамилию: " + long_surname, 72));
  EXPECT_EQ(w[question].text(5, 12, 72), pad("     Введите номер Вашей группы: ИВТ-21а", 72));
  EXPECT_EQ(w[question].text(5, 14, 72), pad("     Вы уверены ?(y/n,д/н): ", 72));
  EXPECT_EQ(w[question].cursor_column, 4 + 30);
  // After "q" and Enter: asked again at the same place, "q" wiped.
  const Screen& again = w[question + 2];
  EXPECT_EQ(again.text(5, 14, 72), pad("     Вы уверены ?(y/n,д/н): ", 72)) << again.dump();
  EXPECT_EQ(again.cursor_column, 4 + 30);
  EXPECT_EQ(again.cursor_row, 5 + 9);
  // An empty answer is no answer either; then "n": both inputs cleared, the surname asked first.
  const Screen& restart = w[question + 5];
  EXPECT_EQ(restart.text(5, 10, 72), pad("     Введите Вашу фамилию: ", 72)) << restart.dump();
  EXPECT_EQ(restart.text(5, 12, 72), pad("     Введите номер Вашей группы: ", 72));
  EXPECT_EQ(restart.text(5, 14, 72), std::string(72, ' '));
  EXPECT_EQ(restart.cursor_column, 4 + 28);
  EXPECT_EQ(restart.cursor_row, 5 + 5);
  // The 25 characters were echoed; 20 were kept, and 5 of the group.
  EXPECT_EQ(machine.frontend.keys_left(), 0U);
  EXPECT_EQ(platform::cp866_to_utf8(state.user.surname), "Абвгдежзийклмнопрсту");
  EXPECT_EQ(state.user.group, "12345");
  EXPECT_EQ(machine.printed(),
            printer_bytes(expected_three_row_protocol("Абвгдежзийклмнопрсту", "12345")));
  // The dialog is gone, the whole screen is the window again and the cursor hidden.
  const Screen after = machine.screen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(after.line(r), std::string(80, ' ')) << after.dump();
  EXPECT_FALSE(after.cursor_visible);
  EXPECT_EQ(machine.console.window(), (platform::TextWindow{1, 1, 80, 25}));
}

// Function and cursor keys type nothing into the inputs and give no answer: their scan codes
// (59 ";", 71 "G", 75 "K", 68 "D", 73 "I") are not characters.
TEST(Vs1Print, ExtendedKeysTypeNothingInTheRegistration) {
  Vs1State state = three_row_state();
  platform::HeadlessMachine machine(
      "<F1><Home>Ив<Left><F10>анов<Enter><PgUp>5<Enter><F1><Enter><Down>y<Enter>");
  machine.run([&](Console& console) {
    console.set_text_mode();
    print_menu_item(console, state);
  });
  EXPECT_EQ(machine.frontend.keys_left(), 0U);
  EXPECT_EQ(platform::cp866_to_utf8(state.user.surname), "Иванов");
  EXPECT_EQ(state.user.group, "5");
  EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Иванов", "5")));
}

TEST(Vs1Print, EveryConfirmingAnswerPrints) {
  for (std::string_view answer : {"y", "Y", "д", "Д", "yes"}) {
    Vs1State state = three_row_state();
    platform::HeadlessMachine machine(registration("Ким", "5", answer));
    machine.run([&](Console& console) {
      console.set_text_mode();
      print_menu_item(console, state);
    });
    EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Ким", "5"))) << answer;
  }
}

TEST(Vs1Print, EveryRefusingAnswerAsksAgain) {
  for (std::string_view answer : {"n", "N", "н", "Н"}) {
    Vs1State state = three_row_state();
    platform::HeadlessMachine machine(registration("А", "1", answer) + registration("Б", "2", "y"));
    machine.run([&](Console& console) {
      console.set_text_mode();
      print_menu_item(console, state);
    });
    EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Б", "2"))) << answer;
  }
}

TEST(Vs1Print, EachPrintoutIsAppendedWithItsOwnRegistration) {
  Vs1State state = three_row_state();
  platform::HeadlessMachine machine(registration("Первый", "1", "y") +
                                    registration("Второй", "2", "y"));
  machine.run([&](Console& console) {
    console.set_text_mode();
    print_menu_item(console, state);
    print_menu_item(console, state);
  });
  EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Первый", "1")) +
                                   printer_bytes(expected_three_row_protocol("Второй", "2")));
}

// The student takes each protocol away to print it (moves it, or deletes it after printing):
// every later protocol lands in a new "lpt1.prn", none in the moved file.
TEST(Vs1Print, EachProtocolLandsInTheFileOfThatNameAsItIsThen) {
  Vs1State state = three_row_state();
  platform::HeadlessMachine machine(registration("Первый", "1", "y") +
                                    registration("Второй", "2", "y") +
                                    registration("Третий", "3", "y"));
  const std::filesystem::path printer = machine.directory.path() / "lpt1.prn";
  machine.run([&](Console& console) {
    console.set_text_mode();
    print_menu_item(console, state);
    std::filesystem::rename(printer, machine.directory.path() / "sent.prn");
    print_menu_item(console, state);
    std::filesystem::remove(printer);
    print_menu_item(console, state);
  });
  EXPECT_EQ(machine.directory.read("sent.prn"),
            printer_bytes(expected_three_row_protocol("Первый", "1")));
  EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Третий", "3")));
}

// A pipe named "lpt1.prn" that nobody reads: the printer warning at once, not a hang at "y".
TEST(Vs1Print, APipeWithoutAReaderGivesThePrinterWarning) {
  Vs1State state = three_row_state();
  platform::HeadlessMachine machine(registration("Иванов", "ИВТ21", "y") + "<Enter>");
  ASSERT_EQ(mkfifo((machine.directory.path() / "lpt1.prn").c_str(), 0600), 0);
  bool returned = false;
  machine.run([&](Console& console) {
    console.set_text_mode();
    print_menu_item(console, state);
    returned = true;
  });
  EXPECT_TRUE(returned);  // the warning closed by its key, back to the menu
  const auto& w = machine.frontend.screens_at_key_waits();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back().text(9, 12, 41), "Принтер недоступен: протокол не напечатан")
      << w.back().dump();
}

TEST(Vs1Print, RefusedWhileResultIsPendingWhateverRanBefore) {
  Vs1State state = three_row_state();
  state.program.result_pending = true;  // a "Шаг" run or an edit since the "Результат" run
  platform::HeadlessMachine machine("<Enter>");
  machine.run([&](Console& console) {
    console.set_text_mode();
    print_menu_item(console, state);
  });
  const auto& w = machine.frontend.screens_at_key_waits();
  ASSERT_EQ(w.size(), 1U);
  EXPECT_EQ(w[0].text(9, 12, 58), kRefusal);
  EXPECT_EQ(machine.printed(), "");
}

TEST(Vs1Print, PrinterThatCannotBeOpenedGivesAWarningAndNothingIsLost) {
  Vs1State state = three_row_state();
  const Vs1State before = state;
  platform::HeadlessMachine machine(registration("Иванов", "ИВТ21", "y") + "<Enter>" +
                                    registration("Иванов", "ИВТ21", "y"));
  std::filesystem::create_directory(machine.directory.path() / "lpt1.prn");
  bool second_printed = false;
  machine.run([&](Console& console) {
    console.set_text_mode();
    toolkit::vs1_flavour::write_at(console, 1, 1, cp866("главное меню"), 7, 0);
    const Screen menu = platform::snapshot(console);
    print_menu_item(console, state);
    EXPECT_EQ(platform::snapshot(console).cells, menu.cells);
    EXPECT_EQ(console.window(), (platform::TextWindow{1, 1, 80, 25}));
    // The printer is back: the next printout goes through.
    std::filesystem::remove(machine.directory.path() / "lpt1.prn");
    print_menu_item(console, state);
    second_printed = true;
  });
  const auto& w = machine.frontend.screens_at_key_waits();
  std::size_t warning = 0;
  while (warning < w.size() && w[warning].text(32, 10, 16) != " Предупреждение ") ++warning;
  ASSERT_LT(warning, w.size());
  EXPECT_EQ(w[warning].text(9, 12, 41), "Принтер недоступен: протокол не напечатан")
      << w[warning].dump();
  EXPECT_EQ(w[warning].text(28, 14, 24), "Нажмите любую клавишу...");
  EXPECT_TRUE(second_printed);
  EXPECT_EQ(state.program.table.row(1), before.program.table.row(1));
  EXPECT_EQ(state.machine, before.machine);
  EXPECT_FALSE(state.program.result_pending);
  EXPECT_EQ(machine.printed(), printer_bytes(expected_three_row_protocol("Иванов", "ИВТ21")));
}

// --- the typical road through the whole program -------------------------------------------------

// Types the rows in the editor ("Создание"), checks them with F4 and runs them in "Результат"
// mode, all from the main bar, which is left on "Обработка".
std::string road_to_a_result_run(const std::vector<std::string_view>& rows) {
  std::string keys = "<Right><Enter>";  // main bar "Редактор"
  keys += "<Enter>";                    // editor menu "Создание"
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) keys += "<Down><Home>";
    keys += rows[i];
  }
  keys += "<F4><Enter>";          // error control, its window closed by a key
  keys += "<Esc>";                // leave the editor
  keys += "<Down><Down><Enter>";  // editor menu "Выход"
  keys += "<Right><Enter>";       // main bar "Обработка"
  keys += "<Enter>";              // "Результат"
  keys += "<Esc>";                // close the run screen
  keys += "<Down><Down><Enter>";  // processing menu "Выход"
  return keys;
}

// The same road, then "Печать".
std::string typical_road(const std::vector<std::string_view>& rows) {
  return road_to_a_result_run(rows) + "<Right><Enter>";
}

// Runs a road that ends at the warning of "Печать" closed by a key, and expects that nothing was
// printed and the main bar is back with "Печать" current.
void expect_printing_refused(Vs1Run& run) {
  run.run();
  bool refused = false;
  for (const Screen& s : waits(run))
    if (s.text(9, 12, 58) == kRefusal) refused = true;
  EXPECT_TRUE(refused);
  EXPECT_EQ(run.machine.printed(), "");
  expect_start_screen(run.screen(), 4);
}

TEST(Vs1Road, PrintingAfterAResultRunPrintsTheProtocolOfTheTypedProgram) {
  Vs1Run run(typical_road({kThreeRows[0], kThreeRows[1], kThreeRows[2]}) + "Сидоров<Enter>" +
             "ИВТ21<Enter>" + "n<Enter>" + registration("Иванов", "ИВТ21", "y"));
  run.run();
  EXPECT_TRUE(run.result.script_ended);
  EXPECT_EQ(run.machine.printed(), printer_bytes(expected_three_row_protocol("Иванов", "ИВТ21")));
  // Back at the main bar with its highlight on "Печать".
  expect_start_screen(run.screen(), 4);
}

TEST(Vs1Road, PrintingAfterAStepRunIsRefusedEvenAfterAResultRun) {
  Vs1Run run(road_to_a_result_run({kThreeRows[0], kThreeRows[1], kThreeRows[2]}) +
             "<Enter>"                  // main bar "Обработка" again
             "<Down><Enter><Esc>"       // "Шаг", stopped after row 1
             "<Down><Enter>"            // "Выход"
             "<Right><Enter><Enter>");  // "Печать": the warning, closed by a key
  expect_printing_refused(run);
}

// Loading "mpr.vs1" replaces the table: the run of the old one may no longer be printed under it.
TEST(Vs1Road, PrintingAfterLoadingAFileIsRefusedUntilTheNextResultRun) {
  Vs1Run run(road_to_a_result_run({kThreeRows[0], kThreeRows[1], kThreeRows[2]}) +
             "<Left><Enter>"                   // main bar "Редактор"
             "<Down><Enter><F3><Esc>"          // "Редактор", load the file, leave
             "<Down><Enter>"                   // editor menu "Выход"
             "<Right><Right><Enter><Enter>");  // "Печать": the warning, closed by a key
  run.machine.directory.write("mpr.vs1", std::string(kThreeRows[0]) + std::string(kThreeRows[1]));
  expect_printing_refused(run);
}

TEST(Vs1Road, PrinterFailureAfterAResultRunWarnsAndReturnsToTheMenu) {
  Vs1Run run(typical_road({kThreeRows[0], kThreeRows[1], kThreeRows[2]}) +
             registration("Иванов", "ИВТ21", "y") + "<Enter>" + "<Right><Enter>");
  std::filesystem::create_directory(run.machine.directory.path() / "lpt1.prn");
  run.run();
  const auto& w = waits(run);
  bool warned = false;
  for (const Screen& s : w)
    if (s.text(9, 12, 41) == "Принтер недоступен: протокол не напечатан") warned = true;
  EXPECT_TRUE(warned);
  ASSERT_TRUE(run.result.exit_code.has_value());  // "Выход" after the warning
  EXPECT_EQ(*run.result.exit_code, 0);
}

}  // namespace
}  // namespace vs1emu
