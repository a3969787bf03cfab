// The shell of vu4emu: the title screen, the menu bar, the help viewer and the exit, run
// headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/file_bytes.hpp"
#include "platform/folder_lock.hpp"
#include "platform/tests/lock_holder.hpp"
#include "vu4emu/core/table.hpp"
#include "vu4emu/screens/tests/screen_test_support.hpp"

namespace vu4emu {
namespace {

using platform::Screen;
using testing::expect_menu;
using testing::expect_screen;
using testing::repeat;
using testing::Vu4Run;

// --- title screen and menu bar ------------------------------------------------------------------

TEST(Vu4Shell, TitleScreenWaitsFiveSecondsThenTheMenuBarWaitsForAKey) {
  Vu4Run run("");
  run.run();
  ASSERT_TRUE(run.result.script_ended);
  EXPECT_EQ(run.machine.frontend.clock_ms(), 5000);
  ASSERT_EQ(run.waits().size(), 1U);
  expect_menu(run.waits()[0], 1);
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kHiddenCursor);
}

// A headless front end that also keeps the picture shown when each pause began.
struct PauseWatch final : platform::Frontend {
  explicit PauseWatch(std::string_view script) : inner(script) {}
  void show(const platform::ScreenView& v) override {
    inner.show(v);
    std::copy(v.cells, v.cells + platform::kPageBytes, last.cells.begin());
    last.cursor_column = v.cursor_column;
    last.cursor_row = v.cursor_row;
    last.cursor_visible = v.cursor_visible;
  }
  platform::KeyCode next_key() override { return inner.next_key(); }
  bool key_waiting() override { return inner.key_waiting(); }
  void tone(int hz) override { inner.tone(hz); }
  void sleep_ms(int ms) override {
    pauses.push_back({last, ms});
    inner.sleep_ms(ms);
  }
  int run_shell() override { return inner.run_shell(); }
  [[noreturn]] void end_program(int code) override { inner.end_program(code); }

