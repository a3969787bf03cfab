// The table editor driven through the whole program: typing, the cursor, scrolling and pages,
// and the save and load of "mpr.vu4" with F2 and F3.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "vu4emu/core/table.hpp"
#include "vu4emu/screens/tests/screen_test_support.hpp"
#include "vu4emu/tests/test_rows.hpp"

namespace vu4emu {
namespace {

using platform::Screen;
using testing::expect_menu;
using testing::expect_rows;
using testing::expect_screen;
using testing::filled_table;
using testing::keys;
using testing::repeat;
using testing::Vu4Run;

const std::string kEmptyLine =
    "  ..   ....   ....   ..   ....   .   .   .   .   .   ....   ....   ......   .";

const std::vector<std::string> kEditorHeading = {
    "┌" + repeat("─", 78) + "┐",
    "│                       УВОДЬТЕ ТА РЕДАГУЙТЕ ДАНI                              │",
    "│" + repeat("─", 78) + "│",
    "│ N    Adr    Mnem  Inst   P     X  CCE COM /RLD CI   M      V       LC    /OE │",
    "└" + repeat("─", 78) + "┘",
};

// The editor screen with these grid lines (then empty rows up to line 20).
std::vector<std::string> editor_screen(const std::vector<std::string>& lines) {
  std::vector<std::string> rows = kEditorHeading;
  rows.insert(rows.end(), lines.begin(), lines.end());
  while (rows.size() < 25) rows.push_back(kEmptyLine);
  return rows;
}

// The grid line of a row: its fields from column 3, three blanks apart.
std::string grid_line(const SequencerRow& r) {
  std::string line = "  ";
  for (const FieldInfo& f : kFields) line += (line.size() > 2 ? "   " : "") + r.*f.member;
  return line;
}

// Rows 1-99 numbered, row n at address n - 1 in octal (so each line tells its row), CONT;
// row 100 empty.
SequencerTable numbered_table() {
  SequencerTable table;
  for (int n = 1; n <= 99; ++n) {
    const int a = n - 1;
    table.row(n) =
        testing::make_row("CONT", {{Field::N, testing::row_number(n)},
                                   {Field::Adr, std::string{'0', static_cast<char>('0' + a / 64),
                                                            static_cast<char>('0' + a / 8 % 8),
                                                            static_cast<char>('0' + a % 8)}}});
  }
  return table;
}

// Grid lines of rows first … last of a table.
std::vector<std::string> grid_lines(const SequencerTable& table, int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) lines.push_back(grid_line(table.row(n)));
  return lines;
}

// The cursor stands on grid line `line`, screen column `column`.
void expect_cursor(const Screen& s, int column, int line) {
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_column, column);
  EXPECT_EQ(s.cursor_row, 5 + line);
}

// From the menu: "Редаг" with "mpr.vu4" loaded.
const std::string kEditLoaded = keys({testing::kOpenEdit, "<F3>"});

// --- opening, typing, the cursor ------------------------------------------------------------

TEST(Vu4Editor, InputOpensOnAnEmptiedTableWithTheEditorCursor) {
  // Load a table in "Редаг", leave, then "Увiд".
  Vu4Run run(keys({kEditLoaded, "<Esc><Left><Enter>"}));
  run.with_table(numbered_table()).run();
  const Screen s = run.screen();
  expect_screen(s, editor_screen({}));
  testing::expect_attribute(s, 0x07);
  expect_cursor(s, 3, 1);
  EXPECT_EQ(run.machine.console.cursor_shape(), 0x0407);
}

TEST(Vu4Editor, EditOpensOnTheCurrentTable) {
  Vu4Run run(keys({kEditLoaded, "<Esc>", testing::kOpenEdit.substr(10)}));
  run.with_table(numbered_table()).run();
  expect_screen(run.screen(), editor_screen(grid_lines(numbered_table(), 1, 20)));
}

