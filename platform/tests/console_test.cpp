/*
 * Drives the console, line input, printer and file code and checks the screens, bytes and error
 * numbers they leave. Console tests run on a HeadlessMachine, where scripted keys, a virtual clock
 * and a list of tones take the place of a terminal. A Screen is a picture of one moment and is
 * fetched again after more output; its coordinates count from 1 over the whole screen, while the
 * console's cursor counts from 1 inside the window. File and printer tests first make a
 * ScratchDirectory and then use bare relative names, which resolve inside it, so it has to be
 * declared before anything that opens a file.
 */
#include "platform/console.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/headless.hpp"

namespace platform {
namespace {

using namespace std::string_literals;

class ConsoleTest : public ::testing::Test {
 protected:
  HeadlessMachine m;
  // Refers into m, so m has to stay declared above it: members are initialised in the order of
  // their declaration.
  Console& c = m.console;
  Screen screen() const { return m.screen(); }
};

TEST_F(ConsoleTest, StartsBlankLightGreyOnBlackWithNormalCursor) {
  const Screen s = screen();
  EXPECT_EQ(s.line(1), std::string(80, ' '));
  EXPECT_EQ(s.attribute(80, 25), 0x07);
  EXPECT_EQ(c.cursor_shape(), kNormalCursor);
  EXPECT_EQ(c.window(), TextWindow{});
}

TEST_F(ConsoleTest, OutputWrapsAtWindowRightEdgeAndScrollsAtBottom) {
  // Columns 10-14 and rows 5-6 make a window of 5 by 2. Eight letters fill its first row and three
  // cells of the second, so the cursor stands at column 4, row 2 of the window.
  c.set_window(10, 5, 14, 6);
  c.write("abcdefgh");
  Screen s = screen();
  EXPECT_EQ(s.text(10, 5, 5), "abcde");
  EXPECT_EQ(s.text(10, 6, 5), "fgh  ");
  EXPECT_EQ(c.cursor_column(), 4);
  EXPECT_EQ(c.cursor_row(), 2);
  c.write("ij");  // fills the window's last cell: the window scrolls at once
  s = screen();
  EXPECT_EQ(s.text(10, 5, 5), "fghij");
  EXPECT_EQ(s.text(10, 6, 5), "     ");
  EXPECT_EQ(c.cursor_column(), 1);
  EXPECT_EQ(c.cursor_row(), 2);
  EXPECT_EQ(s.text(9, 5, 1), " ");  // nothing outside the window moved
  EXPECT_EQ(s.text(15, 5, 1), " ");
}

TEST_F(ConsoleTest, ControlCharactersActAsOnDos) {
  // CR goes back to column 1 and X replaces the a. LF moves down without changing the column, so Y
  // lands in column 2 of row 2; the backspace steps back onto it and Z replaces it, leaving the
  // cursor in column 3.
  c.write("abc\rX\nY\bZ\x07");
  const Screen s = screen();
  EXPECT_EQ(s.text(1, 1, 3), "Xbc");
  EXPECT_EQ(s.text(1, 2, 3), " Z ");
  ASSERT_EQ(m.frontend.tones().size(), 2u);  // the bell sounded and stopped
  EXPECT_GT(m.frontend.tones()[0], 0);
  EXPECT_EQ(m.frontend.tones()[1], 0);
  EXPECT_EQ(c.cursor_column(), 3);
}

// A BEL starts a beep of 100 ms and the program goes on; BELs while it sounds join it. A help
// page full of BELs (18 lines of 80) takes no time and sounds once.
TEST_F(ConsoleTest, BellsDoNotHoldTheProgramAndJoinTheBeepThatSounds) {
  c.write(std::string(18 * 80, '\a'));
  EXPECT_EQ(m.frontend.clock_ms(), 0);
  // The list holds pitches in the order they were set, 0 for silence. The closing 0 is there while
  // the clock still stands at 0, so the list counts beeps and does not tell when one ends.
  EXPECT_EQ(m.frontend.tones(), (std::vector<int>{800, 0}));
  c.delay(99);
  c.write("\a");
  EXPECT_EQ(m.frontend.tones(), (std::vector<int>{800, 0})) << "still sounding: joined";
  // The clock reaches 100 and the first beep is over, so the next BEL starts a new one and the
  // second BEL joins that.
  c.delay(1);
  c.write("\a\a");
  EXPECT_EQ(m.frontend.tones(), (std::vector<int>{800, 0, 800, 0}));
  EXPECT_EQ(m.frontend.clock_ms(), 100);
}

TEST_F(ConsoleTest, InsertAndDeleteLineStayInsideTheWindow) {
  // Each row is filled with its own digit, nine wide. The window covers columns 2-6, so column 1
  // and columns 7-9 show whether anything outside it moved.
  for (int r = 1; r <= 5; ++r) {
    c.move_cursor(1, r);
    c.write(std::string(9, static_cast<char>('0' + r)));
  }
  c.set_window(2, 2, 6, 4);
  c.move_cursor(1, 2);
  // Row 2 of the window is row 3 of the screen: its 3s move down to row 4, the 4s that were there
  // fall off the window's bottom, and row 3 is blank inside the window.
  c.insert_line();
  Screen s = screen();
  EXPECT_EQ(s.line(2).substr(0, 9), "222222222");
  EXPECT_EQ(s.line(3).substr(0, 9), "3     333");
  EXPECT_EQ(s.line(4).substr(0, 9), "433333444");
  EXPECT_EQ(s.line(5).substr(0, 9), "555555555");
  c.move_cursor(1, 1);
  // Takes out screen row 2: the blank row moves up into it, the 3s return to row 3, and a new
  // blank row enters at the window's bottom, row 4.
  c.delete_line();
  s = screen();
  EXPECT_EQ(s.line(2).substr(0, 9), "2     222");
  EXPECT_EQ(s.line(3).substr(0, 9), "333333333");
  EXPECT_EQ(s.line(4).substr(0, 9), "4     444");
  EXPECT_EQ(s.line(5).substr(0, 9), "555555555");
}

TEST_F(ConsoleTest, ClearFillsWindowInCurrentAttributeAndHomesCursor) {
  c.write("outside");
  c.set_window(3, 3, 5, 4);
  // Background 1 goes into the high half of the attribute beside foreground 7, giving 0x17. Column
  // 6, just right of the window, has to keep 0x07.
  c.set_background(1);
  c.move_cursor(2, 2);
  c.clear_window();
  const Screen s = screen();
  EXPECT_EQ(s.attribute(3, 3), 0x17);
  EXPECT_EQ(s.attribute(5, 4), 0x17);
  EXPECT_EQ(s.attribute(6, 4), 0x07);
  EXPECT_EQ(s.text(1, 1, 7), "outside");
  EXPECT_EQ(s.cursor_column, 3);
  EXPECT_EQ(s.cursor_row, 3);
}

TEST_F(ConsoleTest, CursorMovesOutsideTheWindowAreIgnored) {
  // A window of 11 columns by 3 rows, so column 12 and row 4 are the first positions past its
  // edges, and 0 the first before them.
  c.set_window(10, 10, 20, 12);
  c.move_cursor(3, 2);
  for (auto [col, row] : {std::pair{0, 1}, {12, 1}, {1, 0}, {1, 4}, {-5, 2}}) {
    c.move_cursor(col, row);
    EXPECT_EQ(c.cursor_column(), 3) << col << "," << row;
    EXPECT_EQ(c.cursor_row(), 2) << col << "," << row;
  }
}

TEST_F(ConsoleTest, ImpossibleWindowsAreIgnored) {
  c.set_window(5, 5, 10, 10);
  // Each window breaks one rule: left below 1, top below 1, right past 80, bottom past 25, left
  // beyond right, top beyond bottom.
  for (auto w : {TextWindow{0, 1, 10, 10}, TextWindow{1, 0, 10, 10}, TextWindow{1, 1, 81, 10},
                 TextWindow{1, 1, 10, 26}, TextWindow{11, 1, 10, 10}, TextWindow{1, 11, 10, 10}}) {
    c.set_window(w);
    EXPECT_EQ(c.window(), (TextWindow{5, 5, 10, 10}));
  }
  c.set_window(1, 25, 80, 25);  // one row is a window
  EXPECT_EQ(c.window(), (TextWindow{1, 25, 80, 25}));
}

// A foreground above 15 sets the blink bit: 31 gives colour 15 and 0x80, and with background 4
// that makes 0xCF. A background keeps its low three bits, so 9 acts as 1 and 15 as 7. Setting the
// background must leave the blink bit alone.
TEST_F(ConsoleTest, AttributeOperations) {
  struct Case {
    int fg, bg;
    Byte attribute;
  } cases[] = {{128, 15, 0xF0}, {7, 9, 0x17}, {14, 0, 0x0E}, {31, 4, 0xCF}, {0, 7, 0x70}};
  for (const Case& k : cases) {
    // Starts each case from the same attribute, so that a blink bit set by the case before cannot
    // carry over.
    c.set_attribute(0x07);
    c.set_foreground(k.fg);
    c.set_background(k.bg);
    EXPECT_EQ(c.attribute(), k.attribute) << k.fg << "/" << k.bg;
  }
}

TEST_F(ConsoleTest, BiosCursorOutsideTheWindowWritesThereAndWrapsAtTheWindowEdge) {
  // The window stops at row 24. set_cursor_position counts from 0 over the whole screen, so it can
  // reach row 25, which move_cursor would refuse.
  c.set_window(1, 1, 80, 24);
  c.set_cursor_position(0, 24, 76);  // row 25, column 77: below the window
  c.write("abcdef");
  const Screen s = screen();
  EXPECT_EQ(s.text(77, 25, 4), "abcd");
  // After the window's right edge the text continues on the window's bottom row, which scrolled.
  EXPECT_EQ(s.text(1, 24, 2), "ef");
}

TEST_F(ConsoleTest, WriteCharAtCursorKeepsAttributeAndCursor) {
  c.set_attribute(0x1E);
  c.write("x");
  // Writing the x moved the cursor on to column 2; this puts it back over the x, and replacing the
  // character must not move it again.
  c.set_cursor_position(0, 0, 0);
  c.write_char_at_cursor(0, 'Q');
  const Screen s = screen();
  EXPECT_EQ(s.text(1, 1, 1), "Q");
  EXPECT_EQ(s.attribute(1, 1), 0x1E);
  EXPECT_EQ(s.cursor_column, 1);
}

TEST_F(ConsoleTest, ExtendedKeysArriveAsZeroThenScanCode) {
  m.frontend.type("a<F1><Enter>");
  EXPECT_EQ(c.read_key(), 'a');
  EXPECT_EQ(c.read_key(), 0);
  // Between the 0 and the scan code half a key is still waiting. A program that asks before its
  // second read must be told so, or it would miss the scan code.
  EXPECT_TRUE(c.key_pressed());
  EXPECT_EQ(c.read_key(), key::kF1);
  EXPECT_EQ(c.read_key(), key::kEnter);
  EXPECT_FALSE(c.key_pressed());
}

// A program that loops until this bit changes would never go on if two reads gave the same value.
TEST_F(ConsoleTest, DisplayStatusBitZeroAlternates) {
  const Byte a = c.read_display_status() & 1;
  const Byte b = c.read_display_status() & 1;
  EXPECT_NE(a, b);
}

// Backspace on an empty line does nothing, so the x still lands in column 5. Characters past the
// limit are neither kept nor echoed, but Enter still ends the line. F1, Left and Esc leave no
// trace in the line or on the screen.
TEST(LineInput, EditsEchoesAndEndsTheLine) {
  struct Case {
    std::string script;
    std::size_t limit;
    std::string line, echo;
  } cases[] = {
      {"abc<Enter>", 255, "abc", "abc"},
      {"ab<Backspace>c<Enter>", 255, "ac", "ac"},
      {"<Backspace><Backspace>x<Enter>", 255, "x", "x"},
      {"abcdef<Enter>", 3, "abc", "abc"},
      {"a<F1><Left>b<Esc><Enter>", 255, "ab", "ab"},
      {"Иван<Enter>", 255, "\x88\xa2\xa0\xad", "Иван"},
      {"<Enter>", 255, "", ""},
  };
  for (const Case& k : cases) {
    HeadlessMachine m(k.script);
    m.console.move_cursor(5, 3);
    std::string got;
    m.run([&](Console& con) { got = con.read_line(k.limit); });
    EXPECT_EQ(got, k.line) << k.script;
    const Screen s = m.screen();
    // The padding is counted from the CP866 line, which has one byte per character. The UTF-8 echo
    // of Иван takes 8 bytes, and 6 - 8 would wrap round to a huge unsigned count.
    EXPECT_EQ(s.text(5, 3, 6), k.echo + std::string(6 - k.line.size(), ' ')) << k.script;
    EXPECT_EQ(s.cursor_column, 1) << k.script;  // Enter echoes a line end
    EXPECT_EQ(s.cursor_row, 4) << k.script;
  }
}

TEST(LineInput, BackspaceAfterAWrapErasesTheEndOfTheRowAbove) {
  // A window of columns 3-6: "abc" from column 4 fills row 2, and the line wraps to row 3.
  HeadlessMachine m("abc<Backspace>xy<Enter>");
  m.console.set_window(3, 2, 6, 5);
  m.console.move_cursor(2, 1);
  std::string got;
  m.run([&](Console& con) { got = con.read_line(); });
  EXPECT_EQ(got, "abxy");
  const Screen s = m.screen();
  // Backspace goes from the start of row 3 back to column 6 of row 2 and erases the c there; x
  // takes that cell and y wraps to row 3.
  EXPECT_EQ(s.text(3, 2, 4), " abx");
  EXPECT_EQ(s.text(3, 3, 4), "y   ");
  EXPECT_EQ(s.cursor_row, 4);
}

TEST(LineInput, EnterOnTheWindowsLastRowScrollsIt) {
  HeadlessMachine m("top<Enter>");
  m.console.set_window(1, 1, 80, 2);
  m.console.write("first");
  m.console.move_cursor(1, 2);
  m.run([](Console& con) { con.read_line(); });
  const Screen s = m.screen();
  // Enter on the bottom row scrolls "first" out of the window and moves the typed "top" up to row
  // 1, while the cursor stays on row 2.
  EXPECT_EQ(s.text(1, 1, 3), "top");
  EXPECT_EQ(s.cursor_row, 2);
}

TEST(Headless, ScriptRunningOutEndsTheRunCleanly) {
  HeadlessMachine m("x");
  int keys = 0;
  const RunResult r = m.run([&](Console& con) {
    // Endless on purpose: the second read_key finds the script empty and does not return, and that
    // alone ends the run, with keys still at 1.
    for (;;) {
      con.read_key();
      ++keys;
    }
  });
  EXPECT_TRUE(r.script_ended);
  EXPECT_FALSE(r.exit_code);
  EXPECT_EQ(keys, 1);
  // A screen is kept for each wait for a key: the one that x answered and the one that found
  // nothing left.
  EXPECT_EQ(m.frontend.screens_at_key_waits().size(), 2u);
}

TEST(Headless, ExitCodeIsReported) {
  HeadlessMachine m;
  const RunResult r = m.run([](Console& con) { con.exit(3); });
  EXPECT_EQ(r.exit_code, 3);
}

TEST(Headless, DelaysUseTheVirtualClock) {
  HeadlessMachine m;
  m.console.delay(5000);
  EXPECT_EQ(m.frontend.clock_ms(), 5000);
}

TEST(Headless, ParsesEveryNamedKey) {
  // A named key such as F1 becomes 0 and a scan code, a character becomes its CP866 code and 0. A
  // bare < opens a name, so the character itself is written <lt>.
  const auto keys = parse_keys(
      "<F1><F10><AltF10><Up><Down><Left><Right><Home><End><PgUp><PgDn>"
      "<Enter><Esc><Backspace><Tab><lt>я");
  const std::vector<KeyCode> expected = {{0, 59}, {0, 68}, {0, 113}, {0, 72},  {0, 80},  {0, 75},
                                         {0, 77}, {0, 71}, {0, 79},  {0, 73},  {0, 81},  {13, 0},
                                         {27, 0}, {8, 0},  {9, 0},   {'<', 0}, {0xEF, 0}};
  EXPECT_EQ(keys, expected);
  // The letters at both ends of each keyboard row, where scan codes run on without a gap (Q-P
  // 16-25, A-L 30-38, Z-M 44-50), and X from inside the last row.
  EXPECT_EQ(parse_keys("<AltQ><AltP><AltA><AltL><AltZ><AltM><AltX>"),
            (std::vector<KeyCode>{{0, 16}, {0, 25}, {0, 30}, {0, 38}, {0, 44}, {0, 50}, {0, 45}}));
  EXPECT_THROW(parse_keys("<F11>"), std::invalid_argument);
  // Names are case-sensitive: the letter after Alt has to be a capital.
  EXPECT_THROW(parse_keys("<Alta>"), std::invalid_argument);
}

TEST(Headless, ChildShellReturnsToTheSameScreen) {
  HeadlessMachine m;
  m.console.write("before");
  const Screen before = m.screen();
  m.frontend.shell = [&] { return 0; };
  EXPECT_EQ(m.console.run_shell(), 0);
  EXPECT_EQ(m.frontend.shells_run(), 1);
  EXPECT_EQ(m.screen().cells, before.cells);
}

TEST(Cp866, EveryByteRoundTrips) {
  // The loop counts in an int, since a Byte would wrap from 255 to 0 and never reach 256. Control
  // bytes are included, so the mapping has to be one to one over the whole range.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<Byte>(b);
    EXPECT_EQ(unicode_to_cp866(cp866_to_unicode(byte)), byte) << b;
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_cp866(cp866_to_utf8(text)), text) << b;
  }
  EXPECT_EQ(" Выход "_cp866, "\x20\x82\xeb\xe5\xae\xa4\x20"s);
  EXPECT_EQ("╔═╗║╚╝┌─┐│└┘"_cp866, "\xc9\xcd\xbb\xba\xc8\xbc\xda\xc4\xbf\xb3\xc0\xd9"s);
  // The glyph is what a cell shows, so byte 0 looks like a space here, though as text it has to
  // come back as byte 0.
  EXPECT_EQ(cp866_glyph(0), U' ');
  EXPECT_EQ(cp866_glyph(0x80), U'А');
  // The euro sign takes three bytes in UTF-8 but gives a single question mark: the replacement is
  // per character.
  EXPECT_EQ(utf8_to_cp866("€"), "?");
}

