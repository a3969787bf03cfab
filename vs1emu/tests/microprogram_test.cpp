/*
 * Checks the conversions between a microinstruction and its 19 characters of text, between octal
 * text and numbers, and between the table and its file. The file is 99 rows of 19 characters with
 * no separators, 1881 bytes in all, so the width of a field decides where the next one lies. Two
 * kinds of blank row have to be kept apart: dots in a cleared row, and empty strings in a row that
 * a short file did not reach. File tests work through a fixture with its own scratch directory and
 * Microprogram.
 */
#include "vs1emu/core/microprogram.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.hpp"

namespace vs1emu {
namespace {

const std::string kFileName(kMicroprogramFileName);

// RB and RA hold different registers, so text that swapped the two fields would not match
// kExampleRowText.
Microinstruction example_row() {
  return {.Instr = "301",
          .RB = "02",
          .RA = "01",
          .OE = "0",
          .SQ15 = "x",
          .SQ0 = "x",
          .SB15 = "x",
          .SB0 = "x",
          .CI = "0",
          .D = "xxxxxx"};
}
constexpr std::string_view kExampleRowText = "30102010xxxx0xxxxxx";

TEST(Vs1RowText, IsTheFieldsOneAfterAnother) {
  EXPECT_EQ(row_to_text(example_row()), kExampleRowText);
  EXPECT_EQ(row_from_text(kExampleRowText), example_row());
  EXPECT_EQ(row_to_text(Microinstruction{}), std::string(19, '.'));
  Microinstruction cut = example_row();
  // The first 11 characters hold Instr, RB, RA, OE, SQ15, SQ0 and SB15 (3 + 2 + 2 + 1 + 1 + 1 +
  // 1), so a cut there leaves these three fields empty and not dotted.
  cut.SB0 = cut.CI = cut.D = "";
  EXPECT_EQ(row_from_text(kExampleRowText.substr(0, 11)), cut);
  EXPECT_EQ(row_from_text(std::string(kExampleRowText) + "tail"), example_row());
}

// Fields loaded short are written at their full width, padded with "." on the right.
TEST(Vs1RowText, PadsShortFieldsToTheirWidth) {
  Microinstruction cut = example_row();
  cut.SB0 = cut.CI = cut.D = "";
  EXPECT_EQ(row_to_text(cut), "30102010xxx........");
  // The other fields keep their dots. Instr gives 3 and two dots, RB to CI give ten dots, and D
  // gives 12 and four dots: 19 characters.
  Microinstruction part;
  part.Instr = "3";
  part.RB = "";
  part.D = "12";
  EXPECT_EQ(row_to_text(part), "3............12....");
}

// A row whose fields are all empty, as a short file leaves them.
Microinstruction blank_row() {
  // Not the same as Microinstruction{}, whose fields hold dots: is_empty_row is false for this
  // row.
  return row_from_text("");
}

TEST(Vs1RowLabel, IsTheNumberRightAlignedInTwoColumns) {
  EXPECT_EQ(row_label(1), " 1");
  EXPECT_EQ(row_label(9), " 9");
  EXPECT_EQ(row_label(10), "10");
  EXPECT_EQ(row_label(99), "99");
}

// The address is exactly two octal digits, up to 17: 13 is 1 * 8 + 3 = 11, while 20 would be 16
// and gives no index. Shorter or longer text gives none either.
TEST(Vs1RegisterIndex, ReadsTheSixteenOctalAddresses) {
  const struct {
    std::string_view text;
    std::optional<int> index;
  } cases[] = {
      {"00", 0},  {"07", 7},  {"10", 8},  {"17", 15}, {"13", 11},
      {"xx", {}}, {"08", {}}, {"18", {}}, {"20", {}}, {"1x", {}},
      {"x1", {}}, {"..", {}}, {"1", {}},  {"", {}},   {"017", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(register_index(c.text), c.index) << c.text;
}

// Six octal digits could hold 18 bits, so the first may only be 0 or 1. 100000 is bit 15 alone and
// reads as -32768; 200000 would need a seventeenth bit and is refused.
TEST(Vs1OctalToWord, ReadsSixOctalDigitsAsTwosComplement) {
  const struct {
    std::string_view text;
    std::optional<std::int16_t> word;
  } cases[] = {
      {"000000", 0},  {"000017", 15}, {"077777", 32767}, {"100000", -32768}, {"100001", -32767},
      {"177777", -1}, {"000010", 8},  {"200000", {}},    {"777777", {}},     {"17777x", {}},
      {"xxxxxx", {}}, {"17777", {}},  {"0000008", {}},   {"000008", {}},     {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(octal_to_word(c.text), c.word) << c.text;
}

// A negative word is written as its 16-bit pattern: -32767 becomes 65536 - 32767 = 32769, which is
// 100001 in octal.
TEST(Vs1WordToOctal, WritesSixCharactersWithLeadingZeros) {
  const struct {
    std::int16_t word;
    std::string_view text;
  } cases[] = {
      {0, "000000"},     {-1, "177777"},     {8, "000010"},  {-32768, "100000"},
      {32767, "077777"}, {-32767, "100001"}, {15, "000017"},
  };
  for (const auto& c : cases) EXPECT_EQ(word_to_octal(c.word), c.text) << c.word;
}

TEST(Vs1WordToOctal, IsInvertedByOctalToWordForEveryWord) {
  // Counts in int, because a 16-bit counter cannot go past 32767 to end the loop.
  for (int w = -32768; w <= 32767; ++w) {
    const auto word = static_cast<std::int16_t>(w);
    ASSERT_EQ(octal_to_word(word_to_octal(word)), word) << w;
  }
}

TEST(Vs1ClearMicroprogram, EmptiesEveryRowAndLocksProcessingAndPrinting) {
  Microprogram program;
  program.table.row(1) = example_row();
  program.table.row(99).CI = "1";
  // Both start false so that clearing has to set them. The length and edit_mode get values that
  // show they are left alone.
  program.check_pending = program.result_pending = false;
  program.program_length = 7;
  program.edit_mode = true;

  clear_microprogram(program);

  for (int n = 1; n <= kRowCount; ++n) EXPECT_TRUE(is_empty_row(program.table.row(n))) << n;
  EXPECT_TRUE(program.check_pending);
  EXPECT_TRUE(program.result_pending);
  EXPECT_EQ(program.program_length, 7);
  EXPECT_TRUE(program.edit_mode);
}

TEST(Vs1EmptyRow, NeedsEveryFieldToHoldOnlyItsPlaceholder) {
  EXPECT_TRUE(is_empty_row(Microinstruction{}));
  for (const FieldInfo& f : kFields) {
    Microinstruction m;
    (m.*f.member)[0] = 'x';
    EXPECT_FALSE(is_empty_row(m)) << f.name;
    // An empty string is not the placeholder, so the row counts as used. This is what makes rows
    // left by a short file fail the check.
    m.*f.member = "";
    EXPECT_FALSE(is_empty_row(m)) << f.name << " empty";
  }
}

// Saving and loading take no file name, so the tests put their bytes into directory, or read them
// back from it, under the fixed name.
class Vs1MicroprogramFile : public ::testing::Test {
 protected:
  void SetUp() override { clear_microprogram(program); }

  std::string saved_file() {
    // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and cannot stand
    // in a function that returns a string. If no file is found, the placeholder text makes the
    // caller's comparison fail readably.
    EXPECT_EQ(save_microprogram(program), 0);
    return directory.read(kFileName).value_or("<no file>");
  }
  // Loads bytes as the content of "mpr.vs1"; expects the load to succeed.
  void load(std::string_view bytes) {
    directory.write(kFileName, bytes);
    EXPECT_TRUE(load_microprogram(program));
  }
  // Expects the table to begin with first_rows and every later row to be blank.
  void expect_rows_then_blank(const std::vector<Microinstruction>& first_rows) {
    int n = 1;
    for (const Microinstruction& expected : first_rows)
      EXPECT_EQ(program.table.row(n++), expected) << "row " << n - 1;
    // n carries on from the loop above. These rows must hold empty strings; a row of dots would
    // not be equal.
    for (; n <= kRowCount; ++n) ASSERT_EQ(program.table.row(n), blank_row()) << "row " << n;
  }

  platform::ScratchDirectory directory;
  Microprogram program;
};

TEST_F(Vs1MicroprogramFile, SavedAfterClearingHolds1881Dots) {
  EXPECT_EQ(saved_file(), std::string(1881, '.'));
}

TEST_F(Vs1MicroprogramFile, StoresRowNAt19TimesNMinus1) {
  program.table.row(2) = example_row();
  program.table.row(99) = example_row();
  const std::string file = saved_file();
  ASSERT_EQ(file.size(), 1881u);
  EXPECT_EQ(file.substr(0, 19), std::string(19, '.'));
  EXPECT_EQ(file.substr(19, 19), kExampleRowText);
  // Row 99 starts at 19 * 98 = 1862. Taking the rest of the file also shows that nothing follows
  // the row.
  EXPECT_EQ(file.substr(19 * 98), kExampleRowText);
}

TEST_F(Vs1MicroprogramFile, RoundTripGivesBackTheTableAndTheSize) {
  for (int n = 1; n <= kRowCount; ++n) {
    Microinstruction& m = program.table.row(n);
    m = example_row();
    // Makes D differ from row to row, so that rows in the wrong place show: row 1 gets 010007 and
    // row 99 gets 010693. The 9 is no octal digit, but the file keeps text as it is.
    m.D = "0" + std::to_string(10000 + n * 7).substr(0, 5);
    m.RB[1] = static_cast<char>('0' + n % 8);
    if (n % 3 == 0) m.SB0 = "-";
  }
  program.table.row(50) = Microinstruction{};
  const Microprogram saved = program;
  const std::string file = saved_file();
  EXPECT_EQ(file.size(), 1881u);

  // Emptied first, so that the rows compared below can come only from the file.
  clear_microprogram(program);
  EXPECT_TRUE(load_microprogram(program));
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(program.table.row(n), saved.table.row(n)) << n;
  EXPECT_EQ(saved_file(), file);
}

// A one-row file leaves rows 2-99 with empty fields; saved, they take their 19 places again.
TEST_F(Vs1MicroprogramFile, SavingAShortFileGivesEveryRowItsPlace) {
  load(kExampleRowText);
  program.table.row(3) = example_row();
  const std::string file = saved_file();
  ASSERT_EQ(file.size(), 1881u);
  EXPECT_EQ(file.substr(0, 19), kExampleRowText);
  EXPECT_EQ(file.substr(19, 19), std::string(19, '.'));
  EXPECT_EQ(file.substr(38, 19), kExampleRowText);
  EXPECT_EQ(file.substr(57), std::string(1881 - 57, '.'));
  // Loading the padded file turns row 2 from empty strings into dots, so it now counts as an
  // unused row.
  load(file);
  EXPECT_EQ(program.table.row(2), Microinstruction{});
  EXPECT_EQ(program.table.row(3), example_row());
}

TEST_F(Vs1MicroprogramFile, LoadLocksProcessingAndPrintingAndLeavesTheLength) {
  program.check_pending = program.result_pending = false;
  program.program_length = 4;
  load(std::string(1881, '.'));
  EXPECT_TRUE(program.check_pending);
  EXPECT_TRUE(program.result_pending);
  EXPECT_EQ(program.program_length, 4);
}

TEST_F(Vs1MicroprogramFile, MissingFileChangesNothing) {
  program.table.row(1) = example_row();
  // False here, so that a failed load that locked processing or printing would show.
  program.check_pending = program.result_pending = false;
  const Microprogram before = program;
  EXPECT_FALSE(load_microprogram(program));
  for (int n = 1; n <= kRowCount; ++n) EXPECT_EQ(program.table.row(n), before.table.row(n)) << n;
  EXPECT_FALSE(program.check_pending);
  EXPECT_FALSE(program.result_pending);
}

TEST_F(Vs1MicroprogramFile, FoundUnderAnotherLetterCase) {
  // Only the case differs from mpr.vs1, which matters where the file system tells the two apart.
  directory.write("MPR.VS1", kExampleRowText);
  EXPECT_TRUE(load_microprogram(program));
  EXPECT_EQ(program.table.row(1), example_row());
}

// What a file of unusual content loads as: the rows given, and every later row blank.
TEST_F(Vs1MicroprogramFile, ShortFilesAndLineBreaksLeaveTheRestOfTheFieldsShort) {
  Microinstruction cut_in_instr = blank_row();
  cut_in_instr.Instr = "30";
  // D starts after 13 characters, so a file of 16 bytes leaves three of its six.
  Microinstruction cut_in_d = example_row();
  cut_in_d.D = "xxx";
  Microinstruction cut_at_rb = blank_row();
  cut_at_rb.Instr = "301";
  // A line break ends the reading: with CR LF after 19 bytes the second row of text is not loaded,
  // and row 2 stays blank. Without the break, the same two rows make the 38 bytes case and both
  // load.
  const struct {
    std::string_view name;
    std::string bytes;
    std::vector<Microinstruction> first_rows;
  } cases[] = {
      {"empty file", "", {}},
      {"19 bytes", std::string(kExampleRowText), {example_row()}},
      {"CR LF after 19",
       std::string(kExampleRowText) + "\r\n" + std::string(kExampleRowText),
       {example_row()}},
      {"LF after 19",
       std::string(kExampleRowText) + "\n" + std::string(kExampleRowText),
       {example_row()}},
      {"CR after 19",
       std::string(kExampleRowText) + "\r" + std::string(kExampleRowText),
       {example_row()}},
      {"break inside Instr", "30\r\n" + std::string(kExampleRowText), {cut_in_instr}},
      {"break after Instr", "301\n02", {cut_at_rb}},
      {"ends inside D", std::string(kExampleRowText.substr(0, 16)), {cut_in_d}},
      {"38 bytes",
       std::string(kExampleRowText) + std::string(kExampleRowText),
       {example_row(), example_row()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_microprogram(program);
    load(c.bytes);
    expect_rows_then_blank(c.first_rows);
  }
}

// More files worked by hand: where the break or the end falls decides which fields are short.
TEST_F(Vs1MicroprogramFile, LineBreaksAndLengthsAtOtherPlaces) {
  const std::string row(kExampleRowText);
  std::string all_rows;
  for (int n = 1; n <= kRowCount; ++n) all_rows += row;
  Microinstruction instr_only = blank_row();
  instr_only.Instr = "301";
  Microinstruction d_cut = example_row();
  d_cut.D = "xxxxx";
  // Built with a count, since a string made from the literal "\0" would be empty.
  const std::string nul_field(1, '\0');
  const Microinstruction nul_row = {nul_field + nul_field + nul_field,
                                    nul_field + nul_field,
                                    nul_field + nul_field,
                                    nul_field,
                                    nul_field,
                                    nul_field,
                                    nul_field,
                                    nul_field,
                                    nul_field,
                                    std::string(6, '\0')};
  const struct {
    std::string_view name;
    std::string bytes;
    std::vector<Microinstruction> first_rows;  // then blank rows up to 99
  } cases[] = {
      {"CR LF first", "\r\n" + row, {}},
      {"CR LF inside row 2", row + "301\r\n" + row, {example_row(), instr_only}},
      {"CR LF at a field boundary of row 1", "301" + std::string("\r\n02"), {instr_only}},
      {"CR inside D", row.substr(0, 18) + "\r" + row, {d_cut}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_microprogram(program);
    load(c.bytes);
    expect_rows_then_blank(c.first_rows);
  }

  // 1880 bytes: only the last field of row 99 is short.
  load(all_rows.substr(0, 1880));
  // Row 99 starts at 1862, so 1880 bytes leave it 18 characters: 13 for the fields before D and
  // five of D.
  for (int n = 1; n < kRowCount; ++n) ASSERT_EQ(program.table.row(n), example_row()) << n;
  EXPECT_EQ(program.table.row(99), d_cut);

  // 1881 NUL bytes: NUL is a character like any other.
  load(std::string(kFileSize, '\0'));
  for (int n = 1; n <= kRowCount; ++n) ASSERT_EQ(program.table.row(n), nul_row) << n;
  // The fields have their full width, so no dots are added and the bytes come back unchanged.
  EXPECT_EQ(saved_file(), std::string(kFileSize, '\0'));
}

TEST(Vs1WordToOctal, WritesThreeBitsADigitAtMoreValues) {
  const struct {
    std::int16_t word;
    std::string_view text;
  } cases[] = {
      {1, "000001"},      {7, "000007"},      {4096, "010000"},   {-4096, "170000"},
      {21845, "052525"},  {-21846, "125252"}, {-8, "177770"},     {16384, "040000"},
      {-16384, "140000"}, {32766, "077776"},  {-32767, "100001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(word_to_octal(c.word), c.text) << c.word;
    EXPECT_EQ(octal_to_word(c.text), c.word) << c.text;
  }
}

TEST_F(Vs1MicroprogramFile, LoadsAnyOtherBytesAsTheyAre) {
  std::string bytes = "89A";
  // Appended apart, because a NUL inside the literal would end the string there.
  bytes += '\0';
  // Two literals, because a hex escape takes in the hex digits that follow it and would swallow
  // the 0 after \xFF. The byte 1A, the old DOS end-of-file mark, must not stop the load.
  bytes +=
      "bZ\t\x1A\xFF"
      "0x.-12345";
  ASSERT_EQ(bytes.size(), 18u);  // the first dot of the padding completes D
  load(bytes + std::string(1881 - 18, '.'));
  const Microinstruction& m = program.table.row(1);
  EXPECT_EQ(m.Instr, "89A");
  EXPECT_EQ(m.RB, std::string("\0b", 2));
  EXPECT_EQ(m.RA, "Z\t");
  EXPECT_EQ(m.OE, "\x1A");
  EXPECT_EQ(m.SQ15, "\xFF");
  EXPECT_EQ(m.SQ0, "0");
  EXPECT_EQ(m.SB15, "x");
  EXPECT_EQ(m.SB0, ".");
  EXPECT_EQ(m.CI, "-");
  EXPECT_EQ(m.D, "12345.");
  EXPECT_TRUE(is_empty_row(program.table.row(2)));
}

TEST_F(Vs1MicroprogramFile, IgnoresWhatFollowsThe99Rows) {
  std::string bytes;
  for (int n = 1; n <= kRowCount; ++n) bytes += kExampleRowText;
  // A full hundredth row and a tail, neither of which has a place in the table.
  load(bytes + "30102010xxxx0xxxxxx-tail");
  for (int n = 1; n <= kRowCount; ++n) ASSERT_EQ(program.table.row(n), example_row()) << n;
}

TEST_F(Vs1MicroprogramFile, SaveReportsAFailureAndKeepsWhatWasThere) {
  // A directory under the file's name keeps the save from creating the file, so an error has to be
  // returned and the directory left standing.
  std::filesystem::create_directory(directory.path() / "mpr.vs1");
  EXPECT_NE(save_microprogram(program), 0);
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "mpr.vs1"));
}

}  // namespace
}  // namespace vs1emu