TEST(Vu4Editor, EscPutsTheMenuScreenBackAndHidesTheCursor) {
  Vu4Run run(keys({testing::kOpenEdit, "01<Down><Esc>"}));
  run.run();
  EXPECT_EQ(run.screen().cells, run.after("<Right><Right>").cells);
  expect_menu(run.screen(), 3);
  EXPECT_EQ(run.machine.console.cursor_shape(), platform::kHiddenCursor);
}

TEST(Vu4Editor, TypedMnemonicIsStoredInUpperCase) {
  Vu4Run run(keys({testing::kOpenInput, "<Right><Right><Right><Right><Right><Right>jz..<F2>"}));
  run.run();
  const Screen& typed = run.after(keys({testing::kOpenInput, repeat("<Right>", 6), "jz.."}));
  expect_rows(typed, 6,
              {"  ..   ....   JZ..   ..   ....   .   .   .   .   .   ....   ....   ......   ."});
  expect_cursor(typed, 22, 1);  // after the last character of Mnem, the first of Inst
  const std::string file = run.machine.directory.read("mpr.vu4").value();
  EXPECT_EQ(file.substr(0, 64),
            ".\r\n.\r\n.\r\n.\r\n.\r\n.\r\n..\r\n..\r\nJZ..\r\n....\r\n....\r\n"
            "....\r\n....\r\n......\r\n");
}

TEST(Vu4Editor, LowerCaseXIsStoredAndUpperCaseXIgnored) {
  Vu4Run run(keys({testing::kOpenInput, repeat("<Right>", 12), "xXxxx"}));
  run.run();
  const Screen s = run.screen();
  EXPECT_EQ(s.text(27, 6, 4), "xxxx");
  expect_cursor(s, 34, 1);  // the X field
}

TEST(Vu4Editor, CursorJumpsToTheNextFieldAfterNAndAfterLc) {
  const std::string open = std::string(testing::kOpenInput);
  Vu4Run run(keys({open, "01", "<End><Left>", repeat("<Left>", 5), "01x010", "1", "0"}));
  run.run();
  expect_cursor(run.after(open + "0"), 4, 1);
  expect_cursor(run.after(open + "01"), 8, 1);
  expect_cursor(run.after(open + "01<End><Left>"), 73, 1);  // from /OE back to the end of LC
  expect_cursor(run.after(keys({open, "01<End><Left>", repeat("<Left>", 5), "01x010"})), 77, 1);
  const Screen s = run.screen();
  expect_cursor(s, 77, 1);  // typing at /OE leaves the cursor there
  expect_rows(s, 6,
              {"  01   ....   ....   ..   ....   .   .   .   .   .   ....   ....   01x010   0"});
}

TEST(Vu4Editor, RightLeftHomeEndAndSpace) {
  const std::string open = std::string(testing::kOpenInput);
  const struct {
    std::string keys;
    int column;
  } cases[] = {
      {"<Left>", 3},
      {"<Right>", 4},
      {"<Right><Right>", 8},
      {"<Right><Right><Left>", 4},
      {" ", 4},
      {"<Space><Space>", 8},
      {"<End>", 77},
      {"<End><Right>", 77},
      {"<End><Home>", 3},
      {"<End><Left>", 73},
      {"<End><Left><Left>", 72},
      {"<Home>" + repeat("<Right>", 16), 34},
      {repeat("<Right>", 17), 38},
      {repeat("<Right>", 18), 42},
      {repeat("<Right>", 21), 54},
      {repeat("<Right>", 21) + "<Left>", 50},
      {repeat("<Right>", 21) + "<Left><Left>", 46},
      {repeat("<Right>", 6) + "<Left>", 11},
  };
  for (const auto& c : cases) {
    Vu4Run run(open + c.keys);
    run.run();
    SCOPED_TRACE(c.keys);
    expect_cursor(run.screen(), c.column, 1);
    expect_screen(run.screen(), editor_screen({}));  // nothing stored
  }
}