TEST(Printer, AppendsBytesUnchangedToTheFile) {
  ScratchDirectory dir;
  dir.write(kPrinterFile, "old\r\n");
  {
    Printer p;
    EXPECT_EQ(p.write_line("\xc9\xcd strip"), 0);
    // The s suffix keeps both bytes; as a plain C string the literal would end at its leading
    // zero.
    EXPECT_EQ(p.write("\x00\xff"s), 0);
  }
  EXPECT_EQ(dir.read(kPrinterFile), "old\r\n\xc9\xcd strip\r\n\x00\xff"s);
}

TEST(Printer, FailureIsAnErrorNumber) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / kPrinterFile);  // cannot be opened as a file
  Printer p;
  EXPECT_NE(p.write("x"), 0);
}

// A student moves the printout away (to print it) or deletes it between two printouts: the next
// one lands in a new "lpt1.prn", never in the moved file.
TEST(Printout, EachPrintoutOpensTheFileOfThatNameAsItIsThen) {
  ScratchDirectory dir;
  Printer printer;
  {
    Printout printout(printer);
    EXPECT_EQ(printout.write_line("first"), 0);
    // Inside one printout the file stays the same even when it is moved meanwhile.
    std::filesystem::rename(dir.path() / kPrinterFile, dir.path() / "sent.prn");
    EXPECT_EQ(printout.write("end"), 0);
  }
  {
    // The name is free after the rename, so opening it again makes a new file; sent.prn gets
    // nothing more.
    Printout printout(printer);
    EXPECT_EQ(printout.write_line("second"), 0);
  }
  EXPECT_EQ(dir.read("sent.prn"), "first\r\nend");
  EXPECT_EQ(dir.read(kPrinterFile), "second\r\n");
  std::filesystem::remove(dir.path() / kPrinterFile);
  EXPECT_EQ(printer.write_line("third"), 0);  // a write of its own is a printout too
  {
    // Nothing moved the file since "third", so this printout opens the same one and appends to it.
    Printout printout(printer);
    EXPECT_EQ(printout.write("fourth"), 0);
  }
  EXPECT_EQ(dir.read(kPrinterFile), "third\r\nfourth");
  EXPECT_EQ(dir.read("sent.prn"), "first\r\nend");
}