  platform::Headless inner;
  Screen last;
  std::vector<std::pair<Screen, int>> pauses;
};

TEST(Vu4Shell, TitleScreenShowsTheTitleAndTheCreditLinesInTwoFrames) {
  const platform::ScratchDirectory directory;  // where the program keeps its lock
  PauseWatch frontend("<Right>");
  platform::Console console(frontend);
  frontend.inner.run(console, run_vu4emu);
  ASSERT_EQ(frontend.pauses.size(), 1U);
  const auto& [title, ms] = frontend.pauses[0];
  EXPECT_EQ(ms, 5000);
  // A row inside the inner frame with text from column (columns 4-76 inside).
  const auto inside = [](int column, std::string_view text) {
    std::string row =
        " ││" + std::string(static_cast<std::size_t>(column - 4), ' ') + std::string(text);
    const std::size_t shown =
        static_cast<std::size_t>(column - 1) + platform::utf8_to_cp866(text).size();
    return row + std::string(76 - shown, ' ') + "││";
  };
  const std::string blank = inside(4, "");
  expect_screen(title, {
                           "",
                           " ┌" + repeat("─", 75) + "┐",
                           " │┌" + repeat("─", 73) + "┐│",
                           blank,
                           blank,
                           blank,
                           blank,
                           inside(12, "ЕМУЛЯТОР БЛОКУ МIКРОПРОГРАМНОГО УПРАВЛIННЯ IМС К1804 ВУ4"),
                           blank,
                           blank,
                           blank,
                           blank,
                           blank,
                           blank,
                           blank,
                           blank,
                           blank,
                           inside(50, "Навчальний пакет, 2026"),
                           blank,
                           blank,
                           inside(27, "Курс \"Проектування мiкропрограмних ЕОМ\""),
                           " │└" + repeat("─", 73) + "┘│",
                           " └" + repeat("─", 75) + "┘",
                       });
  testing::expect_attribute(title, 0x07);
  EXPECT_FALSE(title.cursor_visible);
  // The key typed during the pause is read after it: the highlight moved to item 2.
  expect_menu(frontend.inner.screens_at_key_waits().back(), 2);
}

TEST(Vu4Shell, LeftOnItemOneHighlightsItemSevenAndRightOnSevenItemOne) {
  Vu4Run run("<Left><Right><Right><Left>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 5U);
  expect_menu(w[1], 7);
  expect_menu(w[2], 1);
  expect_menu(w[3], 2);
  expect_menu(w[4], 1);
}

TEST(Vu4Shell, KeysOtherThanEnterLeftAndRightAreIgnored) {
  Vu4Run run("<Esc><Up><Down><F1><F10>aQ <Tab><Backspace><PgDn><Home>");
  run.run();
  for (const Screen& s : run.waits()) expect_menu(s, 1);
}

TEST(Vu4Shell, EnterOnPrintDoesNothing) {
  Vu4Run run("<Left><Left><Enter><Enter>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 5U);
  EXPECT_EQ(w[3].cells, w[2].cells);
  EXPECT_EQ(w[4].cells, w[2].cells);
  expect_menu(w[4], 6);
}

TEST(Vu4Shell, ExitClearsTheScreenRestoresTheCursorAndEndsWithCodeOne) {
  Vu4Run run("<Left><Enter>");
  run.run();
  ASSERT_TRUE(run.result.exit_code.has_value());
  EXPECT_EQ(*run.result.exit_code, 1);
  expect_screen(run.screen(), {});
  testing::expect_attribute(run.screen(), 0x07);
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kNormalCursor);
  EXPECT_EQ(run.machine.console.window(), platform::TextWindow{});
}

// --- a second copy in the same folder ---------------------------------------------------------

constexpr const char* kLockFile = ".vu4emu.lock";

// The question of a copy started where another one runs: screen rows 9-13, the rest blank.
std::vector<std::string> open_anyway_screen() {
  std::vector<std::string> rows(8, "");
  for (const std::string& row : testing::question_rows("Програму вже вiдкрито в цьому каталозi",
                                                       "Продовжити - <Enter>, вихiд - <Esc>"))
    rows.push_back(row);
  return rows;
}
const std::vector<std::string> kOpenAnywayScreen = open_anyway_screen();

TEST(Vu4Shell, SecondCopyInTheFolderAsksAtStartAndEscEndsItCleanly) {
  Vu4Run run("<Right>a<F10><Esc>");
  const platform::FolderLock first = platform::FolderLock::take(kLockFile);
  run.run();
  EXPECT_EQ(run.result.exit_code, 1);
  // Asked before the title screen; keys other than Enter and Esc leave the question standing.
  ASSERT_EQ(run.waits().size(), 4U);
  for (const Screen& s : run.waits()) {
    expect_screen(s, kOpenAnywayScreen);
    testing::expect_attribute(s, 0x07);
    EXPECT_FALSE(s.cursor_visible);
  }
  EXPECT_EQ(run.machine.frontend.clock_ms(), 0);
  // Ended as "Вихiд" ends it; nothing was saved.
  expect_screen(run.screen(), {});
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kNormalCursor);
  EXPECT_FALSE(run.machine.directory.read("mpr.vu4"));
}

TEST(Vu4Shell, SecondCopyGoesOnWithEnterAsTheFirstWould) {
  Vu4Run run("<Enter>");
  const platform::FolderLock first = platform::FolderLock::take(kLockFile);
  run.run();
  ASSERT_TRUE(run.result.script_ended);
  ASSERT_EQ(run.waits().size(), 2U);
  expect_screen(run.waits()[0], kOpenAnywayScreen);
  EXPECT_EQ(run.machine.frontend.clock_ms(), 5000);
  expect_menu(run.waits()[1], 1);
}

TEST(Vu4Shell, CopyThatCrashedLeavesNoLockBehind) {
  Vu4Run run("<Esc>");
  platform::testing::LockHolder crashing(kLockFile);
  run.run();  // asked while the other copy runs
  expect_screen(run.waits().at(0), kOpenAnywayScreen);
  crashing.kill();
  run.run();  // not asked once it is gone
  ASSERT_EQ(run.waits().size(), 2U);
  expect_menu(run.waits()[1], 1);
}

TEST(Vu4Shell, FirstCopyIsNotAskedAndHoldsTheLockUntilItEnds) {
  bool seen_while_running = false;
  Vu4Run run("<Left><Enter>");
  run.machine.frontend.at_key_wait(
      1, [&] { seen_while_running = platform::FolderLock::take(kLockFile).other_copy_open(); });
  run.run();
  EXPECT_EQ(run.result.exit_code, 1);
  expect_menu(run.waits()[0], 1);
  EXPECT_TRUE(seen_while_running);
  EXPECT_FALSE(platform::FolderLock::take(kLockFile).other_copy_open());
}

// --- the help viewer --------------------------------------------------------------------------

// A help file of n numbered lines, CP866 with CR LF.
std::string help_file(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Рядок " + std::to_string(i) + " довiдки\r\n";
  return platform::utf8_to_cp866(text);
}

const std::vector<std::string> kHelpHeading = {
    "                       IНСТРУКЦIЯ КОРИСТУВАЧА",
    "Вихiд в меню - <Esc>, сторiнка вниз - <Pg/Down>, сторiнка догори - <Pg/Up>",
    std::string(80, '-'),
};

// The heading, then lines first … last of the file, then blanks.
std::vector<std::string> help_page(int first, int last) {
  std::vector<std::string> rows = kHelpHeading;
  for (int i = first; i <= last; ++i) rows.push_back("Рядок " + std::to_string(i) + " довiдки");
  return rows;
}

TEST(Vu4Help, MissingFileIsToldAndAnyKeyReturnsToTheMenu) {
  Vu4Run run("<Enter><F1>");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 3U);
  expect_screen(w[1], {
                          "",
                          "",
                          "         Файл HELP.VU4 в текучому каталозi не знадений...",
                          "         Натиснiть любу клавiшу для повернення в меню...",
                      });
  // F1 is one key: both of its codes are taken, and the menu waits again as it was.
  EXPECT_EQ(w[2].cells, w[0].cells);
}

