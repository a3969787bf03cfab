// The grades as CSV, as a table for people and as the summary line.
#include <gtest/gtest.h>

#include "packaging/grading/grading.hpp"

namespace grading {
namespace {

// The rows differ in what they try: an empty detail, a Cyrillic name with quotes and a comma in
// the detail, and a name that begins with a space.
const std::vector<Grade> kGrades = {
    {"ivanov", "vs1emu", Result::ok, ""},
    {"Петров", "tabsynt", Result::wrong, "expected \"a3= 10\", found \"a3=, 01\""},
    {" sidorov", "skival", Result::missing, "no lpt1.prn"},
};

// Quotes, a comma or a leading space put a field in quotes, with inner quotes doubled; the inner
// space of "no lpt1.prn" does not.
TEST(Reports, CsvQuotesWhatNeedsIt) {
  EXPECT_EQ(csv_report(kGrades),
            "student,program,result,detail\n"
            "ivanov,vs1emu,ok,\n"
            "Петров,tabsynt,wrong,\"expected \"\"a3= 10\"\", found \"\"a3=, 01\"\"\"\n"
            "\" sidorov\",skival,missing,no lpt1.prn\n");
}

// Петров is 6 characters but 12 bytes in UTF-8, so padding by bytes would shift its row.
TEST(Reports, TableColumnsAlignByCharacters) {
  EXPECT_EQ(table_report(kGrades),
            "student   program  result   detail\n"
            "ivanov    vs1emu   ok\n"
            "Петров    tabsynt  wrong    expected \"a3= 10\", found \"a3=, 01\"\n"
            " sidorov  skival   missing  no lpt1.prn\n");
}

// A count of one takes the singular, and a result that does not occur is still shown as 0.
TEST(Reports, SummaryCountsEveryResult) {
  ClassGrades graded;
  graded.grades = kGrades;
  graded.students = 3;
  EXPECT_EQ(summary_line(graded), "3 students, 3 results: 1 ok, 1 wrong, 0 refused, 1 missing");
  graded.grades.resize(1);
  graded.students = 1;
  EXPECT_EQ(summary_line(graded), "1 student, 1 result: 1 ok, 0 wrong, 0 refused, 0 missing");
}

}  // namespace
}  // namespace grading