TEST(Printout, AFailedOpenFailsEveryWriteOfThatPrintoutOnly) {
  ScratchDirectory dir;
  Printer printer;
  std::filesystem::create_directory(dir.path() / kPrinterFile);
  {
    Printout printout(printer);
    EXPECT_EQ(printout.write("a"), EISDIR);
    std::filesystem::remove(dir.path() / kPrinterFile);
    // The obstacle is gone by now, but the printout keeps the error of its failed open and does
    // not try again halfway through.
    EXPECT_EQ(printout.write_line("b"), EISDIR);
    // A Printout begun inside another on the same printer belongs to the outer one, and so gets
    // its error too. The file is opened afresh once the outer one has ended.
    Printout nested(printer);
    EXPECT_EQ(nested.write("c"), EISDIR);
  }
  Printout printout(printer);
  EXPECT_EQ(printout.write("d"), 0);
  // This printout is still in scope when the file is read below, so the bytes have to be out once
  // end() returns.
  EXPECT_EQ(printout.end(), 0);
  EXPECT_EQ(dir.read(kPrinterFile), "d");
}

// A pipe under the printer's name: with nobody reading it the printout fails at once (no wait
// for ever); with a reader (a print spooler) the bytes reach it.
TEST(Printout, APipeWorksWithAReaderAndFailsAtOnceWithout) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo(kPrinterFile, 0600), 0);
  Printer printer;
  {
    Printout printout(printer);
    // ENXIO is what a non-blocking open for writing gives on a pipe without a reader; a blocking
    // open would wait here.
    EXPECT_EQ(printout.write_line("lost"), ENXIO);
  }
  // O_NONBLOCK lets the reading end open before there is a writer.
  const int reader = ::open(kPrinterFile, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    Printout printout(printer);
    EXPECT_EQ(printout.write_line("spooled"), 0);
  }
  char bytes[32] = {};
  // Seven letters and the CR LF that write_line adds make 9. The array starts out as zeros, so the
  // text read into it is terminated.
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 9);
  EXPECT_EQ(std::string(bytes), "spooled\r\n");
  close(reader);
}

