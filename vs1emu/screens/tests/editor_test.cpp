// The editor menu, the editor screen and the error-control window, driven through the whole
// program with keys as a student types them.
#include "vs1emu/screens/editor.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "vs1emu/screens/tests/screen_test_support.hpp"

namespace vs1emu {
namespace {

using platform::Screen;
using platform::operator""_cp866;
using testing::Vs1Run;

// Main menu item 2, then the editor menu's items.
constexpr std::string_view kEditorMenu = "<Right><Enter>";
const std::string kCreate = std::string(kEditorMenu) + "<Enter>";
const std::string kEdit = std::string(kEditorMenu) + "<Down><Enter>";

constexpr std::string_view kEmptyRow = "...................";
constexpr std::string_view kValidRow = "30102010xxxx0xxxxxx";  // B := A + B with CI 0

// The table area (2, 8)-(79, 23): line l is screen row 7 + l, area column c screen column 1 + c.
constexpr int kAreaTop = 8;
constexpr int kAreaLeft = 2;
constexpr int kAreaWidth = 78;

int screen_row(int line) {
  return kAreaTop - 1 + line;
}
int screen_column(int column) {
  return kAreaLeft - 1 + column;
}

std::string repeat(std::string_view text, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text;
  return s;
}

// CP866 bytes as the screen pictures them.
std::string glyphs(std::string_view bytes) {
  std::string out;
  for (const char b : bytes)
    platform::append_utf8(out, platform::cp866_glyph(static_cast<platform::Byte>(b)));
  return out;
}

// Row n drawn from the 19 characters of its fields in file order, padded to the area's width:
// 2 blanks, the label, then the fields with the blanks between the columns of the heading.
std::string row_text(int n, std::string_view f) {
  std::string s = "  " + row_label(n) + "     " + std::string(f.substr(0, 3)) + "    " +
                  std::string(f.substr(3, 2)) + "   " + std::string(f.substr(5, 2)) + "   " + f[7] +
                  "      " + f[8] + "       " + f[9] + "      " + f[10] + "       " + f[11] +
                  "    " + f[12] + "       " + std::string(f.substr(13, 6));
  s.resize(kAreaWidth, ' ');
  return glyphs(s);
}

std::string area_line(const Screen& screen, int line) {
  return screen.text(kAreaLeft, screen_row(line), kAreaWidth);
}

// Expects the sixteen lines of the area to show rows first … first + 15 (all empty but those in
// filled, given as {row, fields}).
void expect_rows(const Screen& screen, int first,
                 const std::vector<std::pair<int, std::string_view>>& filled = {}) {
  for (int line = 1; line <= 16; ++line) {
    const int row = first + line - 1;
    std::string_view fields = kEmptyRow;
    for (const auto& [r, f] : filled)
      if (r == row) fields = f;
    EXPECT_EQ(area_line(screen, line), row_text(row, fields)) << "line " << line << '\n'
                                                              << screen.dump();
  }
}

void expect_cursor(const Screen& screen, int column, int line) {
  EXPECT_TRUE(screen.cursor_visible) << screen.dump();
  EXPECT_EQ(screen.cursor_column, screen_column(column)) << screen.dump();
  EXPECT_EQ(screen.cursor_row, screen_row(line)) << screen.dump();
}

void expect_same_screen(const Screen& actual, const Screen& expected) {
  EXPECT_TRUE(actual.cells == expected.cells && actual.cursor_column == expected.cursor_column &&
              actual.cursor_row == expected.cursor_row &&
              actual.cursor_visible == expected.cursor_visible)
      << "actual:\n"
      << actual.dump() << "expected:\n"
      << expected.dump();
}

bool screen_shows(const Screen& screen, std::string_view text) {
  for (const std::string& line : screen.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The editor screen run on a state record of the test's own, so that the flags can be read.
struct DirectRun {
  platform::HeadlessMachine machine;
  Vs1State state;
  explicit DirectRun(std::string_view script) : machine(script) {}
  DirectRun& run() {
    machine.run([this](platform::Console& console) { edit_microprogram(console, state); });
    return *this;
  }
};

// --- the editor menu and the screen ------------------------------------------------------------

TEST(EditorScreen, CreationShowsItsTitleHeadingKeyLineAndSixteenEmptyRows) {
  Vs1Run r(kCreate);
  const Screen s = r.run().screen();
  EXPECT_EQ(s.line(2), "╔" + repeat("═", 26) + " Создание микропрограммы " + repeat("═", 27) + "╗");
  for (int c = 28; c < 28 + 25; ++c) EXPECT_EQ(s.attribute(c, 2), 0x70) << c;
  const std::vector<std::string> heading = {
      "──────┬─────────────────────────────────────────────────────────┬─────────────",
      "      │                   Микрокоманда                          │  Информация ",
      "  No  ├───────┬────┬────┬────┬────────┬─────┬────────┬─────┬────┼─────────────",
      "      │ Instr │ RB │ RA │ OE │  SQ15  │ SQ0 │  SB15  │ SB0 │ CI │      D      ",
      "──────┴───────┴────┴────┴────┴────────┴─────┴────────┴─────┴────┴─────────────",
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.line(3 + i), "║" + heading[i] + "║") << i;
  expect_rows(s, 1);
  EXPECT_EQ(s.line(24),
            "╚══════════════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(s.line(25),
            "                F1-Помощь, F10 или ESC-Выход, F4-Контроль ошибок"
            "                ");
  for (int row = 3; row <= 25; ++row)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.attribute(c, row), 0x07) << c << "," << row;
  expect_cursor(s, 10, 1);
}

TEST(EditorScreen, EditingKeepsTheTableAndCreationEmptiesIt) {
  // Typed in "Создание", kept through the menu into "Редактор".
  Vs1Run edit(kCreate + "301<Esc><Down><Enter>");
  const Screen s = edit.run().screen();
  EXPECT_EQ(s.line(2),
            "╔" + repeat("═", 23) + " Редактирование микропрограммы " + repeat("═", 24) + "╗");
  EXPECT_EQ(s.text(1, 3, 80),
            "║──────┬─────────────────────────────────────────────────────────┬"
            "─────────────║");
  expect_rows(s, 1, {{1, "301................"}});
  expect_cursor(s, 10, 1);

  // "Создание" again starts from an empty table.
  Vs1Run create(kCreate + "301<Esc><Enter>");
  expect_rows(create.run().screen(), 1);
}

TEST(EditorScreen, LeavingPutsBackTheMenuAndTheMainScreen) {
  Vs1Run r(kEditorMenu);
  r.run();
  const Screen menu = r.screen();
  Vs1Run esc(std::string(kEditorMenu) + "<Enter>301<Esc>");
  Vs1Run f10(std::string(kEditorMenu) + "<Enter>301<F10>");
  for (Vs1Run* run : {&esc, &f10}) {
    const Screen s = run->run().screen();
    EXPECT_FALSE(s.cursor_visible);
    // The menu is back with "Создание" as the current item over the screen the editor covered.
    EXPECT_EQ(s.cells, menu.cells) << s.dump() << menu.dump();
  }
  // "Выход" of the editor menu gives back the screen under the menu.
  Vs1Run leave(std::string(kEditorMenu) + "<Up><Enter>");
  Vs1Run main_only("<Right>");
  EXPECT_EQ(leave.run().screen().cells, main_only.run().screen().cells);
}

// --- typing and moving -------------------------------------------------------------------------

struct TypingCase {
  std::string keys;
  std::string_view row1;  // the fields of row 1 afterwards, in file order
  int column;             // the cursor column afterwards
};

TEST(EditorScreen, TypingFillsTheFieldUnderTheCursorAndSteps) {
  const std::vector<TypingCase> cases = {
      {"301", "301................", 17},
      {"<End>7", "..................7", 75},
      {"<End>76", "..................6", 75},
      {"AX8 9", "...................", 11},  // only the blank moves; the rest is ignored
      // Every column stop in order; the last character overwrites the sixth D position.
      {"0123456701234567-x.7", "0123456701234567-x7", 75},
      {"<Right><Right><Right>5", "...5...............", 18},
      {"<End><Left><Left>-", "................-..", 74},
      {"<Left>1", "1..................", 11},
      {"30<Home>4", "40.................", 11},
      {"<End><Home><Space>x", ".x.................", 12},
  };
  for (const TypingCase& c : cases) {
    Vs1Run r(kCreate + c.keys);
    const Screen s = r.run().screen();
    EXPECT_EQ(area_line(s, 1), row_text(1, c.row1)) << c.keys << '\n' << s.dump();
    EXPECT_EQ(s.cursor_column, screen_column(c.column)) << c.keys;
    EXPECT_EQ(s.cursor_row, screen_row(1)) << c.keys;
  }
}

TEST(EditorScreen, ColumnStopsFollowTheHeading) {
  const std::vector<int> stops = {10, 11, 12, 17, 18, 22, 23, 27, 34, 42,
                                  49, 57, 62, 70, 71, 72, 73, 74, 75};
  Vs1Run r(kCreate +
           "<Right><Right><Right><Right><Right><Right><Right><Right><Right>"
           "<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
           "<Left><Left><Left><Left><Left><Left><Left><Left><Left><Left><Left>"
           "<Left><Left><Left><Left><Left><Left><Left><Left>");
  r.run();
  const auto& waits = r.machine.frontend.screens_at_key_waits();
  // The editor's first wait is after the two menu choices.
  const std::size_t first = waits.size() - 39;
  std::vector<int> seen;
  for (std::size_t i = first; i < waits.size(); ++i)
    seen.push_back(waits[i].cursor_column - (kAreaLeft - 1));
  std::vector<int> expected = stops;
  expected.push_back(75);
  for (auto it = stops.rbegin() + 1; it != stops.rend(); ++it) expected.push_back(*it);
  expected.push_back(10);
  EXPECT_EQ(seen, expected);
}

TEST(EditorScreen, DownSixteenTimesScrollsOneRowAndUpScrollsBack) {
  std::string down;
  for (int i = 0; i < 16; ++i) down += "<Down>";
  Vs1Run r(kCreate + "<Home>" + std::string(kValidRow) + down + "<End>5");
  const Screen s = r.run().screen();
  expect_rows(s, 2, {{17, "..................5"}});
  EXPECT_EQ(s.cursor_row, screen_row(16));
  EXPECT_EQ(s.cursor_column, screen_column(75));

  std::string up;
  for (int i = 0; i < 17; ++i) up += "<Up>";  // the last one at row 1 does nothing
  Vs1Run back(kCreate + "<Home>" + std::string(kValidRow) + down + "<End>5" + up);
  const Screen b = back.run().screen();
  expect_rows(b, 1, {{1, kValidRow}});
  expect_cursor(b, 75, 1);
}

struct PageCase {
  std::string keys;  // after "Создание"
  int first_row;     // shown on line 1
  int cursor_line;
};

TEST(EditorScreen, PagesStartAtFixedRows) {
  const std::vector<PageCase> cases = {
      {repeat("<Down>", 19) + "<PgDn>", 33, 1},  // from row 20, scrolled to show rows 5-20
      {repeat("<Down>", 19) + "<PgUp>", 1, 1},
      {"<PgDn><PgDn>", 33, 1},
      {"<PgUp>", 1, 1},  // at row 1: nothing
      {repeat("<PgDn>", 5) + "<PgUp>", 65, 1},
      {repeat("<PgDn>", 5) + repeat("<Down>", 16) + "<PgUp>", 81, 1},  // from row 97 on line 16
      {repeat("<PgDn>", 6) + "<Down><Down><PgUp>", 81, 1},             // from row 99
  };
  for (const PageCase& c : cases) {
    Vs1Run r(kCreate + "<End>" + c.keys);
    const Screen s = r.run().screen();
    expect_rows(s, c.first_row);
    EXPECT_EQ(s.cursor_row, screen_row(c.cursor_line)) << c.keys;
    EXPECT_EQ(s.cursor_column, screen_column(75)) << c.keys;  // the column is kept
  }
}

TEST(EditorScreen, LastPageShowsRows97To99TheEndLineAndBlankLines) {
  const std::string to_97 = repeat("<PgDn>", 6);
  const std::vector<std::pair<std::string, int>> cases = {
      {to_97, 1},                              // PgDn from row 81
      {to_97 + "<PgDn>", 1},                   // from row 97
      {to_97 + "<Down><PgDn>", 1},             // from row 98
      {to_97 + "<Down><Down><PgDn>", 3},       // at row 99: nothing
      {to_97 + "<Down><Down><Down><Down>", 3}  // Down at row 99: nothing
  };
  for (const auto& [keys, line] : cases) {
    Vs1Run r(kCreate + keys + "7");
    const Screen s = r.run().screen();
    for (int i = 1; i <= 3; ++i) {
      const std::string_view fields = i == line ? "7.................." : kEmptyRow;
      EXPECT_EQ(area_line(s, i), row_text(96 + i, fields)) << keys << '\n' << s.dump();
    }
    EXPECT_EQ(area_line(s, 4), "  " + std::string(73, '_') + "   ") << keys;
    for (int i = 5; i <= 16; ++i) EXPECT_EQ(area_line(s, i), std::string(78, ' ')) << keys << i;
    expect_cursor(s, 11, line);
  }
  // Back from the last page: the end line and blanks are replaced by rows.
  Vs1Run r(kCreate + to_97 + repeat("<PgUp>", 6));
  expect_rows(r.run().screen(), 1);
}

// An extended key is a 0 and its scan code; a scan code that equals the code of an admitted
// character, of Space or of Esc (45 "-", 46 ".", 48-55 "0"-"7", 120 "x", 32, 27) is no such
// key: it stores nothing, does not move and does not leave the editor.
TEST(EditorScreen, ScanCodesEqualToOrdinaryKeysAreNotThoseKeys) {
  DirectRun d("");
  for (const platform::Byte scan : {45, 46, 48, 51, 55, 120, 32, 27, 13, 9, 8})
    d.machine.frontend.type(platform::KeyCode{0, scan});
  d.machine.frontend.type("3");
  d.state.program.check_pending = false;
  d.state.program.result_pending = false;
  d.run();
  const auto& waits = d.machine.frontend.screens_at_key_waits();
  ASSERT_EQ(waits.size(), 13u);  // still in the editor after every one of the twelve keys
  for (std::size_t i = 0; i + 1 < waits.size(); ++i) {
    EXPECT_EQ(waits[i].cells, waits.front().cells) << i << '\n' << waits[i].dump();
    expect_cursor(waits[i], 10, 1);
  }
  expect_rows(d.machine.screen(), 1, {{1, "3.................."}});
  expect_cursor(d.machine.screen(), 11, 1);
  EXPECT_EQ(d.state.program.table.row(1).Instr, "3..");
  EXPECT_TRUE(d.state.program.check_pending);  // only the "3" set the flags
}

// --- the file keys -----------------------------------------------------------------------------

TEST(EditorFiles, F2WritesTheWholeTableWithTheTypedRowsInPlace) {
  Vs1Run r(kCreate + std::string(kValidRow) + "<Down><Down><Down><Down><Home>777<F2>");
  const Screen s = r.run().screen();
  const std::optional<std::string> file = r.machine.directory.read("mpr.vs1");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 1881u);
  std::string expected;
  for (int n = 1; n <= 99; ++n)
    expected += n == 1 ? std::string(kValidRow) : n == 5 ? "777................" : kEmptyRow;
  EXPECT_EQ(*file, expected);
  // Nothing is shown: the editor waits with the cursor after the typed characters.
  expect_rows(s, 1, {{1, kValidRow}, {5, "777................"}});
  expect_cursor(s, 17, 5);
}

// Typed, saved against an obstacle, the warning closed; then out and back through "Редактор" to
// see the table in memory.
constexpr std::string_view kFailedSave = "301<F2><Space><Esc><Down><Enter>";

void write_old_file(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("old", f);
  std::fclose(f);
}

// The warning, then the editor exactly as before F2, the table as typed, the old file intact.
void expect_failed_save(const Vs1Run& r, const std::string& old_file) {
  const auto& waits = r.machine.frontend.screens_at_key_waits();
  ASSERT_GE(waits.size(), 6u);
  const Screen& before = waits[waits.size() - 6];  // waiting for F2
  const Screen& warning = waits[waits.size() - 5];
  const Screen& after = waits[waits.size() - 4];
  EXPECT_TRUE(screen_shows(warning, " Предупреждение ")) << warning.dump();
  EXPECT_EQ(warning.text(9, 12, 52), "Файл mpr.vs1 не записан: микропрограмма не сохранена")
      << warning.dump();
  EXPECT_TRUE(screen_shows(warning, "Нажмите любую клавишу...")) << warning.dump();
  EXPECT_FALSE(warning.cursor_visible);
  expect_same_screen(after, before);
  expect_rows(r.screen(), 1, {{1, "301................"}});
  EXPECT_EQ(r.machine.directory.read(old_file), "old");
}

TEST(EditorFiles, SaveOverADirectoryWarnsAndChangesNothing) {
  Vs1Run r(kCreate + std::string(kFailedSave));
  std::filesystem::create_directory(r.machine.directory.path() / "mpr.vs1");
  write_old_file(r.machine.directory.path() / "mpr.vs1" / "keep");
  r.run();
  expect_failed_save(r, "mpr.vs1/keep");
}

TEST(EditorFiles, SaveIntoAReadOnlyDirectoryWarnsAndKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  Vs1Run r(kCreate + std::string(kFailedSave));
  const std::filesystem::path dir = r.machine.directory.path();
  write_old_file(dir / "mpr.vs1");
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  r.run();
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  expect_failed_save(r, "mpr.vs1");
}

// "mpr.vs1" without write permission is read-only, whoever runs the program.
TEST(EditorFiles, SaveOverAReadOnlyFileWarnsAndKeepsIt) {
  Vs1Run r(kCreate + std::string(kFailedSave));
  const std::filesystem::path file = r.machine.directory.path() / "mpr.vs1";
  write_old_file(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  r.run();
  expect_failed_save(r, "mpr.vs1");
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
}

// "mpr.vs1" as a link to a shared table: the table is saved, the link stays.
TEST(EditorFiles, SaveThroughALinkWritesTheLinkedFile) {
  Vs1Run r(kCreate + std::string(kValidRow) + "<F2>");
  const std::filesystem::path dir = r.machine.directory.path();
  std::filesystem::create_directory(dir / "shared");
  write_old_file(dir / "shared" / "group.vs1");
  std::filesystem::create_symlink("shared/group.vs1", dir / "mpr.vs1");
  r.run();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "mpr.vs1"));
  const std::optional<std::string> file = r.machine.directory.read("shared/group.vs1");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 1881u);
  EXPECT_EQ(file->substr(0, 19), kValidRow);
}

