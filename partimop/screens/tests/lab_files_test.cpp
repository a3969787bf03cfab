// The course files of partimop in lab/: CP866 text with CR LF line ends that the viewer shows
// line for line, and a worked answer in test.pas that agrees with what the program computes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "partimop/core/codes.hpp"
#include "partimop/screens/tests/screen_test_support.hpp"
#include "platform/file_bytes.hpp"
#include "platform/printer.hpp"

namespace partimop::testing {
namespace {

std::string read_lab_file(const std::string& name) {
  return platform::file_bytes(std::string(PARTIMOP_LAB_DIR) + "/" + name);
}

// The lines without their CR LF; fails on a bare LF or CR.
std::vector<std::string> dos_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "the last line has no CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : rtrim(s.substr(first));
}

TEST(PartimopLabFiles, AreDosTextThatFitsTheViewer) {
  for (const std::string name : {"partimop.hlp", "test.pas"}) {
    const std::string bytes = read_lab_file(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const std::vector<std::string> lines = dos_lines(bytes);
    EXPECT_GT(lines.size(), 17U) << name;  // more than one page
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LT(lines[i].size(), 78U) << name << " line " << i + 1;
      for (char c : lines[i])
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << name << " line " << i + 1;
    }
  }
}

// The help tells the student where the printout goes: by the name of the printer's file, which
// is case-sensitive here (not the "LPT1.PRN" of DOS).
TEST(PartimopLabFiles, TheHelpNamesThePrintersFile) {
  const std::string help = read_lab_file("partimop.hlp");
  EXPECT_NE(help.find(platform::kPrinterFile), std::string::npos);
  EXPECT_EQ(help.find("LPT1.PRN"), std::string::npos);
}

TEST(PartimopLabFiles, TheWorkedAnswerAgreesWithTheProgram) {
  ArrayM m;
  load_example(m);
  ConflictMatrix conflicts;
  SubsetTable subsets;
  ASSERT_TRUE(partition(m, InputForm::compatibility, conflicts, subsets));
  const CodeTable table = named_code_table(subsets, 18);
  std::vector<std::string> want = {trim(table.header), trim(table.nop_row)};
  for (const std::string& row : table.code_rows) want.push_back(trim(row));
  for (int s = 1; s <= subsets.k; ++s)
    want.push_back("Y" + std::to_string(s) + "=" + membership_digits(subsets, 18, s) +
                   "      n=" + std::to_string(subsets.width(s)));

  std::vector<std::string> lines;
  for (const std::string& line : dos_lines(read_lab_file("test.pas"))) lines.push_back(trim(line));
  for (const std::string& row : want)
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
}

TEST(PartimopLabFiles, HelpAndTestShowTheFilesFirstPages) {
  const std::string help = read_lab_file("partimop.hlp");
  const std::string test = read_lab_file("test.pas");
  const std::string help_page = std::string(kPastTitle) + choose(1, 6);
  const std::string test_page = help_page + "<Esc>" + choose(6, 5);
  PartimopRun run(test_page + "<Esc>");
  run.machine.directory.write("partimop.hlp", help);
  run.machine.directory.write("test.pas", test);
  run.run();
  auto first_page = [](const std::string& bytes) {
    std::vector<std::string> lines;
    for (const std::string& line : dos_lines(bytes))
      if (lines.size() < 17) lines.push_back(rtrim(platform::cp866_to_utf8(line)));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  };
  EXPECT_EQ(work_rows(run.after(help_page)), first_page(help));
  EXPECT_EQ(work_rows(run.after(test_page)), first_page(test));
}

}  // namespace
}  // namespace partimop::testing