TEST(Vu4Editor, KeysOutsideTheTypableSetAreIgnored) {
  Vu4Run run(keys({testing::kOpenInput, "<Enter><Backspace>JZegikqy-+,<Tab><F1><F10><Ins><Del>"}));
  run.run();
  expect_screen(run.screen(), editor_screen({}));
  expect_cursor(run.screen(), 3, 1);
}

TEST(Vu4Editor, EveryTypableCharacter) {
  // All of them into the 75 columns' worth of fields of row 1, from column 3 on.
  Vu4Run run(keys({testing::kOpenInput, "0123456789.abcdfhjlmnoprstuvwxz<F2>"}));
  run.run();
  const std::string file = run.machine.directory.read("mpr.vu4").value();
  // N 01, Adr 2345, Mnem 6789, Inst .A, P BCDF, X H, CCE J, COM L, /RLD M, CI N, M OPRS,
  // V TUVW, LC xZ....; in the file order.
  EXPECT_EQ(file.substr(0, 64), std::string("H\r\nJ\r\nL\r\nM\r\nN\r\n.\r\n01\r\n.A\r\n6789\r\n"
                                            "2345\r\nBCDF\r\nOPRS\r\nTUVW\r\nxZ....\r\n"));
}

// --- rows, scrolling and pages ----------------------------------------------------------------

TEST(Vu4Editor, DownFromLineTwentyScrollsAndUpFromLineOneScrollsBack) {
  const SequencerTable table = numbered_table();
  const std::string to_20 = kEditLoaded + repeat("<Down>", 19);
  Vu4Run run(keys({to_20, "<Down>", repeat("<Up>", 19), "<Up>", "<Up>"}));
  run.with_table(table).run();
  expect_screen(run.after(to_20), editor_screen(grid_lines(table, 1, 20)));
  expect_cursor(run.after(to_20), 3, 20);
  // Row 21 on line 20.
  expect_screen(run.after(to_20 + "<Down>"), editor_screen(grid_lines(table, 2, 21)));
  expect_cursor(run.after(to_20 + "<Down>"), 3, 20);
  // Up 19 times: row 2 on line 1, nothing scrolled yet.
  expect_screen(run.after(to_20 + "<Down>" + repeat("<Up>", 19)),
                editor_screen(grid_lines(table, 2, 21)));
  // Row 1 comes in on line 1; Up on row 1 does nothing.
  expect_screen(run.after(to_20 + "<Down>" + repeat("<Up>", 20)),
                editor_screen(grid_lines(table, 1, 20)));
  expect_screen(run.screen(), editor_screen(grid_lines(table, 1, 20)));
  expect_cursor(run.screen(), 3, 1);
}

TEST(Vu4Editor, UpFromRowTwentyOneOnLineOneShowsRowTwenty) {
  const SequencerTable table = numbered_table();
  Vu4Run run(keys({kEditLoaded, "<PgDn><End><Up>"}));
  run.with_table(table).run();
  expect_screen(run.screen(), editor_screen(grid_lines(table, 20, 39)));
  expect_cursor(run.screen(), 77, 1);  // the column stays
}

TEST(Vu4Editor, PagesOfTwentyRows) {
  const SequencerTable table = numbered_table();
  const struct {
    std::string_view keys;
    int first_row;  // shown on line 1, the cursor there
  } cases[] = {
      {"<Down><Down><Down><Down><PgDn>", 21},       // PgDn on row 5
      {"<PgDn><Down><Down><Down><Down><PgUp>", 1},  // PgUp on row 25
      {"<Down><PgUp>", 1},                          // row 2: to the top of the page
      {"<PgDn><PgDn>", 41},
      {"<PgDn><PgDn><PgDn>", 61},
      {"<PgDn><PgDn><PgDn><PgDn>", 81},
      {"<PgDn><PgDn><PgDn><PgDn><PgDn>", 81},  // the last page again
      {"<PgDn><PgDn><PgDn><PgDn><PgUp>", 61},  // from 81-100 back to 61-80
      {"<PgDn><PgDn><PgDn><PgDn><PgUp><PgUp>", 41},
      {"<PgDn><PgDn><PgDn><PgDn><Down><PgUp>", 61},
      {"<PgDn><PgDn><PgDn><PgDn><PgUp><PgUp><PgUp>", 21},
      {"<PgDn><Down><PgUp>", 1},  // rows 21-40 go back to 1-20
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys));
    Vu4Run run(kEditLoaded + "<End>" + std::string(c.keys));
    run.with_table(table).run();
    const int last = c.first_row + 19;
    std::vector<std::string> lines = grid_lines(table, c.first_row, std::min(last, 99));
    expect_screen(run.screen(), editor_screen(lines));  // row 100 is empty
    expect_cursor(run.screen(), 3, 1);
  }
}