// --- another copy in the same folder ---------------------------------------------------------

constexpr std::string_view kOtherRow = "777................";
constexpr std::string_view kThisRow = "301................";

// The file a save of a table holding only row1 writes.
std::string file_with_row_one(std::string_view row1) {
  std::string file(row1);
  for (int n = 2; n <= 99; ++n) file += kEmptyRow;
  return file;
}

// Another copy of vs1emu started in the same folder while the test's copy runs: told that the
// program is open, it goes on ("y"), types 777 into row 1 of a new microprogram, saves it and
// ends through the menus.
void run_other_copy() {
  platform::Headless other("y<Enter>" + kCreate + "777<F2><Esc><Down><Down><Enter>" +
                           "<Right><Right><Right><Enter>");
  platform::Console console(other);
  EXPECT_EQ(other.run(console, run_vs1emu).exit_code, 0);
  EXPECT_EQ(other.keys_left(), 0U);
}

constexpr std::string_view kChanged =
    "Файл mpr.vs1 изменен на диске после последнего чтения или записи";
constexpr std::string_view kReplace = "Заменить файл ?(y/n,д/н): ";

TEST(EditorFiles, SaveOverAFileAnotherCopyWroteMeanwhileAsksFirst) {
  // No file at start-up; the other copy saves one while this copy types row 1.
  const std::string typed = kCreate + "301";
  const std::string kept = typed + "<F2>n<Enter>";
  const std::string replaced = kept + "<F2>y<Enter>";
  Vs1Run r(replaced + "<F2>");
  r.machine.frontend.at_key_wait(platform::parse_keys(typed).size(), run_other_copy);
  r.run();
  const auto& waits = r.machine.frontend.screens_at_key_waits();
  const auto after = [&](const std::string& keys) -> const Screen& {
    return waits.at(platform::parse_keys(keys).size());
  };

  const Screen& question = after(typed + "<F2>");
  testing::expect_question_window(question, testing::warning_question_rows(kChanged, kReplace));
  EXPECT_EQ(question.cursor_column, 54);
  // No: the editor as before F2; the other copy's file stays.
  expect_same_screen(after(kept), after(typed));
  // Asked again while the file is still not the one this copy saw; yes replaces it.
  testing::expect_question_window(after(kept + "<F2>"),
                                  testing::warning_question_rows(kChanged, kReplace));
  expect_same_screen(after(replaced), after(typed));
  // Saved by this copy, the file is the one it saw: the next F2 saves without a question.
  EXPECT_EQ(waits.size(), platform::parse_keys(replaced).size() + 2);
  expect_same_screen(r.screen(), after(typed));
  EXPECT_EQ(r.machine.directory.read("mpr.vs1"), file_with_row_one(kThisRow));
}

