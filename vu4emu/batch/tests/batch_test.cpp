// vu4emu --trace run as a teacher runs it: the trace as the result screen listed it and the
// registers as the step screen showed them after the last row, for the road's microprogram.
#include "vu4emu/batch/batch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commandline/tests/batch_run.hpp"
#include "pictures/tests/picture_checks.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"
#include "vu4emu/core/table.hpp"

namespace vu4emu {
namespace {

using commandline::testing::BatchRun;
using commandline::testing::StudentFile;
using platform::file_bytes;

const std::filesystem::path kProgram = BATCH_PROGRAM;
const std::filesystem::path kScreens = E2E_SCREENS;
const std::string kRoadFile = (kScreens / "mpr.vu4").string();

BatchRun vu4emu(const std::vector<std::string>& arguments) {
  return commandline::testing::run_program(kProgram, arguments);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a screen file that hold text, without the blanks at their ends.
std::vector<std::string> screen_lines(const std::string& name, std::size_t first,
                                      std::size_t count) {
  std::vector<std::string> lines = lines_of(file_bytes(kScreens / name));
  lines = {lines.begin() + static_cast<long>(first),
           lines.begin() + static_cast<long>(first + count)};
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

std::string joined(const std::vector<std::string>& lines, std::string_view end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

// The road: 13 rows run, the result screen lists entries 1-13 on its rows 4-16; the step screen
// after step 13 shows РЛМК and РА/Л on its rows 13-14, alfa on 15, then ПС, /FL and the stack.
TEST(Vu4Batch, TraceAndRegistersAreWhatTheScreensShowed) {
  std::vector<std::string> want = screen_lines("09-result.txt", 3, 13);
  const std::vector<std::string> registers = screen_lines("13-step-13.txt", 12, 11);
  want.insert(want.end(), registers.begin(), registers.begin() + 2);
  want.insert(want.end(), registers.begin() + 3, registers.end());
  ASSERT_EQ(want.front(), "  1:0001");
  ASSERT_EQ(want.back(), "       5-....");

  const BatchRun run = vu4emu({"--trace", kRoadFile});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, joined(want));
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.left_in_folder.empty());

  std::vector<std::string> cp866;
  for (const std::string& line : want) cp866.push_back(platform::utf8_to_cp866(line));
  EXPECT_EQ(vu4emu({"--cp866", "--trace", kRoadFile}).out, joined(cp866, "\r\n"));
}

TEST(Vu4Batch, TraceAsCsv) {
  // The table through a pipe on standard input.
  const BatchRun run = commandline::testing::run_program(kProgram, {"--trace", "--csv", "-"}, {},
                                                         file_bytes(kRoadFile));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "No,Address\n1,0001\n2,0002\n3,0003\n4,0004\n5,0003\n6,0004\n7,0003\n8,0004\n"
            "9,0005\n10,0010\n11,0006\n12,0007\n13,....\n");
}

// The road with one field changed: the window's title and message, exit status 1. Row 2's
// mnemonic is none of the sixteen (an input error); row 1 (CONT) placed at 7777 steps past it
// (an execution error); the condition errors of a run, error 20 under the input errors' title.
TEST(Vu4Batch, AnErrorIsRefusedWithTheWindowsText) {
  struct Case {
    std::string from, to, out;
    bool in_a_field;  // FILE:LINE: the line of the changed field; else FILE: alone
  };
  const std::vector<Case> cases = {
      {"LDCT\r\n", "LDXX\r\n", "Помилка набору: Помилка мнемонiки в рядку 2", true},
      {"CONT\r\n0000\r\n", "CONT\r\n7777\r\n",
       "Помилка виконання: Звернення до адреси бiльшiй нiж 7777 в рядку 1", false},
      // Row 6 (CJS, X x, COM x) with CCE 0: the test needs signals that are not there.
      {"x\r\n1\r\nx\r\n1\r\n1\r\n0\r\n06\r\n", "x\r\n0\r\nx\r\n1\r\n1\r\n0\r\n06\r\n",
       "Помилка виконання: Невизначений стан сигналiв MS,CCE,COM в рядку 6", false},
      // Row 8 (CJP, X 3) with CCE x, then with signal 3 of LC an x.
      {"3\r\n0\r\n0\r\n1\r\n1\r\n0\r\n08\r\n", "3\r\nx\r\n0\r\n1\r\n1\r\n0\r\n08\r\n",
       "Помилка виконання: Невизначений сигнал CCE в рядку 8", false},
      {"001000\r\n", "00x000\r\n",
       "Помилка набору: Помилка логiчних сигналiв в полi \"LS\" в рядку 8", true},
  };
  for (const Case& c : cases) {
    std::string content = file_bytes(kRoadFile);
    const std::size_t at = content.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    content.replace(at, c.from.size(), c.to);
    const StudentFile file("mpr.vu4", content);
    const BatchRun run = vu4emu({"--trace", file.path});
    EXPECT_EQ(run.status, 1) << c.to;
    EXPECT_EQ(run.out, "");
    const auto line =
        std::count(content.begin(), content.begin() + static_cast<long>(at), '\n') + 1;
    const std::string where = c.in_a_field ? file.path + ":" + std::to_string(line) : file.path;
    EXPECT_EQ(run.err, "vu4emu: " + where + ": " + c.out + "\n");
  }
}

// A table is read only as far as a table reaches: a first line of gigabytes ends the file for
// the run, the rows behind it are not read, and row 1 holds no microinstruction. Standard input
// alike.
TEST(Vu4Batch, AFileIsReadOnlyAsFarAsATableReaches) {
  const std::string road = file_bytes(kRoadFile);
  const std::string first = road.substr(0, road.find('\r'));
  const std::string rest = road.substr(first.size());
  const platform::ScratchDirectory folder;
  folder.write_huge("mpr.vu4", first, platform::kHugeFileSize, rest);
  const std::string path = (folder.path() / "mpr.vu4").string();
  const std::string refusal = ": Помилка набору: Нема мiкрокоманди в рядку 1\n";
  const BatchRun huge = vu4emu({"--trace", path});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.out, "");
  EXPECT_EQ(huge.err, "vu4emu: " + path + refusal);
  const BatchRun piped = commandline::testing::run_program(
      kProgram, {"--trace", "-"}, {}, first + std::string(kFileBudget, ' ') + rest);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "vu4emu: -" + refusal);
}

