// The shell of skival: start-up, the menu bar, the quit rules and help, run headless.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/cp866.hpp"
#include "platform/file_bytes.hpp"
#include "skival/screens/tests/screen_test_support.hpp"

namespace skival {
namespace {

using testing::Script;
using testing::SkivalRun;
using testing::text_from;

// The script is empty, without the Enter that Script puts first, so the run stops while the title
// window is still open. The menu bar and the bottom line must already be drawn around it.
TEST(SkivalShell, StartsWithTheTitleWindow) {
  SkivalRun run("");
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(s.text(30, 10, 12), "ПП  \"SKIVAL\"");
  EXPECT_EQ(s.attribute(30, 10), 0x70);  // black on light grey
  EXPECT_EQ(s.text(25, 25, 34), "    ГЛАВНОЕ МЕНЮ  Quit->выход     ");
  for (const auto& [column, name] : {std::pair{5, "InputT"},
                                     {15, "InputD"},
                                     {25, "ListT"},
                                     {34, "ListD"},
                                     {43, "Run"},
                                     {50, "Print"},
                                     {59, "Help"},
                                     {67, "QuiT"}})
    EXPECT_EQ(s.text(column, 1, static_cast<int>(std::string(name).size())), name);
}

// On a PC, PgDn and Alt+F10 arrive as a zero and then scan code 81 or 113, the same numbers as the
// letters Q and q. Code that compares the second byte alone would take them for a quit. The run
// must therefore use up its script and leave exit_code empty, both at the menu and at a yes/no
// question.
TEST(SkivalShell, ScanCodesNeverEndTheProgram) {
  SkivalRun menu(Script().keys("<PgDn><AltF10><Left><Right>"));
  menu.run();
  EXPECT_TRUE(menu.result.script_ended);
  EXPECT_FALSE(menu.result.exit_code.has_value());

  SkivalRun question(Script().choose(kInputT).line("4").keys("<PgDn><AltF10>"));
  question.run();
  EXPECT_TRUE(question.result.script_ended);

  // A scan code must not swallow the key after it either: the typed q still quits.
  SkivalRun typed(Script().keys("<PgDn>q"));
  typed.run();
  ASSERT_TRUE(typed.result.exit_code.has_value());
  EXPECT_EQ(*typed.result.exit_code, 0);
}

// Quitting is tried from five places: the QuiT entry, the bar, the vertex count line, a half-typed
// matrix row and a yes/no question.
TEST(SkivalShell, QuitEndsTheProgramInTextMode) {
  for (const Script& script :
       {Script().choose(kQuit), Script().keys("Q"), Script().choose(kInputT).line("1Q"),
        Script().parameters("2", "", "( 2 )").choose(kInputD).line("1 q"),
        Script().choose(kInputT).line("2").keys("q")}) {
    SkivalRun run(script);
    run.run();
    ASSERT_TRUE(run.result.exit_code.has_value()) << script.text();
    EXPECT_EQ(*run.result.exit_code, 0);
    // Row 1 held the menu bar, so 80 blanks there show that it was wiped on the way out.
    EXPECT_EQ(run.screen().line(1), std::string(80, ' ')) << script.text();
    EXPECT_TRUE(run.screen().cursor_visible);
  }
}

TEST(SkivalShell, HelpWithoutItsFileSaysSo) {
  SkivalRun run(Script().choose(kHelp));
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(s.text(3, 3, 25), "файл SKIVAL.HLP не найден");
  EXPECT_EQ(s.text(25, 25, 34), " Справочник ПП \"SKIVAL\"           ");
}

std::string lab_help_file() {
  return platform::file_bytes(std::string(SKIVAL_LAB_DIR) + "/skival.hlp");
}

TEST(SkivalShell, TheCourseHelpFileFitsTheViewer) {
  const std::string text = lab_help_file();
  ASSERT_FALSE(text.empty());
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", start);
    // This has to stop the test: with npos, start would wrap round to 1 and the loop would go over
    // the text again.
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    const std::string line = text.substr(start, end - start);
    // The size is in bytes, which equals columns only for a one-byte code page such as CP866; in
    // UTF-8 each Cyrillic letter would count twice.
    EXPECT_LE(line.size(), 78u) << "line " << lines + 1 << " is wider than the window";
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << "line " << lines + 1;
    start = end + 2;
  }
  EXPECT_GT(lines, 19u);

  SkivalRun run(Script().choose(kHelp));
  // The file goes into the scratch directory before run(), which plays the whole script at once.
  run.machine.directory.write("skival.hlp", text);
  const platform::Screen s = run.run().screen();
  EXPECT_EQ(text_from(s, 2, 3), "                 РАЗРЕЗАНИЕ ГРАФА НА КУСКИ (ПП \"SKIVAL\")");
  EXPECT_EQ(s.text(4, 23, 33), " \"ВВОД\" : ПРОДОЛЖЕНИЕ   F10: МЕНЮ");
}

// Random sessions of digits, separators, answers, "@", Enter, cursor keys and now and then a Q:
// every one ends by running out of keys or with exit code 0, never by a crash or a hang (the
// sanitizers watch every store).
TEST(SkivalShell, RandomKeysNeverCrashOrHang) {
  const std::vector<std::string> keys = {
      "1",      "2",      "3",        "9",       "0",           " ",       ",",
      ";",      "(",      ")",        "y",       "n",           "Y",       "N",
      "@",      "x",      "-",        "<Enter>", "<Enter>",     "<Enter>", "<Right>",
      "<Left>", "<PgDn>", "<AltF10>", "<F10>",   "<Backspace>", "D",       "q"};
  // The fixed seed and plain remainders give the same sessions with every standard library, so a
  // failing script can be repeated.
  std::mt19937 random(866);
  for (int session = 0; session < 150; ++session) {
    std::string script = "<Enter>";
    for (int k = 0; k < 400; ++k) {
      std::size_t i = random() % keys.size();
      // A drawn q is kept once in 20 times and otherwise becomes "1". With 28 entries that is one
      // q in about 560 keys, so roughly half of the 400-key sessions contain none.
      if (keys[i] == "q" && random() % 20 != 0) i = 0;  // quit rarely, to get deep
      script += keys[i];
    }
    SkivalRun run(script);
    run.machine.directory.write("skival.hlp", lab_help_file());
    run.run();
    EXPECT_TRUE(run.result.script_ended || run.result.exit_code == 0) << script;
  }
}

}  // namespace
}  // namespace skival