TEST(EditorFiles, NoAtTheQuestionKeepsTheOtherCopysFile) {
  const std::string typed = kCreate + "301";
  Vs1Run r(typed + "<F2>н<Enter>");
  r.machine.directory.write("mpr.vs1", file_with_row_one(kValidRow));
  r.machine.frontend.at_key_wait(platform::parse_keys(typed).size(), run_other_copy);
  r.run();
  EXPECT_TRUE(r.result.script_ended);
  EXPECT_EQ(r.machine.directory.read("mpr.vs1"), file_with_row_one(kOtherRow));
  expect_rows(r.screen(), 1, {{1, kThisRow}});
}

TEST(EditorFiles, LoadingTheOtherCopysFileMakesItTheOneSeen) {
  const std::string typed = kCreate + "301";
  Vs1Run r(typed + "<F3><Right><Right>1<F2>");
  r.machine.frontend.at_key_wait(platform::parse_keys(typed).size(), run_other_copy);
  r.run();
  expect_rows(r.screen(), 1, {{1, "771................"}});
  EXPECT_EQ(r.machine.directory.read("mpr.vs1"), file_with_row_one("771................"));
}

TEST(EditorFiles, F3WithoutAFileOnlyRedrawsTheFirstPage) {
  Vs1Run r(kCreate + "301" + std::string(20, ' ') + "<PgDn><Down><F3>");
  const Screen s = r.run().screen();
  expect_rows(s, 1, {{1, "301................"}});
  expect_cursor(s, 10, 1);

  // The flags: a passed check stays passed.
  DirectRun d("<Home>" + std::string(kValidRow) + "<F4><Enter><PgDn><F3>");
  d.run();
  EXPECT_FALSE(d.state.program.check_pending);
  EXPECT_EQ(d.state.program.table.row(1).Instr, "301");
}