// A spooler that keeps the pipe open but stops reading: once the pipe is full the printout waits
// for the stall limit, then fails; the program is not held.
TEST(Printout, APipeThatIsNoLongerReadFailsAfterTheStallLimit) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo(kPrinterFile, 0600), 0);
  const int reader = ::open(kPrinterFile, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Printer printer(20);
  {
    Printout printout(printer);
    const std::string page(4096, 'x');
    int error = 0;
    // Up to 1000 pages of 4096 bytes, about 4 MB, far more than a pipe holds by default. The bound
    // also ends the loop, and fails the test, if no write ever reports an error.
    for (int i = 0; i < 1000 && error == 0; ++i) error = printout.write(page);
    EXPECT_EQ(error, EAGAIN);
  }
  close(reader);
}

TEST(Printout, ACharacterDeviceLinkedAsThePrinterWorks) {
  ScratchDirectory dir;
  std::filesystem::create_symlink("/dev/null", dir.path() / kPrinterFile);
  Printer printer;
  Printout printout(printer);
  EXPECT_EQ(printout.write_line("to the port"), 0);
  // The printout has to write through the link; putting a regular file in its place would cut the
  // device off.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / kPrinterFile));
}

TEST(Files, OpensACaseInsensitiveMatchWhenTheExactNameIsAbsent) {
  ScratchDirectory dir;
  dir.write("K1804VS1.HLP", "upper\r\n");
  auto f = TextFile::open("k1804vs1.hlp", 1024);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->read_line(80), "upper");
  // Both spellings now exist side by side, and the exact one has to win over the match that
  // ignores case. This needs a file system that tells case apart.
  dir.write("k1804vs1.hlp", "lower\n");
  f = TextFile::open("k1804vs1.hlp", 1024);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->read_line(80), "lower");
  EXPECT_FALSE(TextFile::open("absent.txt", 1024));
}

