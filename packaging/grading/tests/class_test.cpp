// A class of thirty students graded with the five programs: right, wrong, refused, missing and
// damaged submissions of each, then lab-grade's command line on the same class.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "commandline/tests/batch_run.hpp"
#include "packaging/grading/grading.hpp"
#include "packaging/grading/tests/sample_class.hpp"
#include "platform/cp866.hpp"
#include "platform/headless.hpp"

namespace grading {
namespace {

namespace fs = std::filesystem;
using commandline::testing::BatchRun;
using commandline::testing::run_program;
using sample::Student;
using sample::write_file;
const std::vector<Student>& kClass = sample::students();

const fs::path kProgramFolder = GRADED_PROGRAMS;
const fs::path kExamples = COURSE_EXAMPLES;
const fs::path kSource = SOURCE_DIR;

// The sample class is written once and shared by every test of the suite, so a test that changes
// the folder must put it back.
class GradedClass : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_.emplace();
    top_ = scratch_->path();
    // An empty string means the class was written; any other text is shown by the failed
    // assertion.
    ASSERT_EQ(sample::write_sample_class(class_folder(), kProgramFolder, kExamples, kSource), "");
  }

  static void TearDownTestSuite() { scratch_.reset(); }

  static fs::path class_folder() { return top_ / "class"; }

  // Runs grade_class directly, without the command line. Options not set here, the run limits
  // among them, keep their defaults.
  static ClassGrades grade(std::vector<std::string> programs = kPrograms) {
    ClassOptions options;
    options.class_folder = class_folder();
    options.programs_folder = kProgramFolder;
    options.programs = std::move(programs);
    return grade_class(options);
  }

  // A grade that is absent gives a marker text, since an empty detail is a legitimate value: s09's
  // tabsynt grade is expected to have one.
  static std::string detail_of(const ClassGrades& graded, const std::string& student,
                               const std::string& program) {
    for (const Grade& g : graded.grades)
      if (g.student == student && g.program == program) return g.detail;
    return "(no such grade)";
  }

  static inline std::optional<platform::ScratchDirectory> scratch_;
  static inline fs::path top_;
};