TEST(EditorFiles, F3OnADirectoryOnlyRedrawsTheFirstPage) {
  for (std::string_view name : {"mpr.vs1", "MPR.VS1"}) {
    SCOPED_TRACE(name);
    DirectRun d("<Home>" + std::string(kValidRow) + "<F4><Enter><PgDn><End><F3>");
    std::filesystem::create_directory(d.machine.directory.path() / name);
    d.machine.directory.write(std::string(name) + "/mpr.vs1", std::string(kFileSize, '7'));
    d.run();
    expect_rows(d.machine.screen(), 1, {{1, kValidRow}});
    expect_cursor(d.machine.screen(), 10, 1);
    EXPECT_FALSE(d.state.program.check_pending);
    EXPECT_EQ(d.state.program.table.row(1).Instr, "301");
  }
}

struct LoadCase {
  std::string name;
  std::string file;
  std::vector<std::string> lines;  // expected area lines 1, 2, …
  std::string check;               // the error-control message afterwards
};

TEST(EditorFiles, F3ShowsTheFieldsAsLoaded) {
  const std::string dots_after_row1(1881 - 19, '.');
  const std::string label2 = "   2" + std::string(74, ' ');
  const std::string nul_in_rb = std::string("301") + '\0' + "1010xxxx0xxxxxx";
  const std::vector<LoadCase> cases = {
      {"a saved table",
       std::string(kValidRow) + dots_after_row1,
       {row_text(1, kValidRow), row_text(2, kEmptyRow)},
       "                        Ошибок нет"},
      {"19 bytes",
       std::string(kValidRow),
       {row_text(1, kValidRow), label2},
       "         Ошибка набора в поле Instr микрокоманды 2"},
      {"a line break after row 1",
       std::string(kValidRow) + "\r\n" + std::string(kValidRow),
       {row_text(1, kValidRow), label2},
       "         Ошибка набора в поле Instr микрокоманды 2"},
      {"a short first row",
       "30102",
       {"   1     301    02" + std::string(60, ' '), label2},
       "          Ошибка набора в поле RA микрокоманды 1"},
      {"digits the editor does not admit",
       "38902010xxxx0xxxxxx" + dots_after_row1,
       {row_text(1, "38902010xxxx0xxxxxx")},
       "         Ошибка набора в поле Instr микрокоманды 1"},
      {"letters and control bytes",
       "3A1\x07\x08"
       "19x\x1bxxx0xxxxxX" +
           dots_after_row1,
       {row_text(1,
                 "3A1\x07\x08"
                 "19x\x1bxxx0xxxxxX")},
       "         Ошибка набора в поле Instr микрокоманды 1"},
      {"a NUL in RB",
       nul_in_rb + dots_after_row1,
       {row_text(1, nul_in_rb)},
       "          Ошибка набора в поле RB микрокоманды 1"},
      {"bytes above 0x7F in D and a NUL at the end",
       "30102010xxxx000000\xff" + dots_after_row1.substr(1) + std::string(1, '\0'),
       {row_text(1, "30102010xxxx000000\xff")},
       "           Ошибка набора в поле D микрокоманды 1"},
      {"a Cyrillic letter in OE",
       "3010201\xa0xxxx0xxxxxx" + dots_after_row1,
       {row_text(1, "3010201\xa0xxxx0xxxxxx")},
       "          Ошибка набора в поле OE микрокоманды 1"},
      {"an over-long file in one line",
       std::string(kValidRow) + dots_after_row1 + std::string(100000, '7'),
       {row_text(1, kValidRow), row_text(2, kEmptyRow)},
       "                        Ошибок нет"},
  };
  for (const LoadCase& c : cases) {
    Vs1Run r(kCreate + "777<Down><F3><F4>");
    r.machine.directory.write("mpr.vs1", c.file);
    r.run();
    const auto& waits = r.machine.frontend.screens_at_key_waits();
    const Screen& loaded = waits[waits.size() - 2];
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(area_line(loaded, static_cast<int>(i) + 1), c.lines[i]) << c.name << '\n'
                                                                        << loaded.dump();
    expect_cursor(loaded, 10, 1);
    EXPECT_EQ(r.screen().text(11, 17, 59).substr(0, c.check.size()), c.check) << c.name << '\n'
                                                                              << r.screen().dump();
  }
}