TEST(Vu4Editor, PgUpOnRowOneDoesNothing) {
  const SequencerTable table = numbered_table();
  Vu4Run run(kEditLoaded + "<End><PgUp>");
  run.with_table(table).run();
  expect_screen(run.screen(), editor_screen(grid_lines(table, 1, 20)));
  expect_cursor(run.screen(), 77, 1);
}

TEST(Vu4Editor, RowNinetyNineIsTheLastReachableAndRowHundredShowsOnTheLastPage) {
  SequencerTable table = numbered_table();
  table.row(100) = testing::make_row("JZ..", {{Field::N, "00"}, {Field::Adr, "7777"}});
  Vu4Run run(keys({kEditLoaded, repeat("<PgDn>", 4), repeat("<Down>", 25), "1"}));
  run.with_table(table).run();
  const Screen s = run.screen();
  table.row(99).N = "19";
  expect_screen(s, editor_screen(grid_lines(table, 81, 100)));
  EXPECT_EQ(s.text(3, 25, 11), "00   7777  ");
  // The cursor stopped on row 99 (line 19); the 1 went into row 99's N.
  expect_cursor(s, 4, 19);
  EXPECT_EQ(s.text(3, 24, 2), "19");
}

// --- F2 and F3 --------------------------------------------------------------------------------

TEST(Vu4Editor, SaveThenLoadKeepsEveryFieldOfEveryRow) {
  const SequencerTable table = filled_table();
  // Load, save over the file, empty the table with "Увiд", load again and page through.
  const std::string loaded_again = keys({kEditLoaded, "<F2><Esc><Left><Enter><F3>"});
  Vu4Run run(loaded_again + repeat("<PgDn>", 4));
  run.with_table(table);
  run.machine.directory.write("mpr.vu4", table_to_file(table));
  const std::string original = run.machine.directory.read("mpr.vu4").value();
  run.run();
  EXPECT_EQ(run.machine.directory.read("mpr.vu4").value(), original);
  EXPECT_EQ(original.size(), 6400U);
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const Screen& s = run.after(loaded_again + repeat("<PgDn>", page));
    expect_screen(s, editor_screen(grid_lines(table, 20 * page + 1, 20 * page + 20)));
  }
}

TEST(Vu4Editor, F2AndF3GoBackToRowOne) {
  const SequencerTable table = numbered_table();
  for (std::string_view key : {"<F2>", "<F3>"}) {
    SCOPED_TRACE(std::string(key));
    Vu4Run run(keys({kEditLoaded, "<PgDn><PgDn><Down><End>", key}));
    run.with_table(table).run();
    expect_screen(run.screen(), editor_screen(grid_lines(table, 1, 20)));
    expect_cursor(run.screen(), 3, 1);
  }
}

TEST(Vu4Editor, LoadingAMissingFileChangesNothingAndShowsNothing) {
  Vu4Run run(keys({testing::kOpenInput, "0<F3>"}));
  run.run();
  expect_screen(run.screen(), editor_screen({"  0.   ....   ....   ..   ....   .   .   .   .   .   "
                                             "....   ....   ......   ."}));
  expect_cursor(run.screen(), 3, 1);
}