// Student::results holds one word for each program, in the order of kPrograms. Both sides become
// "student program result" strings and are sorted, so the order of the grades does not matter
// here, while a missing, extra or doubled grade still fails.
TEST_F(GradedClass, EveryStudentGetsAResultForEveryProgram) {
  const ClassGrades graded = grade();
  ASSERT_EQ(graded.error, "");
  EXPECT_EQ(graded.students, kClass.size());
  std::vector<std::string> expected;
  for (const Student& s : kClass) {
    std::istringstream results(s.results);
    std::string result;
    for (const std::string& program : kPrograms) {
      results >> result;
      expected.push_back(s.name + " " + program + " " + result);
    }
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> got;
  for (const Grade& g : graded.grades)
    got.push_back(g.student + " " + g.program + " " + std::string(result_name(g.result)));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

TEST_F(GradedClass, TheDetailSaysWhy) {
  const ClassGrades graded = grade();
  // The length is compared first because the subtraction would wrap for a text shorter than the
  // ending. Only endings are checked, which leaves open what precedes the program's message.
  const auto ends_with = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  // The programs' own messages, whether they come on standard output or standard error.
  EXPECT_TRUE(
      ends_with(detail_of(graded, "s03", "vs1emu"), "Ошибка набора в поле SQ15 микрокоманды 3"))
      << detail_of(graded, "s03", "vs1emu");
  EXPECT_TRUE(ends_with(detail_of(graded, "s03", "vu4emu"), "Помилка мнемонiки в рядку 1"))
      << detail_of(graded, "s03", "vu4emu");
  const std::vector<std::array<std::string, 3>> details = {
      {"s02", "vs1emu", "no mpr.vs1"},
      {"s02", "vu4emu", "no mpr.vu4"},
      {"s02", "skival", "no lpt1.prn"},
      {"s04", "tabsynt", "no printout of it in lpt1.prn"},
      {"s05", "vs1emu", "mpr.vs1 is larger than 1 MiB"},
      {"s05", "partimop", "lpt1.prn is larger than 16 MiB"},
      {"s06", "vu4emu", "mpr.vu4 is not a regular file"},
      {"s06", "tabsynt", "lpt1.prn is not a regular file"},
      {"s07", "vs1emu", "mpr.vs1 is a symbolic link"},
      {"s07", "skival", "lpt1.prn is a symbolic link"},
      {"s09", "vs1emu", "as MPR.VS1"},
      {"s09", "tabsynt", ""},
      {"s03", "tabsynt",
       "lpt1.prn line 48 (line 27 of the printout): expected \"a3= 10\", found \"a3= 01\""},
      {"s12", "tabsynt", "line 1 of the printout, \"Массив М (ГМП) \", is not in lpt1.prn"},
      {"s08", "partimop",
       "lpt1.prn line 53 (line 42 of the printout): expected \"    NOP 0000  NOP 000  NOP 00  NOP "
       "0\", found \"    ?[2J?░ 0000  NOP 000  NOP 00  NOP 0\""},
  };
  for (const auto& [student, program, detail] : details)
    EXPECT_EQ(detail_of(graded, student, program), detail) << student << " " << program;
}

TEST_F(GradedClass, OnlyTheProgramsAskedForAndTheirTasks) {
  // Without the printed programs no task is needed.
  const fs::path moved = top_ / "tasks-away";
  // The folder is renamed back before the first assertion, because a failing ASSERT leaves the
  // test at once and later tests would find the shared class without its tasks.
  fs::rename(class_folder() / "tasks", moved);
  const ClassGrades emulators = grade({"vu4emu", "vs1emu"});
  const ClassGrades all = grade();
  fs::rename(moved, class_folder() / "tasks");
  ASSERT_EQ(emulators.error, "");
  // Each student has one grade per program asked for. The size is asserted before the indexing,
  // and the first two grades show that the programs keep the order of the request.
  ASSERT_EQ(emulators.grades.size(), 2 * kClass.size());
  EXPECT_EQ(emulators.grades[0].program, "vu4emu");
  EXPECT_EQ(emulators.grades[1].program, "vs1emu");
  // One missing task fails the whole grading: the error names the student and the folder, and no
  // partial grades are returned.
  EXPECT_EQ(all.error, "no tabsynt task for de la Cruz, Ana in " +
                           (class_folder() / "tasks").string() + " (see lab-grade(1))");
  EXPECT_TRUE(all.grades.empty());
}

// lab-grade as the teacher runs it.
BatchRun lab_grade(std::vector<std::string> arguments) {
  // The programs folder goes in front, so the caller's arguments stay together in the order the
  // test gives.
  arguments.insert(arguments.begin(), {"--bin", kProgramFolder.string()});
  return run_program(LAB_GRADE, arguments);
}

// The summary line of the class's results for the programs at the given places of
// Student::results.
std::string expected_summary(const std::vector<std::size_t>& places) {
  // Looking up a result that never occurred adds it with count 0, so all four counts can be
  // printed. The plural wording fits this class; a class of one is worded differently.
  std::map<std::string, int> counts;
  for (const Student& s : kClass) {
    std::istringstream results(s.results);
    std::vector<std::string> words{std::istream_iterator<std::string>(results), {}};
    // at() throws when a student's results have fewer words than the place asked for, instead of
    // reading past the end.
    for (const std::size_t place : places) ++counts[words.at(place)];
  }
  return std::to_string(kClass.size()) + " students, " +
         std::to_string(kClass.size() * places.size()) +
         " results: " + std::to_string(counts["ok"]) + " ok, " + std::to_string(counts["wrong"]) +
         " wrong, " + std::to_string(counts["refused"]) + " refused, " +
         std::to_string(counts["missing"]) + " missing\n";
}

TEST_F(GradedClass, LabGradeWritesTheTableOrTheCsvAndTheSummary) {
  const std::string summary = expected_summary({0, 1, 2, 3, 4});
  const BatchRun csv = lab_grade({"--csv", class_folder().string()});
  EXPECT_EQ(csv.status, 0);
  // With --csv the summary goes to standard error, so standard output holds nothing but CSV. The
  // table below has it on standard output, after a blank line, and standard error stays empty.
  EXPECT_EQ(csv.err, summary);
  // One heading line and 30 students times 5 programs: 1 + 150 = 151. A line break inside a field
  // would also upset this count.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 151);
  // The name is quoted for its comma. In the next check the detail is quoted because it contains
  // quotation marks, each of them doubled.
  EXPECT_NE(csv.out.find("\n\"de la Cruz, Ana\",tabsynt,ok,\n"), std::string::npos);
  EXPECT_NE(csv.out.find("\ns03,tabsynt,wrong,\"lpt1.prn line 48 (line 27 of the printout): "
                         "expected \"\"a3= 10\"\", found \"\"a3= 01\"\"\"\n"),
            std::string::npos);
  EXPECT_TRUE(csv.left_in_folder.empty());

  // The folder stands before the option here, so options must be accepted after it too.
  const BatchRun table = lab_grade({class_folder().string(), "--programs", "skival"});
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.err, "");
  // The inner find gives the first line feed and the outer one the second, so the first two lines
  // are compared. An empty detail must leave no spaces after the result.
  EXPECT_EQ(table.out.substr(0, table.out.find('\n', table.out.find('\n') + 1) + 1),
            "student          program  result   detail\n"
            "de la Cruz, Ana  skival   ok\n");
  EXPECT_NE(table.out.find("\ns02              skival   missing  no lpt1.prn\n"),
            std::string::npos);
  // Columns are padded by characters, not bytes: this name has 7 letters but 14 bytes in UTF-8,
  // and still gets 10 spaces to reach the same column 17 as "de la Cruz, Ana" (15) with 2.
  EXPECT_NE(table.out.find("\nСидоров          skival   ok\n"), std::string::npos);
  EXPECT_TRUE(table.out.ends_with("\n\n" + expected_summary({4}))) << table.out;
}

TEST(LabGrade, AWrongCommandLineOrClassFolderIsExitStatusTwo) {
  const std::string nowhere = (fs::temp_directory_path() / "no-such-class-folder").string();
  // Each case pairs the arguments after --bin with the exact text on standard error. Both 0, just
  // below the range, and a fraction are turned down as timeouts. In the last case the escape, bell
  // and line feed of the path must come out as visible escapes, so that the message stays on one
  // line.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "lab-grade: give one class folder\n"},
      {{"a", "b"}, "lab-grade: give one class folder\n"},
      {{"--programs", "vs1emu,vs2emu", "a"},
       "lab-grade: --programs takes names of vs1emu, vu4emu, tabsynt, partimop and skival "
       "separated by commas\n"},
      {{"--timeout", "0", "a"}, "lab-grade: --timeout takes whole seconds from 1 to 3600\n"},
      {{"--timeout", "1.5", "a"}, "lab-grade: --timeout takes whole seconds from 1 to 3600\n"},
      {{nowhere},
       "lab-grade: cannot read the class folder " + nowhere + ": No such file or directory\n"},
      {{nowhere + "\x1b]0;owned\x07\n"},
       "lab-grade: cannot read the class folder " + nowhere +
           "\\x1b]0;owned\\x07\\n: No such file or directory\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const BatchRun run = lab_grade(arguments);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(run.err, message) << ::testing::PrintToString(arguments);
    EXPECT_EQ(run.out, "") << ::testing::PrintToString(arguments);
  }
  // The wording of an unknown option is the command line's of every program.
  const BatchRun bogus = lab_grade({"--bogus", "a"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_TRUE(bogus.err.starts_with("lab-grade: ")) << bogus.err;
  EXPECT_NE(bogus.err.find("--bogus"), std::string::npos) << bogus.err;
  const BatchRun help = run_program(LAB_GRADE, {"--help"});
  EXPECT_EQ(help.status, 0);
  // CP866 has one byte for each character, so the converted size is the width in columns; the
  // UTF-8 size would count a Cyrillic letter twice.
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(platform::utf8_to_cp866(line).size(), 80u) << line;
  commandline::testing::expect_write_errors(LAB_GRADE, {{"--help"}, {"--version"}});
}

// A student's folder named with control characters: the table and the CSV show the name
// escaped, so that it neither drives the teacher's terminal nor breaks a line.
TEST(LabGrade, NamesAreShownWithTheirControlCharactersEscaped) {
  const platform::ScratchDirectory scratch;
  const fs::path class_folder = scratch.path() / "class";
  // The name has an escape sequence and a line feed, both of which a Linux folder name may hold.
  const std::string student = "a\x1b[2J\nb";
  write_file(class_folder / student / "mpr.vs1",
             platform::file_bytes(kSource / "vs1emu/e2e/screens/saved-mpr.vs1"));
  const BatchRun table = lab_grade({"--programs", "vs1emu", class_folder.string()});
  EXPECT_EQ(table.status, 0) << table.err;
  // Cutting at the first blank line leaves the summary out. The column width comes from the
  // escaped name: 11 characters and 2 spaces make 13, as do "student" and its 6 spaces.
  EXPECT_EQ(table.out.substr(0, table.out.find("\n\n")),
            "student      program  result   detail\n"
            "a\\x1b[2J\\nb  vs1emu   ok");
  // Once escaped, the name has no comma, quotation mark or line break left, so it stands unquoted.
  const BatchRun csv = lab_grade({"--csv", "--programs", "vs1emu", class_folder.string()});
  EXPECT_EQ(csv.out, "student,program,result,detail\na\\x1b[2J\\nb,vs1emu,ok,\n");
  // Counts of one are worded in the singular.
  EXPECT_EQ(csv.err, "1 student, 1 result: 1 ok, 0 wrong, 0 refused, 0 missing\n");
  // The grades that cannot be written are said so, the summary left out.
  const std::vector<std::string> graded = {"--bin", kProgramFolder.string(), "--programs", "vs1emu",
                                           class_folder.string()};
  std::vector<std::string> as_csv = graded;
  as_csv.push_back("--csv");
  commandline::testing::expect_write_errors(LAB_GRADE, {graded, as_csv});
}

TEST(LabGrade, ATaskTheProgramRefusesIsExitStatusTwo) {
  const platform::ScratchDirectory scratch;
  const fs::path& top = scratch.path();
  // The class needs a student to be graded; the refusal must concern the task and not this file.
  write_file(top / "class" / "ivanov" / "mpr.vs1", "");
  write_file(top / "class" / "tasks" / "partimop.txt", "Q\n");
  const BatchRun refused = lab_grade({"--programs", "partimop", (top / "class").string()});
  EXPECT_EQ(refused.status, 2);
  // Only the beginning is compared, since the rest is partimop's own wording.
  EXPECT_TRUE(refused.err.starts_with("lab-grade: " + (top / "class/tasks/partimop.txt").string() +
                                      ": partimop refused the task: "))
      << refused.err;
  EXPECT_EQ(refused.out, "");
}

// What a batch program does, and what the grade says of it: the message from standard error
// ("PROGRAM: " left out), else from standard output when it refused; the program's end.
TEST(GradeClass, TheEndOfEveryBatchRunIsTold) {
  struct Case {
    std::string script;
    Result result;
    std::string detail;
    // The flood has the time it needs on a loaded machine: its case is the output limit.
    std::chrono::milliseconds time = std::chrono::milliseconds(200);
  };
  // The first script succeeds only when it gets the expected arguments and finds mpr.vs1 in its
  // current folder; otherwise status 5 would show up as a refusal. The third shows lines being
  // trimmed, blank ones dropped and the rest joined with "; ". With exec, sleep and yes replace
  // the shell, so the kill reaches them directly and leaves no process behind.
  const std::vector<Case> cases = {
      {"[ \"$1 $2\" = '--protocol mpr.vs1' ] && [ -f mpr.vs1 ] && exit 0; exit 5", Result::ok, ""},
      {"echo 'vs1emu: mpr.vs1:3: Ошибка' >&2; echo protocol; exit 1", Result::refused,
       "mpr.vs1:3: Ошибка"},
      {"echo '  Помилка набору  '; echo; echo 'Нема мiкрокоманди в рядку 1'; exit 1",
       Result::refused, "Помилка набору; Нема мiкрокоманди в рядку 1"},
      {"echo protocol; exit 2", Result::refused, "vs1emu ended with status 2"},
      {"kill -SEGV $$", Result::refused, "vs1emu ended on signal 11 (Segmentation fault)"},
      {"exec sleep 100", Result::refused, "vs1emu did not end within 0.2 s and was killed"},
      {"exec yes", Result::refused, "vs1emu wrote more than 4 MiB and was killed",
       std::chrono::seconds(30)},
  };
  const platform::ScratchDirectory scratch;
  const fs::path& top = scratch.path();
  // The submission is the same for every case, because the script standing in for vs1emu alone
  // decides the outcome.
  write_file(top / "class" / "ivanov" / "mpr.vs1", "30701xx0xxxx0000005");
  ClassOptions options;
  options.class_folder = top / "class";
  options.programs_folder = top / "bin";
  options.programs = {"vs1emu"};
  for (const Case& c : cases) {
    // Just the time is changed, so the flood meets the default output bound of 4 << 20 bytes, the
    // 4 MiB of its message.
    options.limits.time = c.time;
    write_file(top / "bin" / "vs1emu", "#!/bin/sh\n" + c.script + "\n");
    // A newly written script needs execute permission before it can be spawned.
    chmod((top / "bin" / "vs1emu").c_str(), 0755);
    const ClassGrades graded = grade_class(options);
    // The size is asserted before grades[0] is used, and the error text tells why there is no
    // grade.
    ASSERT_EQ(graded.grades.size(), 1u) << c.script << graded.error;
    EXPECT_EQ(result_name(graded.grades[0].result), result_name(c.result)) << c.script;
    EXPECT_EQ(graded.grades[0].detail, c.detail) << c.script;
  }
}

}  // namespace
}  // namespace grading