// A one-row file, a row typed into row 3, saved and loaded again: every row is where it was.
TEST(EditorFiles, SavingAfterLoadingAShortFileKeepsEveryRowInItsPlace) {
  Vs1Run r(kCreate + "<F3><Down><Down><Home>" + std::string(kValidRow) + "<F2><F3>");
  r.machine.directory.write("mpr.vs1", kValidRow);
  const Screen s = r.run().screen();
  const std::optional<std::string> file = r.machine.directory.read("mpr.vs1");
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, std::string(kValidRow) + std::string(kEmptyRow) + std::string(kValidRow) +
                       std::string(19 * 96, '.'));
  expect_rows(s, 1, {{1, kValidRow}, {3, kValidRow}});
}

TEST(EditorFiles, TypingIntoAShortFieldFillsItUpWithPlaceholders) {
  DirectRun d("<F3><Right><Right><Right>1<F2>");
  d.machine.directory.write("mpr.vs1", "3010");
  d.run();
  EXPECT_EQ(d.state.program.table.row(1).Instr, "301");
  EXPECT_EQ(d.state.program.table.row(1).RB, "1.");
  EXPECT_EQ(d.state.program.table.row(1).RA, "");
  // Saved at full width: the short and empty fields padded, every row in its place.
  EXPECT_EQ(d.machine.directory.read("mpr.vs1"), "3011." + std::string(1881 - 5, '.'));

  DirectRun e("<F3><Right><Right><Right><Right>1");
  e.machine.directory.write("mpr.vs1", "30");
  e.run();
  EXPECT_EQ(e.state.program.table.row(1).RB, ".1");
  EXPECT_EQ(area_line(e.machine.screen(), 1), "   1     30     .1" + std::string(60, ' '));
}