// A save that fails says so; the table stays as typed, and the old file as it was.
void expect_failed_save(Vu4Run& run, const std::string& before_f2) {
  const Screen& window = run.after(before_f2 + "<F2>");
  SequencerTable typed = numbered_table();
  typed.row(1).Adr = "7777";
  std::vector<std::string> rows = kEditorHeading;
  rows.insert(rows.end(),
              {grid_line(typed.row(1)), grid_line(typed.row(2)), "",
               " ┌" + repeat("─", 27) + " Помилка запису " + repeat("─", 33) + "┐",
               " │" + std::string(76, ' ') + "│",
               " │   Файл mpr.vu4 не записано, старий файл не змiнено" + std::string(25, ' ') + "│",
               " │" + std::string(76, ' ') + "│", " └" + repeat("─", 76) + "┘"});
  expect_screen(window, rows);
  EXPECT_FALSE(window.cursor_visible);
  // After a key: the grid from row 1 with what was typed.
  expect_screen(run.screen(), editor_screen(grid_lines(typed, 1, 20)));
  expect_cursor(run.screen(), 3, 1);
}

TEST(Vu4Editor, SaveThatCannotWriteTheFileSaysSoAndKeepsTheOldFile) {
  const std::string before_f2 = keys({kEditLoaded, "<Right><Right>7777"});
  Vu4Run run(before_f2 + "<F2><Enter>");
  run.with_table(numbered_table());
  const std::string old_file = table_to_file(numbered_table());
  {
    const platform::FileSizeLimit full(1000);  // the write fails part-way
    run.run();
  }
  expect_failed_save(run, before_f2);
  EXPECT_EQ(run.machine.directory.read("mpr.vu4").value(), old_file);
  // Nothing half-written is left beside it (the folder's lock file aside).
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.machine.directory.path()))
    if (entry.path().filename() != ".vu4emu.lock") ++files;
  EXPECT_EQ(files, 1);
}

TEST(Vu4Editor, SaveWhereTheFileCannotBeCreatedSaysSo) {
  // A directory stands where the file would go: F3 finds no file, F2 cannot replace it.
  const std::string before_f2 = keys({testing::kOpenInput, "<F3><Right><Right>7777"});
  Vu4Run run(before_f2 + "<F2><Esc>");
  std::filesystem::create_directory(run.machine.directory.path() / "mpr.vu4");
  run.machine.directory.write("mpr.vu4/kept", "kept");
  run.run();
  const Screen& window = run.after(before_f2 + "<F2>");
  EXPECT_EQ(window.text(30, 9, 16), " Помилка запису ") << window.dump();
  EXPECT_EQ(testing::rtrim(window.text(1, 11, 60)),
            " │   Файл mpr.vu4 не записано, старий файл не змiнено");
  expect_screen(run.screen(), editor_screen({"  ..   7777   ....   ..   ....   .   .   .   .   .   "
                                             "....   ....   ......   ."}));
  EXPECT_EQ(run.machine.directory.read("mpr.vu4/kept"), "kept");
}

// --- another copy in the same folder ---------------------------------------------------------

// A table whose row 1 has only N.
SequencerTable numbered_row_one(std::string_view n) {
  SequencerTable table;
  table.row(1).N = n;
  return table;
}

// Another copy of vu4emu started in the same folder while the test's copy runs: told that the
// program is open, it goes on (Enter), types N "07" into row 1 of a new table, saves it and ends.
void run_other_copy() {
  platform::Headless other(
      keys({"<Enter>", testing::kOpenInput, "07<F2><Esc><Left><Left><Enter>"}));
  platform::Console console(other);
  EXPECT_EQ(other.run(console, run_vu4emu).exit_code, 1);
  ASSERT_EQ(other.keys_left(), 0U);
}

// Rows 9-13 of the question before a save over a changed file.
const std::vector<std::string> kReplaceQuestion =
    testing::question_rows("Файл mpr.vu4 змiнено на диску пiсля останнього читання або запису",
                           "Замiнити файл - <Enter>, не записувати - <Esc>");

// This copy types N "01" into a new table; meanwhile the other copy saves its own.
const std::string kTypedBeside = keys({testing::kOpenInput, "01"});