TEST(Vu4Help, TwentyTwoLinesMakeOnePage) {
  Vu4Run run("<Enter><PgDn><PgUp><Esc>");
  run.machine.directory.write("help.vu4", help_file(22));
  run.run();
  const auto& w = run.waits();
  // A key wait for each key: the second code of an extended key is already there.
  ASSERT_EQ(w.size(), 5U);
  for (int i = 1; i <= 3; ++i) expect_screen(w[static_cast<std::size_t>(i)], help_page(1, 22));
  EXPECT_EQ(w[4].cells, w[0].cells);
}

TEST(Vu4Help, TwentyThreeLinesMakeTwoPagesTheSecondFilledWithBlankLines) {
  Vu4Run run("<Enter><PgUp><PgDn><PgDn><PgUp><F10>");
  run.machine.directory.write("help.vu4", help_file(23));
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 7U);
  expect_screen(w[2], help_page(1, 22));   // PgUp on page 1: nothing
  expect_screen(w[3], help_page(23, 23));  // PgDn: page 2
  expect_screen(w[4], help_page(23, 23));  // PgDn on page 2: nothing
  expect_screen(w[5], help_page(1, 22));   // PgUp: page 1
  EXPECT_EQ(w[6].cells, w[0].cells);       // F10 left the viewer
}

TEST(Vu4Help, FileLongerThanThreePagesShowsEveryLine) {
  Vu4Run run("<Enter><PgDn><PgDn><PgDn><PgDn><Esc>");
  run.machine.directory.write("help.vu4", help_file(70));
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 7U);
  expect_screen(w[2], help_page(23, 44));
  expect_screen(w[3], help_page(45, 66));
  expect_screen(w[4], help_page(67, 70));
  expect_screen(w[5], help_page(67, 70));
}

TEST(Vu4Help, EmptyFileShowsOneEmptyPageUntilEsc) {
  Vu4Run run("<Enter><PgDn><Enter>x<Esc>");
  run.machine.directory.write("help.vu4", "");
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 6U);
  for (int i = 1; i <= 4; ++i) expect_screen(w[static_cast<std::size_t>(i)], kHelpHeading);
  EXPECT_EQ(w[5].cells, w[0].cells);
}

// Key codes are taken one at a time: the letters Q, I and D are the second codes of PgDn, PgUp
// and F10.
TEST(Vu4Help, LettersWithTheCodesOfPgDnPgUpAndF10ActLikeThem) {
  Vu4Run run("<Enter>QID");
  run.machine.directory.write("help.vu4", help_file(30));
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 5U);
  expect_screen(w[2], help_page(23, 30));
  expect_screen(w[3], help_page(1, 22));
  EXPECT_EQ(w[4].cells, w[0].cells);
}