// --- error control -----------------------------------------------------------------------------

struct CheckCase {
  std::string keys;  // typed in "Создание" before F4
  std::string message;
};

TEST(ErrorWindow, ShowsTheResultAndGivesBackTheEditor) {
  const std::string valid = "<Home>" + std::string(kValidRow);
  const std::vector<CheckCase> cases = {
      {"", "                Микропрограмма отсутствует"},
      {valid, "                        Ошибок нет"},
      {valid + "<Down>" + valid + "<Down><Down>" + valid,
       "         Ошибка набора в поле Instr микрокоманды 3"},
      {valid + "<Down><Home>301x1", "          Ошибка набора в поле RB микрокоманды 2"},
      {repeat(valid + "<Down>", 11) + "<Home>301x1",
       "          Ошибка набора в поле RB микрокоманды 12"},
      {repeat("<Down>", 11) + valid, "         Ошибка набора в поле Instr микрокоманды 1"},
  };
  for (const CheckCase& c : cases) {
    Vs1Run r(kCreate + c.keys + "<F4><Space>");
    r.run();
    const auto& waits = r.machine.frontend.screens_at_key_waits();
    ASSERT_GE(waits.size(), 3u);
    const Screen& before = waits[waits.size() - 3];
    const Screen& shown = waits[waits.size() - 2];
    const auto pad = [](const std::string& utf8, int width) {
      return utf8 + std::string(width - platform::utf8_to_cp866(utf8).size(), ' ');
    };
    EXPECT_EQ(shown.text(10, 15, 61),
              "╔" + repeat("═", 21) + " Контроль ошибок " + repeat("═", 21) + "╗")
        << c.keys << '\n'
        << shown.dump();
    EXPECT_EQ(shown.text(10, 16, 61), "║" + std::string(59, ' ') + "║");
    EXPECT_EQ(shown.text(10, 17, 61), "║" + pad(c.message, 59) + "║") << c.keys << '\n'
                                                                      << shown.dump();
    EXPECT_EQ(shown.text(10, 18, 61), "║" + std::string(59, ' ') + "║");
    EXPECT_EQ(shown.text(10, 19, 61),
              "║" + pad(std::string(18, ' ') + "Нажмите любую клавишу...", 59) + "║")
        << c.keys;
    EXPECT_EQ(shown.text(10, 20, 61), "╚" + repeat("═", 59) + "╝");
    for (int row = 16; row <= 19; ++row)
      for (int col = 11; col <= 69; ++col) EXPECT_EQ(shown.attribute(col, row), 0x07);
    EXPECT_EQ(shown.attribute(34, 15), 0x70);
    EXPECT_FALSE(shown.cursor_visible);
    // The key closes the window; the editor is back as it was.
    expect_same_screen(r.screen(), before);
  }
}