// Runs this copy, started with or without "mpr.vu4" in the folder, through kTypedBeside and then
// the rest of its script while the other copy saves after kTypedBeside.
void run_beside_other_copy(Vu4Run& run, bool file_at_start) {
  if (file_at_start) run.with_table(numbered_table());
  run.machine.frontend.at_key_wait(platform::parse_keys(kTypedBeside).size(), run_other_copy);
  run.run();
}

TEST(Vu4Editor, SaveOverAFileAnotherCopyWroteMeanwhileAsksFirst) {
  // No file at start-up: the other copy's file appears meanwhile.
  const std::string& typed = kTypedBeside;
  const std::string kept = typed + "<F2><Esc>";
  const std::string replaced = kept + "<F2><Enter>";
  Vu4Run run(replaced + "<F2>");
  run_beside_other_copy(run, false);
  const std::string grid_01 =
      "  01   ....   ....   ..   ....   .   .   .   .   .   ....   ....   ......   .";

  const Screen& question = run.after(typed + "<F2>");
  expect_rows(question, 6, {grid_01, kEmptyLine, ""});
  expect_rows(question, 9, kReplaceQuestion);
  for (int r = 14; r <= 25; ++r) EXPECT_EQ(testing::rtrim(question.line(r)), "") << r;
  EXPECT_FALSE(question.cursor_visible);
  // Esc: the other copy's file stays, the grid comes back from row 1 with the table as typed.
  expect_screen(run.after(kept), editor_screen({grid_01}));
  expect_cursor(run.after(kept), 3, 1);
  // Asked again while the file is still not the one this copy saw; Enter replaces it.
  expect_rows(run.after(kept + "<F2>"), 9, kReplaceQuestion);
  expect_screen(run.after(replaced), editor_screen({grid_01}));
  // Saved by this copy, the file is the one it saw: the next F2 saves without a question.
  expect_screen(run.screen(), editor_screen({grid_01}));
  EXPECT_EQ(run.waits().size(), platform::parse_keys(replaced).size() + 2);
  EXPECT_EQ(run.machine.directory.read("mpr.vu4"), table_to_file(numbered_row_one("01")));
}

TEST(Vu4Editor, EscAtTheQuestionKeepsTheOtherCopysFile) {
  Vu4Run run(kTypedBeside + "<F2><Right><F10><Esc><Esc>");
  run_beside_other_copy(run, true);
  // Keys other than Enter and Esc leave the question standing.
  for (const char* more : {"", "<Right>", "<Right><F10>"})
    expect_rows(run.after(kTypedBeside + "<F2>" + more), 9, kReplaceQuestion);
  EXPECT_EQ(run.machine.directory.read("mpr.vu4"), table_to_file(numbered_row_one("07")));
}

TEST(Vu4Editor, LoadingTheOtherCopysFileMakesItTheOneSeen) {
  Vu4Run run(kTypedBeside + "<F3><Right>8<F2>");
  run_beside_other_copy(run, true);
  expect_screen(run.screen(), editor_screen({"  08   ....   ....   ..   ....   .   .   .   .   .   "
                                             "....   ....   ......   ."}));
  EXPECT_EQ(run.machine.directory.read("mpr.vu4"), table_to_file(numbered_row_one("08")));
}

// As root in a student's folder, where the student made mpr.vu4 a link to a file of root's: F2
// says the file was not written, and root's file stays as it was.
TEST(Vu4Editor, SaveRefusesALinkPlantedInAnotherUsersFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
  const std::string before_f2 = keys({testing::kOpenInput, "<Right><Right>7777"});
  Vu4Run run(before_f2 + "<F2><Esc>");
  const std::filesystem::path folder = run.machine.directory.path();
  run.machine.directory.write("victim", "root's");
  ASSERT_EQ(chmod((folder / "victim").c_str(), 0600), 0);
  std::filesystem::create_symlink("victim", folder / "mpr.vu4");
  constexpr uid_t kStudent = 4242;
  ASSERT_EQ(lchown((folder / "mpr.vu4").c_str(), kStudent, kStudent), 0);
  ASSERT_EQ(chown(folder.c_str(), kStudent, kStudent), 0);
  run.run();
  const Screen& window = run.after(before_f2 + "<F2>");
  EXPECT_EQ(window.text(30, 9, 16), " Помилка запису ") << window.dump();
  EXPECT_EQ(run.machine.directory.read("victim"), "root's");
  EXPECT_EQ(std::filesystem::read_symlink(folder / "mpr.vu4"), "victim");
}