// A line keeps its first 80 characters, each on its own row; control bytes show as their
// pictures and nothing scrolls.
TEST(Vu4Help, LongLinesAndControlBytesStayOnTheirRows) {
  Vu4Run run("<Enter><Esc>");
  std::string file = std::string(100, 'a') + "\r\n" + "b\bc\ad\te\x1b" + "f\r\n";
  for (int i = 3; i <= 22; ++i) file += std::string(80, static_cast<char>('a' + i)) + "\n";
  run.machine.directory.write("help.vu4", file);
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 3U);
  std::vector<std::string> rows = kHelpHeading;
  rows.push_back(std::string(80, 'a'));
  rows.push_back("b◘c•d○e←f");
  for (int i = 3; i <= 22; ++i) rows.push_back(std::string(80, static_cast<char>('a' + i)));
  expect_screen(w[1], rows);
  EXPECT_TRUE(run.machine.frontend.tones().empty());
}

// A file of gigabytes shows the pages of what is read of it at once, and keys work: its line
// without a break is cut to 80 characters, and the text behind that line is past the end.
TEST(Vu4Help, AHugeFileShowsThePagesOfWhatIsRead) {
  Vu4Run run("<Enter><PgDn><Esc>");
  run.machine.directory.write_huge("help.vu4", help_file(1), platform::kHugeFileSize,
                                   "\r\n" + help_file(2));
  run.run();
  const auto& w = run.waits();
  ASSERT_EQ(w.size(), 4U);
  std::vector<std::string> rows = help_page(1, 1);
  rows.emplace_back("");  // the zero bytes of the long line show as blanks
  expect_screen(w[1], rows);
  expect_screen(w[2], rows);  // PgDn: the one page is the last
  EXPECT_EQ(w[3].cells, w[0].cells);
}

TEST(Vu4Help, DirectoryInPlaceOfTheFileIsAMissingFile) {
  Vu4Run run("<Enter><Esc>");
  std::filesystem::create_directory(run.machine.directory.path() / "help.vu4");
  run.run();
  EXPECT_EQ(testing::rtrim(run.waits()[1].line(3)),
            "         Файл HELP.VU4 в текучому каталозi не знадений...");
}

TEST(Vu4Help, FileNameInUpperCaseIsFound) {
  Vu4Run run("<Enter><Esc>");
  run.machine.directory.write("HELP.VU4", help_file(1));
  run.run();
  expect_screen(run.waits()[1], help_page(1, 1));
}

// --- the course's help file ---------------------------------------------------------------------

std::string shipped_help_file() {
  return platform::file_bytes(std::filesystem::path(__FILE__).parent_path() /
                              "../../../lab/help.vu4");
}

TEST(Vu4Help, ShippedHelpFileIsCp866WithCrLfLinesThatFitTheScreen) {
  const std::string bytes = shipped_help_file();
  ASSERT_FALSE(bytes.empty());
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "last line without CR LF";
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(lines.size() % 22, 0U);  // whole pages
  EXPECT_GT(lines.size(), 66U);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 78U) << platform::cp866_to_utf8(line);
    for (const char c : line) {
      const auto b = static_cast<unsigned char>(c);
      EXPECT_GE(b, 0x20) << platform::cp866_to_utf8(line);
      EXPECT_FALSE(b >= 0xF4 && b <= 0xF7) << "Ї, ї, Ў or ў in " << platform::cp866_to_utf8(line);
      EXPECT_FALSE(b == 0xD0 || b == 0xD1) << "UTF-8 in " << platform::cp866_to_utf8(line);
    }
  }
  // It explains every instruction, both file keys and both ways of running.
  for (const Mnemonic& m : kMnemonics)
    EXPECT_NE(bytes.find(std::string(m.inst) + " " + std::string(m.mnem)), std::string::npos)
        << m.mnem;
  for (std::string_view word : {"F2", "F3", "mpr.vu4", "Лiчба", "Крок", "Увiд", "Редаг"})
    EXPECT_NE(bytes.find(platform::utf8_to_cp866(word)), std::string::npos) << word;
}

TEST(Vu4Help, ShippedHelpFileShowsItsFourPages) {
  Vu4Run run("<Enter><PgDn><PgDn><PgDn><Esc>");
  run.machine.directory.write("help.vu4", shipped_help_file());
  run.run();
  for (int page = 1; page <= 4; ++page) {
    const Screen& s = run.after("<Enter>" + repeat("<PgDn>", page - 1));
    EXPECT_EQ(testing::rtrim(s.line(1)), "                       IНСТРУКЦIЯ КОРИСТУВАЧА");
    EXPECT_EQ(testing::rtrim(s.line(25)),
              std::string(62, ' ') + "сторiнка " + std::to_string(page));
  }
}

}  // namespace
}  // namespace vu4emu