TEST(ErrorWindow, APassAllowsProcessingUntilTheNextTypedCharacter) {
  const std::string valid = "<Home>" + std::string(kValidRow);
  struct FlagCase {
    std::string keys;
    bool check_pending;
    int program_length;
  };
  const std::vector<FlagCase> cases = {
      {valid + "<F4><Enter>", false, 1},
      {valid + "<F4><Enter><Home>3", true, 1},     // a character, even the same one, locks again
      {valid + "<F4><Enter>A8X<Down>", false, 1},  // keys that store nothing do not
      {valid + "<F4><Enter><Down>3<F4><Enter>", true, 2},  // a failed check locks
      {valid + "<Down>" + valid + "<F4><Enter>", false, 2},
  };
  for (const FlagCase& c : cases) {
    DirectRun d(c.keys);
    d.state.program.result_pending = false;
    d.run();
    EXPECT_EQ(d.state.program.check_pending, c.check_pending) << c.keys;
    EXPECT_EQ(d.state.program.program_length, c.program_length) << c.keys;
    EXPECT_TRUE(d.state.program.result_pending) << c.keys;  // every stored character sets it
  }
  DirectRun untouched("<Down><PgDn><F4><Enter>");
  untouched.state.program.result_pending = false;
  untouched.run();
  EXPECT_FALSE(untouched.state.program.result_pending);
  EXPECT_EQ(untouched.state.program.program_length, 0);
}