// A copy killed while it saved left its temporary file: the next start removes it.
TEST(Vu4Editor, StartRemovesTheTemporaryFileOfAKilledSave) {
  Vu4Run run("");
  run.with_table(numbered_table());
  run.machine.directory.write("mpr.vu4.k1LLed", "half a table");
  run.run();
  EXPECT_FALSE(run.machine.directory.read("mpr.vu4.k1LLed"));
  EXPECT_EQ(run.machine.directory.read("mpr.vu4"), table_to_file(numbered_table()));
}

// --- damaged files ----------------------------------------------------------------------------

TEST(Vu4Editor, DamagedFileLoadsPaddedAndTheRunReportsTheFault) {
  // Row 1: X "1", CCE from an empty line, N "1" short, Mnem "CON", the rest missing.
  Vu4Run run(keys({kEditLoaded, "<Esc>", testing::kRunAfterLoad}));
  run.machine.directory.write("mpr.vu4", "1\r\n\r\n0\r\n1\r\n1\r\n0\r\n1\r\n14\r\nCON\r\n");
  run.run();
  expect_screen(run.after(kEditLoaded),
                editor_screen({"  1.   ....   CON.   14   ....   1   .   0   1   1   ....   ....   "
                               "......   0"}));
  expect_rows(run.screen(), 11,
              {" │   Помилка нумерацii рядкiв в рядку 1" + std::string(39, ' ') + "│"});
}

TEST(Vu4Editor, BytesOutsideTheTypableSetShowAsTheirPictures) {
  // X .. /OE control and high bytes, N from an empty line, Inst two NUL bytes.
  const std::string file("\x01\r\n\t\r\n\x1b\r\n\x07\r\n\b\r\n\xdb\r\n\r\n\0\0\r\n", 24);
  Vu4Run run(keys({kEditLoaded, "1<F2>"}));
  run.machine.directory.write("mpr.vu4", file);
  run.run();
  expect_rows(run.after(kEditLoaded), 6,
              {"  ..   ....   ....        ....   ☺   ○   ←   •   ◘   ....   ....   ......   █"});
  EXPECT_TRUE(run.machine.frontend.tones().empty());  // the BEL byte did not ring
  // The padded N took the typed 1 at its first position; the other bytes stay as loaded.
  EXPECT_EQ(run.machine.directory.read("mpr.vu4")->substr(0, 26),
            std::string("\x01\r\n\t\r\n\x1b\r\n\x07\r\n\b\r\n\xdb\r\n1.\r\n\0\0\r\n", 26));
}

TEST(Vu4Editor, BinaryFileLoadsWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 50000; ++i) binary += static_cast<char>((i * 131 + i / 97) % 256);
  for (std::string_view then :
       {testing::kRunAfterLoad, std::string_view("<Right><Right><Enter>")}) {
    Vu4Run run(keys({kEditLoaded, repeat("<PgDn>", 4), "x<Esc>", then, "<Enter>"}));
    run.machine.directory.write("mpr.vu4", binary);
    run.run();
    EXPECT_TRUE(run.result.script_ended);
    // The run or the step is refused with an input error.
    bool refused = false;
    for (const Screen& s : run.waits())
      refused = refused || s.text(30, 9, 16) == " Помилка набору ";
    EXPECT_TRUE(refused);
    expect_menu(run.screen(), std::string(then) == std::string(testing::kRunAfterLoad) ? 4 : 5);
  }
}

}  // namespace
}  // namespace vu4emu