TEST(Vu4Batch, WrongCommandLines) {
  commandline::testing::expect_usage_errors(
      kProgram,
      {
          {{"--trace"}, "vu4emu: cannot read mpr.vu4: No such file or directory\n"},
          {{kRoadFile}, "vu4emu: give --trace, --dot or --svg\n"},
          {{"--trace", "--states"}, "vu4emu: unknown option --states (see --help)\n"},
          {{"--trace", kRoadFile, kRoadFile}, "vu4emu: one file at a time\n"},
          {{"--trace", "--dot", kRoadFile}, "vu4emu: --trace and --dot cannot be given together\n"},
          {{"--dot", "--csv", kRoadFile}, "vu4emu: --csv goes with --trace\n"},
          {{"--dot", "--svg", kRoadFile}, "vu4emu: --dot and --svg cannot be given together\n"},
      });
  commandline::testing::expect_sound_help(kProgram,
                                          {"--trace", "--csv", "--dot", "--svg", "--cp866"});
  EXPECT_EQ(vu4emu({"--version"}).status, 0);
  commandline::testing::expect_write_errors(
      kProgram, {{"--version"}, {"--trace", kRoadFile}, {"--dot", kRoadFile}});
}

// The road's microprogram, the course's worked example: its picture's red path is the run the
// trace lists (13 steps, the last to the end), and its SVG is the dot command's drawing.
TEST(Vu4Batch, PictureOfTheRoad) {
  const BatchRun dot = vu4emu({"--dot", kRoadFile});
  EXPECT_EQ(dot.status, 0) << dot.err;
  const pictures::ReadGraph g = pictures::testing::check_picture(dot.out);
  const std::vector<std::string> trace = lines_of(vu4emu({"--trace", "--csv", kRoadFile}).out);
  std::size_t red = 0;
  for (const pictures::ReadGraph::Edge& e : g.edges)
    if (e.attributes.count("color") != 0) ++red;
  EXPECT_EQ(red, 10u);  // 13 steps over 10 distinct moves
  EXPECT_EQ(trace.size(), 14u);
  EXPECT_EQ(g.nodes.count("end"), 1u);
  const BatchRun same = vu4emu({"--dot", "--cp866", kRoadFile});
  EXPECT_EQ(same.out, dot.out);
  const BatchRun svg = vu4emu({"--svg", kRoadFile});
  EXPECT_EQ(svg.status, 0);
  EXPECT_EQ(pictures::testing::svg_fault(svg.out), "");
  EXPECT_EQ(pictures::testing::without_comments(svg.out),
            pictures::testing::without_comments(pictures::testing::dot_command_svg(dot.out)));
}

}  // namespace
}  // namespace vu4emu
