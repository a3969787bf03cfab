// Finding a task's printout in a student's printer file, where everything printed is appended.
#include "packaging/grading/printout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.hpp"

namespace grading {
namespace {

using platform::operator""_cp866;

// Printer bytes: the lines with CR LF.
std::string printed(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so printouts can be joined end to end without running two
  // lines together.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

const std::string kHeading(" Массив М (ГМП) "_cp866);
const std::string kExpected = printed({"", kHeading, "01 00,02 ", "02 00,03 ", "", "k =  1.4"});
// Its empty lines also occur in kExpected; they must not count as a trace of it, or the result
// would be wrong instead of missing.
const std::string kOther = printed({"", "**** protocol ****", "R0 000005", ""});

struct Case {
  std::string name;
  std::string file;
  Result result;
  std::string detail;
};

TEST(CheckPrintout, FindsThePrintoutWhereverItStandsAndShowsTheFirstDifference) {
  const std::string wrong_row = printed({"", kHeading, "01 00,02 ", "02 00,04 ", "", "k =  1.4"});
  const std::string lf_only = "\n" + kHeading + "\n01 00,02 \n02 00,03 \n\nk =  1.4\n";
  const std::vector<Case> cases = {
      {"alone", kExpected, Result::ok, ""},
      {"after and before other printouts", kOther + kExpected + kOther, Result::ok, ""},
      {"line feeds only", lf_only, Result::ok, ""},
      {"a wrong one, then the right one", wrong_row + kExpected, Result::ok, ""},
      {"the right one, then a wrong one", kExpected + wrong_row, Result::ok, ""},
      {"the right one, then its start again", kExpected + printed({"", kHeading}), Result::ok, ""},
      {"a wrong row", kOther + wrong_row, Result::wrong,
       "lpt1.prn line 8 (line 4 of the printout): expected \"02 00,03 \", found \"02 00,04 \""},
      {"cut short", kOther + kExpected.substr(0, kExpected.find("02 00")), Result::wrong,
       "lpt1.prn line 8 (line 4 of the printout): expected \"02 00,03 \", found the end of the "
       "file"},
      {"without its heading", printed({"01 00,02 ", "02 00,03 "}), Result::wrong,
       "line 2 of the printout, \" Массив М (ГМП) \", is not in lpt1.prn"},
      {"of another program only", kOther, Result::missing, "no printout of it in lpt1.prn"},
      {"empty", "", Result::missing, "no printout of it in lpt1.prn"},
  };
  for (const Case& c : cases) {
    const PrintoutCheck check = check_printout(kExpected, c.file, "lpt1.prn");
    EXPECT_EQ(result_name(check.result), result_name(c.result)) << c.name;
    EXPECT_EQ(check.detail, c.detail) << c.name;
  }
}

TEST(CheckPrintout, OfTwoWrongPlacesShowsTheOneThatMatchedLongest) {
  const std::string early = printed({"", kHeading, "01 00,09 "});
  const std::string late = printed({"", kHeading, "01 00,02 ", "02 00,03 ", "", "k =  9.9"});
  const PrintoutCheck check = check_printout(kExpected, early + late + early, "lpt1.prn");
  EXPECT_EQ(check.detail,
            "lpt1.prn line 9 (line 6 of the printout): expected \"k =  1.4\", found \"k =  9.9\"");
}

TEST(ReadableText, ShowsCp866AsUtf8AndNoControlCharacters) {
  EXPECT_EQ(readable_text("Ошибка"_cp866), "Ошибка");
  EXPECT_EQ(readable_text("Ошибка"), "Ошибка");
  EXPECT_EQ(readable_text("a\x1b[31mb\tc\x7f"), "a?[31mb c?");
  // The literal is split because a hexadecimal escape would otherwise take in the digit 1 that
  // follows.
  EXPECT_EQ(readable_text("a\xc2\x9b"
                          "1m"),
            "a?1m");  // a C1 control, the one-byte CSI
  // The ellipsis comes on top of the limit and appears only when something was cut, so three
  // characters with a limit of 3 stay as they are.
  EXPECT_EQ(readable_text("абвгд", 3), "абв…");
  EXPECT_EQ(readable_text("abc", 3), "abc");
}

TEST(PrintoutLines, SplitAtLineFeedsWithoutTheCarriageReturns) {
  // The bare CR LF gives an empty line, and the last line counts without a line feed.
  EXPECT_EQ(printout_lines("a\r\nb\n\r\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_TRUE(printout_lines("").empty());
}

}  // namespace
}  // namespace grading