TEST(Files, OnlyARegularFileOpens) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / "dir.hlp");
  ASSERT_EQ(mkfifo((dir.path() / "fifo.hlp").c_str(), 0600), 0);  // would block a plain open
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.hlp");
  for (const char* name : {"dir.hlp", "fifo.hlp", "zero.hlp", "absent.hlp"})
    EXPECT_FALSE(TextFile::open(name, 1024)) << name;
  dir.write("real.hlp", "x");
  // Links as such are not refused: what counts is the file at the end, regular here and a device
  // for zero.hlp.
  std::filesystem::create_symlink("real.hlp", dir.path() / "link.hlp");
  EXPECT_TRUE(TextFile::open("link.hlp", 1024));
}

TEST(Files, ReadsLinesOfEveryEnding) {
  ScratchDirectory dir;
  dir.write("t.txt", "one\r\ntwo\nthree-is-long\r\n\r\nlast");
  auto f = TextFile::open("t.txt", 1024);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->read_line(80), "one");
  EXPECT_EQ(f->read_line(80), "two");
  // The limit cuts the line at five characters and the rest of it is skipped, so the next read
  // gives the empty line and not "-is-long".
  EXPECT_EQ(f->read_line(5), "three");
  EXPECT_EQ(f->read_line(80), "");
  EXPECT_EQ(f->read_line(80), "last");
  EXPECT_TRUE(f->at_end());
  // An empty line is an empty string, as above; nullopt is kept for the end of the file.
  EXPECT_EQ(f->read_line(80), std::nullopt);
}

