// vs1emu --protocol and --states run as a teacher runs them: the protocol byte for byte as the
// printer got it when the same microprogram was typed through the screens, and every refusal.
#include "vs1emu/batch/batch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "commandline/tests/batch_run.hpp"
#include "platform/headless.hpp"

namespace vs1emu {
namespace {

using commandline::testing::BatchRun;
using commandline::testing::StudentFile;
using commandline::testing::utf8_of_printout;
using platform::file_bytes;

const std::filesystem::path kProgram = BATCH_PROGRAM;
// The road's three rows, typed through the editor, saved, and printed for Иванов of ИВТ21.
const std::filesystem::path kScreens = E2E_SCREENS;
const std::string kRoadFile = (kScreens / "saved-mpr.vs1").string();

BatchRun vs1emu(const std::vector<std::string>& arguments) {
  return commandline::testing::run_program(kProgram, arguments);
}

TEST(Vs1Batch, ProtocolIsThePrintoutOfTheSameMicroprogram) {
  const std::string printout = file_bytes(kScreens / "lpt1.prn");
  ASSERT_FALSE(printout.empty());
  const BatchRun cp866 =
      vs1emu({"--protocol", kRoadFile, "--surname", "Иванов", "--group", "ИВТ21", "--cp866"});
  EXPECT_EQ(cp866.status, 0);
  EXPECT_EQ(cp866.out, printout);
  EXPECT_EQ(cp866.err, "");
  EXPECT_TRUE(cp866.left_in_folder.empty());
  // Options in another order, UTF-8 with line feeds.
  const BatchRun utf8 =
      vs1emu({"--group", "ИВТ21", kRoadFile, "--protocol", "--surname", "Иванов"});
  EXPECT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.out, utf8_of_printout(printout));
}

TEST(Vs1Batch, RegistrationKeepsTwentyAndFiveCharactersAndMayBeEmpty) {
  const BatchRun run =
      vs1emu({"--protocol", kRoadFile, "--surname", "Константинопольский-Ю", "--group", "ИВТ-21а"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), std::string(20, ' ') + "Константинопольский-" +
                                                       std::string(8, ' ') + "ИВТ-2" +
                                                       std::string(24, ' '));
  const BatchRun anonymous = vs1emu({"--protocol", kRoadFile});
  EXPECT_EQ(anonymous.out.substr(0, anonymous.out.find('\n')), std::string(52, ' '));
}

TEST(Vs1Batch, TheDefaultFileIsMprVs1OfTheCurrentFolder) {
  // In any letter case, as the editor's F3 finds it; it is read, not changed.
  const std::string content = file_bytes(kRoadFile);
  const BatchRun upper = commandline::testing::run_program(
      kProgram, {"--protocol", "--cp866", "--surname", "Иванов", "--group", "ИВТ21"},
      {{"MPR.VS1", content}});
  EXPECT_EQ(upper.status, 0) << upper.err;
  EXPECT_EQ(upper.out, file_bytes(kScreens / "lpt1.prn"));
  EXPECT_EQ(upper.left_in_folder, std::vector<std::string>{"MPR.VS1"});

  const BatchRun run = vs1emu({"--protocol"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vs1emu: cannot read mpr.vs1: No such file or directory\n");
  EXPECT_TRUE(run.left_in_folder.empty());
}

// A microprogram is read only as far as its rows reach: a file of gigabytes behind them is not.
TEST(Vs1Batch, AHugeFileIsReadOnlyAsFarAsTheRowsReach) {
  const platform::ScratchDirectory folder;
  folder.write_huge("mpr.vs1", file_bytes(kRoadFile), platform::kHugeFileSize);
  const BatchRun huge = vs1emu({"--states", (folder.path() / "mpr.vs1").string()});
  EXPECT_EQ(huge.status, 0) << huge.err;
  EXPECT_EQ(huge.out, vs1emu({"--states", kRoadFile}).out);
}

// An error found by error control: its message with the row on standard error, exit status 1,
// no protocol.
TEST(Vs1Batch, AMicroprogramWithAnErrorIsRefusedWithItsMessage) {
  struct Case {
    std::string content;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"30701xx0xxxx0000005"
       "90102010xxxx1xxxxxx",
       "Ошибка набора в поле Instr микрокоманды 2"},
      {"30701xx0xxxx0000009", "Ошибка набора в поле D микрокоманды 1"},
      {std::string(1881, '.'), "Микропрограмма отсутствует"},
      // A file without rows loads as rows of empty fields, as in the editor.
      {"", "Ошибка набора в поле Instr микрокоманды 1"},
  };
  for (const Case& c : cases) {
    const StudentFile file("mpr.vs1", c.content);
    for (const char* mode : {"--protocol", "--states"}) {
      const BatchRun run = vs1emu({mode, file.path});
      EXPECT_EQ(run.status, 1) << c.content;
      EXPECT_EQ(run.out, "") << c.content;
      EXPECT_EQ(run.err, "vs1emu: " + file.path + ": " + c.message + "\n") << c.content;
    }
  }
}

std::string zeros(int n) {
  std::string cells;
  for (int k = 0; k < n; ++k) cells += ",000000";
  return cells;
}

// Row 1 R1 := 5; row 2 R2 := R1 + R2 + 1 = 6; row 3 R2 := 6 / 2 = 3 and Q := Q / 2 with 1 fed
// in at SQ15, Y = 6; the pins show what they saw only on the shifting row.
TEST(Vs1Batch, StatesAfterEveryRow) {
  const BatchRun csv = vs1emu({"--states", "--csv", kRoadFile});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "No,R0,R1,R2,R3,R4,R5,R6,R7,R8,R9,R10,R11,R12,R13,R14,R15,Q,Y,"
            "CO,OVR,F15,Z,SQ15,SQ0,SB15,SB0\n"
            "1,000000,000005" +
                zeros(14) +
                ",000000,000005,0,0,0,0,0,0,0,0\n"
                "2,000000,000005,000006" +
                zeros(13) +
                ",000000,000006,0,0,0,0,0,0,0,0\n"
                "3,000000,000005,000003" +
                zeros(13) + ",100000,000006,0,0,0,0,1,0,0,0\n");
  const BatchRun columns = vs1emu({"--states", kRoadFile});
  EXPECT_EQ(columns.status, 0);
  std::string heading = "No";
  for (int r = 0; r < 16; ++r) heading += (r < 10 ? "     R" : "    R") + std::to_string(r);
  heading += "      Q      Y   CO  OVR  F15    Z SQ15  SQ0 SB15  SB0\n";
  std::string row3 = " 3 000000 000005 000003";
  for (int r = 3; r < 16; ++r) row3 += " 000000";
  row3 += " 100000 000006    0    0    0    0    1    0    0    0\n";
  ASSERT_EQ(std::count(columns.out.begin(), columns.out.end(), '\n'), 4);
  EXPECT_EQ(columns.out.substr(0, heading.size()), heading);
  EXPECT_EQ(columns.out.substr(columns.out.size() - row3.size()), row3);
}

TEST(Vs1Batch, WrongCommandLinesGetOneLineOnStandardError) {
  commandline::testing::expect_usage_errors(
      kProgram, {
                    {{"--protocl"}, "vs1emu: unknown option --protocl (see --help)\n"},
                    {{kRoadFile}, "vs1emu: give --protocol or --states\n"},
                    {{"--states", "--protocol"},
                     "vs1emu: --protocol and --states cannot be given together\n"},
                    {{"--protocol", "--surname=Ким", "--group=ИВТ", "--csv", "-"},
                     "vs1emu: --csv goes with --states\n"},
                    {{"--states=1"}, "vs1emu: option --states takes no value\n"},
                    {{"--protocol", "--csv", kRoadFile}, "vs1emu: --csv goes with --states\n"},
                    {{"--protocol", "--surname"}, "vs1emu: option --surname needs a value\n"},
                    {{"--protocol", kRoadFile, kRoadFile}, "vs1emu: one file at a time\n"},
                    {{"--protocol", kScreens.string()},
                     "vs1emu: cannot read " + kScreens.string() + ": Is a directory\n"},
                });
}

// A name's control characters reach the terminal escaped: no title set, no screen cleared, the
// message on one line.
TEST(Vs1Batch, NamesFromOutsideAreShownWithTheirControlCharactersEscaped) {
  commandline::testing::expect_usage_errors(
      kProgram,
      {
          {{"--\x1b[2J"}, "vs1emu: unknown option --\\x1b[2J (see --help)\n"},
          {{"--protocol", "a\x1b]0;owned\x07\nb\\.vs1"},
           "vs1emu: cannot read a\\x1b]0;owned\\x07\\nb\\\\.vs1: No such file or directory\n"},
      });
  const StudentFile file("\x1b[2J\xc2\x9b\xff.vs1", "30701xx0xxxx0000009");
  const BatchRun refused = vs1emu({"--states", file.path});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "vs1emu: " + file.folder.path().string() +
                "/\\x1b[2J\\xc2\\x9b\\xff.vs1: Ошибка набора в поле D микрокоманды 1\n");
}

