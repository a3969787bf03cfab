// The tasks folder: a student's own task before the variant's before everyone's, and tabsynt's
// mode from the file name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "packaging/grading/grading.hpp"
#include "platform/headless.hpp"

namespace grading {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders too, so a variant's or student's folder appears with its first task.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One question to find_task and the answer it must give.
struct Lookup {
  std::string student;
  std::string program;
  std::string file;  // relative to the tasks folder; empty: none
  // The mode for tabsynt, taken from the file name; empty for the other programs.
  std::vector<std::string> options;
};

TEST(FindTask, TheStudentsOwnThenTheVariantsThenEveryones) {
  const platform::ScratchDirectory scratch;
  const fs::path tasks = scratch.path() / "tasks";
  // The task files are empty because the lookup goes by folder and name.
  write(tasks / "tabsynt-moore.txt", "");
  write(tasks / "partimop.txt", "");
  write(tasks / "b" / "tabsynt-mealy.txt", "");
  write(tasks / "b" / "skival.txt", "");
  write(tasks / "petrov" / "tabsynt-matrix.txt", "");
  // Mixes what the reader must accept: a comment, both kinds of line end, an empty line and extra
  // spaces around the words.
  write(tasks / "variants.txt", "# student variant\r\n\npetrov b\n  sidorov   b  \nivanov a\n");
  const Variants variants = read_variants(tasks);
  // The lookups below rest on these variants, so the test stops here if they were not read.
  ASSERT_EQ(variants.error, "");

  // petrov is in variant b but has a folder of his own, so his tabsynt task is the matrix one, not
  // b's Mealy one. Neither folder has a partimop task, so he gets everyone's.
  const std::vector<Lookup> cases = {
      {"ivanov", "tabsynt", "tabsynt-moore.txt", {"--moore"}},
      {"ivanov", "partimop", "partimop.txt", {}},
      {"ivanov", "skival", "", {}},  // variant a has no folder, and no one has a skival task
      {"sidorov", "tabsynt", "b/tabsynt-mealy.txt", {"--mealy"}},
      {"sidorov", "skival", "b/skival.txt", {}},
      {"petrov", "tabsynt", "petrov/tabsynt-matrix.txt", {"--matrix"}},
      {"petrov", "partimop", "partimop.txt", {}},
      {"nobody", "tabsynt", "tabsynt-moore.txt", {"--moore"}},
  };
  for (const Lookup& c : cases) {
    const TaskLookup lookup = find_task(tasks, variants, c.student, c.program);
    // Finding no task is not an error: the error stays empty and the task is simply absent.
    EXPECT_EQ(lookup.error, "") << c.student << " " << c.program;
    if (c.file.empty()) {
      EXPECT_FALSE(lookup.task) << c.student << " " << c.program;
      continue;
    }
    // Must stop the test, since the task is dereferenced next.
    ASSERT_TRUE(lookup.task) << c.student << " " << c.program;
    EXPECT_EQ(lookup.task->file, tasks / c.file) << c.student << " " << c.program;
    EXPECT_EQ(lookup.task->options, c.options) << c.student << " " << c.program;
  }
}

// Modes may differ between folders, as above, but within one folder nothing would decide between
// them. The message names that folder.
TEST(FindTask, TwoTabsyntTasksInOneFolderAreAnError) {
  const platform::ScratchDirectory scratch;
  const fs::path tasks = scratch.path() / "tasks";
  write(tasks / "tabsynt-moore.txt", "");
  write(tasks / "tabsynt-mealy.txt", "");
  const TaskLookup lookup = find_task(tasks, {}, "ivanov", "tabsynt");
  EXPECT_FALSE(lookup.task);
  EXPECT_EQ(lookup.error, tasks.string() + " holds more than one tabsynt task");
}

TEST(ReadVariants, AWrongLineIsNamed) {
  const platform::ScratchDirectory scratch;
  // Too few words, too many, and variants that as folder names would lead out of the tasks folder.
  // The good first line makes the reported number 2.
  for (const std::string line : {"petrov", "petrov b c", "petrov ../b", "petrov .."}) {
    write(scratch.path() / "variants.txt", "ivanov a\n" + line + "\n");
    EXPECT_EQ(read_variants(scratch.path()).error,
              (scratch.path() / "variants.txt").string() + ":2: give STUDENT VARIANT")
        << line;
  }
  // Having no variants file at all is allowed.
  fs::remove(scratch.path() / "variants.txt");
  EXPECT_EQ(read_variants(scratch.path()).error, "");
}

// Only a regular file of at most a megabyte is read: a FIFO (which a plain open would wait on for
// ever), a directory and a file of gigabytes are refused.
TEST(ReadVariants, AFifoADirectoryAndAHugeFileAreRefused) {
  const platform::ScratchDirectory scratch;
  const fs::path path = scratch.path() / "variants.txt";
  const std::string refusal = "cannot read " + path.string();
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(read_variants(scratch.path()).error, refusal);
  // The path must be free before something of another kind can take its name.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(read_variants(scratch.path()).error, refusal);
  fs::remove(path);
  // Good rows stand before and after the huge stretch; not even the first may be kept once the
  // file is refused.
  scratch.write_huge("variants.txt", "ivanov a\n# ", platform::kHugeFileSize, "\npetrov b\n");
  const Variants huge = read_variants(scratch.path());
  EXPECT_EQ(huge.error, refusal);
  EXPECT_TRUE(huge.of_student.empty());
}

}  // namespace
}  // namespace grading