// The file ends at the budget for the reader, inside a line or between lines.
TEST(Files, ReadingEndsAtTheBudget) {
  struct Case {
    std::size_t budget;
    std::vector<std::string> lines;
    bool cut_short;
  };
  ScratchDirectory dir;
  dir.write("t.txt", "one\r\ntwo\r\n");
  // The file has 10 bytes. A budget of 4 ends between CR and LF, and the CR still does not show in
  // the line; 5 ends after the first line and adds no empty one; 7 gives the started line "tw". A
  // budget of exactly 10 reads everything, so nothing counts as cut short.
  for (const Case& c : std::vector<Case>{{0, {}, true},
                                         {4, {"one"}, true},
                                         {5, {"one"}, true},
                                         {7, {"one", "tw"}, true},
                                         {10, {"one", "two"}, false},
                                         {11, {"one", "two"}, false}}) {
    auto f = TextFile::open("t.txt", c.budget);
    ASSERT_TRUE(f);
    std::vector<std::string> lines;
    while (const std::optional<std::string> line = f->read_line(80)) lines.push_back(*line);
    EXPECT_EQ(lines, c.lines) << c.budget;
    EXPECT_TRUE(f->at_end()) << c.budget;
    EXPECT_EQ(f->get(), EOF) << c.budget;
    EXPECT_EQ(f->cut_short(), c.cut_short) << c.budget;
  }
}