// "-" is standard input, and so is a pipe given by name; "--surname=S" as well as "--surname S".
TEST(Vs1Batch, TheMicroprogramFromStandardInput) {
  const std::string printout = file_bytes(kScreens / "lpt1.prn");
  for (const char* input : {"-", "/dev/stdin"}) {
    const BatchRun run = commandline::testing::run_program(
        kProgram, {"--protocol", "--cp866", "--surname=Иванов", "--group", "ИВТ21", input}, {},
        file_bytes(kRoadFile));
    EXPECT_EQ(run.status, 0) << input << run.err;
    EXPECT_EQ(run.out, printout) << input;
    EXPECT_EQ(run.err, "");
  }
  const BatchRun refused =
      commandline::testing::run_program(kProgram, {"--states", "-"}, {}, "30701xx0xxxx0000009");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "vs1emu: -: Ошибка набора в поле D микрокоманды 1\n");
}

// Without arguments the screens, which need a terminal: the refusal names the program.
TEST(Vs1Batch, TheScreensWithoutATerminalAreRefusedByName) {
  const BatchRun run = vs1emu({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vs1emu: this program needs a terminal (stdin and stdout)\n");
}

TEST(Vs1Batch, HelpAndVersion) {
  commandline::testing::expect_sound_help(
      kProgram, {"--protocol", "--states", "--csv", "--surname=S", "--group=G", "--cp866",
                 "-h, --help", "--version"});
  const BatchRun version = vs1emu({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("vs1emu (microprogramming-lab) ", 0), 0U);
  EXPECT_NE(version.out.find("\nLicense: MIT\n"), std::string::npos);
  commandline::testing::expect_write_errors(kProgram,
                                            {{"--help"}, {"--version"}, {"--protocol", kRoadFile}});
}

}  // namespace
}  // namespace vs1emu