TEST(ErrorWindow, TheProcessingMenuOpensOnlyAfterAPass) {
  const std::string valid = "<Home>" + std::string(kValidRow);
  // Out of the editor, "Выход" of the editor menu, then main menu item "Обработка".
  const std::string to_processing = "<Esc><Up><Enter><Right><Enter>";
  const std::vector<std::pair<std::string, bool>> cases = {
      {valid + "<F4><Enter>", true},         {valid, false},
      {valid + "<F4><Enter><End>x", false},  {valid + "<F4><Enter>AX89<PgDn><F3>", true},
      {valid + "<Down>1<F4><Enter>", false},
  };
  for (const auto& [keys, opens] : cases) {
    Vs1Run r(kCreate + keys + to_processing);
    const Screen s = r.run().screen();
    EXPECT_EQ(screen_shows(s, " Результат "), opens) << keys << '\n' << s.dump();
    EXPECT_EQ(screen_shows(s, "Не выполнен контроль ошибок"), !opens) << keys << '\n' << s.dump();
  }
}

// --- help --------------------------------------------------------------------------------------

TEST(EditorHelp, F1ShowsTheEditorTopicAndReturnsToTheEditorIntact) {
  Vs1Run r(kCreate + "301<Down><F1><Space>");
  r.machine.directory.write("k1804vs1.hlp",
                            "*** Редактор ***\r\nСтрока справки\r\n"
                            "*** Конец Редактор ***\r\n"_cp866);
  r.run();
  const auto& waits = r.machine.frontend.screens_at_key_waits();
  const Screen& before = waits[waits.size() - 3];
  const Screen& help = waits[waits.size() - 2];
  EXPECT_TRUE(screen_shows(help, "Информация о режиме \"Редактор\"")) << help.dump();
  EXPECT_TRUE(screen_shows(help, "Строка справки")) << help.dump();
  EXPECT_FALSE(help.cursor_visible);
  expect_same_screen(r.screen(), before);
  expect_cursor(r.screen(), 17, 2);
}

}  // namespace
}  // namespace vs1emu