// A line of gigabytes is not skipped to its end: what follows it is past the budget.
TEST(Files, AHugeLineEndsAtTheBudget) {
  ScratchDirectory dir;
  // The shift is done in uintmax_t, because 3 << 30 does not fit a 32-bit int.
  dir.write_huge("huge.txt", "first\r\n", std::uintmax_t{3} << 30, "\r\nafter\r\n");
  auto f = TextFile::open("huge.txt", 1000);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->read_line(80), "first");
  EXPECT_EQ(f->read_line(80), std::string(80, '\0'));
  // Skipping the rest of the zeros uses up the 1000 bytes, so "after" is never reached.
  EXPECT_EQ(f->read_line(80), std::nullopt);
  EXPECT_TRUE(f->cut_short());

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "abc\ndef\n", 8), 8);
  // With the writing end still open, a read past the 8 bytes would wait for more instead of
  // meeting the end.
  close(ends[1]);
  // The budget holds for a pipe too: "abc" and its line end take 4 of the 6 bytes, leaving "de".
  auto piped = TextFile::adopt(ends[0], 6);
  ASSERT_TRUE(piped);
  EXPECT_EQ(piped->read_line(80), "abc");
  EXPECT_EQ(piped->read_line(80), "de");
  EXPECT_EQ(piped->read_line(80), std::nullopt);
}

TEST(Files, AtomicSaveReplacesTheFileAndLeavesNoTemporary) {
  ScratchDirectory dir;
  dir.write("mpr.vs1", "old");
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new content"), 0);
  EXPECT_EQ(dir.read("mpr.vs1"), "new content");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Only the entries of a directory, by name.
std::vector<std::string> entries_of(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(directory))
    names.push_back(e.path().filename().string());
  // directory_iterator gives names in no fixed order, so they are sorted to compare with a written
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// A file with no write permission is read-only as on DOS, for root too: kept, and the save fails.
TEST(Files, AtomicSaveDoesNotReplaceAReadOnlyFile) {
  // None of the three modes has a write bit. Root could write in spite of that, so the refusal has
  // to come from looking at the mode and not from a failed open.
  for (const mode_t mode : {0444, 0400, 0000}) {
    SCOPED_TRACE(mode);
    ScratchDirectory dir;
    dir.write("mpr.vs1", "old");
    ASSERT_EQ(chmod("mpr.vs1", mode), 0);
    EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), EACCES);
    // Makes the file readable again, which mode 0000 would prevent for any user but root.
    chmod("mpr.vs1", 0600);
    EXPECT_EQ(dir.read("mpr.vs1"), "old");
    EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"mpr.vs1"});
  }
}

TEST(Files, AtomicSaveKeepsThePermissionsOfTheReplacedFile) {
  ScratchDirectory dir;
  dir.write("mpr.vs1", "old");
  ASSERT_EQ(chmod("mpr.vs1", 0640), 0);
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), 0);
  struct stat st {};
  ASSERT_EQ(stat("mpr.vs1", &st), 0);
  // The mask drops the file type, which st_mode holds above the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A link to a shared file (relative, through a second link, or absolute) stays a link; the file
// it ends at gets the content, its new version beside it, no temporary file anywhere.
TEST(Files, AtomicSaveThroughASymbolicLinkReplacesItsTarget) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / "shared");
  dir.write("shared/table", "old");
  ASSERT_EQ(chmod("shared/table", 0604), 0);
  // The link's text is relative to shared, where the link lies. Resolved from the current
  // directory it would name a file that does not exist.
  std::filesystem::create_symlink("table", dir.path() / "shared" / "current");
  for (const std::filesystem::path& to :
       {std::filesystem::path("shared/table"), std::filesystem::path("shared/current"),
        dir.path() / "shared" / "table"}) {
    SCOPED_TRACE(to.string());
    std::filesystem::remove(dir.path() / "mpr.vs1");
    std::filesystem::create_symlink(to, dir.path() / "mpr.vs1");
    // Different in every round, so content left from the round before cannot pass for a successful
    // save.
    const std::string content = "new through " + to.string();
    EXPECT_EQ(save_file_atomically("mpr.vs1", content), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "mpr.vs1"));
    EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "mpr.vs1"), to);
    EXPECT_EQ(dir.read("shared/table"), content);
    EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"mpr.vs1", "shared"}));
    EXPECT_EQ(entries_of(dir.path() / "shared"), (std::vector<std::string>{"current", "table"}));
    struct stat st {};
    ASSERT_EQ(stat("shared/table", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
  }
}

// A link whose target does not exist yet makes the target; a read-only target is kept; a link to
// a device or a loop of links is refused; the link stays as it was in every case.
TEST(Files, AtomicSaveThroughOtherLinks) {
  ScratchDirectory dir;
  std::filesystem::create_symlink("not-yet", dir.path() / "mpr.vs1");
  EXPECT_EQ(save_file_atomically("mpr.vs1", "made"), 0);
  EXPECT_EQ(dir.read("not-yet"), "made");
  ASSERT_EQ(chmod("not-yet", 0444), 0);
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), EACCES);
  EXPECT_EQ(dir.read("not-yet"), "made");
  std::filesystem::remove(dir.path() / "mpr.vs1");
  std::filesystem::create_symlink("/dev/null", dir.path() / "mpr.vs1");
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), EINVAL);
  // remove takes away the link itself and does not follow it, so the device stays.
  std::filesystem::remove(dir.path() / "mpr.vs1");
  std::filesystem::create_symlink("loop", dir.path() / "mpr.vs1");
  std::filesystem::create_symlink("mpr.vs1", dir.path() / "loop");
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), ELOOP);
  EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "mpr.vs1"), "loop");
  EXPECT_EQ(entries_of(dir.path()), (std::vector<std::string>{"loop", "mpr.vs1", "not-yet"}));
}

// A disk that fills up after any number of bytes (here: a file-size limit, whose signal is
// ignored as the programs ignore it, so the write fails with EFBIG): the save fails, the old
// file keeps every byte and no temporary file is left, whichever byte the write stopped at.
TEST(Files, ASaveInterruptedAtAnyByteKeepsTheOldFile) {
  ScratchDirectory dir;
  // Old and new content have the same length but no character in common, so even a partly
  // overwritten file would show.
  const std::string old_content(1881, 'o');
  std::string content;
  for (int i = 0; i < 1881; ++i) content += static_cast<char>('0' + i % 8);
  dir.write("mpr.vs1", old_content);
  for (std::size_t stop = 0; stop < content.size(); ++stop) {
    int error = 0;
    {
      // The limit holds for this block only: the checks below and the save after the loop run
      // without it.
      const FileSizeLimit full(stop);
      error = save_file_atomically("mpr.vs1", content);
    }
    EXPECT_NE(error, 0) << "stopped after " << stop << " bytes";
    EXPECT_EQ(dir.read("mpr.vs1"), old_content) << "stopped after " << stop << " bytes";
    EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"mpr.vs1"}) << stop;
  }
  // The same save without the limit succeeds, so the failures in the loop came from the limit.
  EXPECT_EQ(save_file_atomically("mpr.vs1", content), 0);
  EXPECT_EQ(dir.read("mpr.vs1"), content);
}

TEST(Files, FailedAtomicSaveKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  ScratchDirectory dir;
  dir.write("mpr.vs1", "old");
  // Without write permission on the directory no entry can be made or replaced in it, though the
  // old file stays readable.
  chmod(dir.path().c_str(), 0500);
  EXPECT_NE(save_file_atomically("mpr.vs1", "new"), 0);
  // Restored at once, since entries cannot be deleted from a directory that is not writable.
  chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(dir.read("mpr.vs1"), "old");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Files, AtomicSaveOverADirectoryFailsAndLeavesNoTemporary) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / "mpr.vs1");
  std::filesystem::create_directory(dir.path() / "mpr.vs1" / "inside");
  EXPECT_NE(save_file_atomically("mpr.vs1", "new"), 0);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  // The one entry is the directory mpr.vs1; the iterator does not go down into it, so "inside" is
  // not counted.
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace platform
