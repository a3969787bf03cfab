// What a save or a printout writes: never through a link someone else planted, no temporary file
// left behind by a save that was killed, and every printout whole in the printer file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/printer.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries_of(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(directory)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// --- links -------------------------------------------------------------------------------------

// Who owns a file of a case: the user running the test, or a user that does not exist.
enum class Owner { me, other };
constexpr uid_t kOtherUser = 4242;

uid_t uid_of(Owner owner) {
  return owner == Owner::me ? geteuid() : kOtherUser;
}

// A folder (the current one) with the name as the first of a chain of links, whose last names
// "target", a file that holds "old" or is absent.
struct LinkCase {
  const char* what;
  Owner folder;
  std::vector<Owner> links;  // the name's own first
  std::optional<Owner> target;
  bool followed;
};

const LinkCase kLinkCases[] = {
    {"own link, other's folder and file", Owner::other, {Owner::me}, Owner::other, true},
    {"own link to nothing yet", Owner::other, {Owner::me}, std::nullopt, true},
    {"link of the owner of folder and file", Owner::other, {Owner::other}, Owner::other, true},
    {"planted link to my file", Owner::other, {Owner::other}, Owner::me, false},
    {"planted link in my folder", Owner::me, {Owner::other}, Owner::other, false},
    {"planted link to nothing yet", Owner::other, {Owner::other}, std::nullopt, false},
    {"chain of the owner's links", Owner::other, {Owner::other, Owner::other}, Owner::other, true},
    {"chain ending at my file", Owner::other, {Owner::other, Owner::other}, Owner::me, false},
    {"own link to a planted one", Owner::other, {Owner::me, Owner::other}, Owner::me, false},
};

// Lays out a case in the current folder, the chain starting at name.
void lay_out(const ScratchDirectory& dir, const LinkCase& c, const std::string& name) {
  if (c.target) {
    dir.write("target", "old");
    ASSERT_EQ(chown("target", uid_of(*c.target), uid_of(*c.target)), 0);
  }
  for (std::size_t i = 0; i < c.links.size(); ++i) {
    const std::string link = i == 0 ? name : "hop" + std::to_string(i);
    const std::string to = i + 1 == c.links.size() ? "target" : "hop" + std::to_string(i + 1);
    fs::create_symlink(to, link);
    ASSERT_EQ(lchown(link.c_str(), uid_of(c.links[i]), uid_of(c.links[i])), 0);
  }
  ASSERT_EQ(chown(".", uid_of(c.folder), uid_of(c.folder)), 0);
}

// A write through name: what it returns, and what "target" holds after it when followed.
struct Write {
  std::string name;
  std::function<int()> write;
  std::string after_old;  // what "target" holds after it, when it held "old"
  std::string after_none;
};

void check_link_cases(const Write& w) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    lay_out(dir, c, w.name);
    const std::vector<std::string> before = entries_of(dir.path());
    if (c.followed) {
      EXPECT_EQ(w.write(), 0);
      EXPECT_EQ(dir.read("target"), c.target ? w.after_old : w.after_none);
    } else {
      EXPECT_EQ(w.write(), EACCES);
      EXPECT_EQ(dir.read("target"), c.target ? std::optional<std::string>("old") : std::nullopt);
      EXPECT_EQ(entries_of(dir.path()), before);
    }
    EXPECT_TRUE(fs::is_symlink(w.name));
  }
}

TEST(FileLinks, ASaveFollowsOnlyLinksThatAreSafeToFollow) {
  check_link_cases(
      {"mpr.vs1", [] { return save_file_atomically("mpr.vs1", "new"); }, "new", "new"});
}

TEST(FileLinks, APrintoutFollowsOnlyLinksThatAreSafeToFollow) {
  check_link_cases({kPrinterFile, [] { return Printer().write("new"); }, "oldnew", "new"});
}

// --- temporary files of saves ------------------------------------------------------------------

bool is_temporary_of_table(const std::string& entry) {
  return entry.starts_with("mpr.vs1.");
}

// Only NAME and six letters or digits, a regular file that no save holds, is a stale temporary.
TEST(StaleTemporaries, OnlyTheUnheldTemporaryFilesOfTheNameGo) {
  ScratchDirectory dir;
  dir.write("mpr.vs1", "table");
  dir.write("precious", "keep");
  const std::vector<std::string> stale = {"mpr.vs1.a1B2c3", "mpr.vs1.XXXXXX", "mpr.vs1.000000"};
  const std::vector<std::string> others = {
      "mpr.vs1.a1B2c",  "mpr.vs1.a1B2c3d", "mpr.vs1.a1-2c3", "mpr.vs1_a1B2c3",
      "mpr.vu4.a1B2c3", "xmpr.vs1.a1B2c",  "MPR.VS1.a1B2c3", "mpr.vs1.a1B2\xc3\xa9"};
  for (const std::string& name : stale) dir.write(name, "stale");
  for (const std::string& name : others) dir.write(name, "someone else's");
  fs::create_symlink("precious", "mpr.vs1.l1nk3d");
  fs::create_directory("mpr.vs1.f0lder");
  dir.write("mpr.vs1.h0ld3n", "a save under way");
  // Held as a running save holds it: through a description of its own.
  const int held = ::open("mpr.vs1.h0ld3n", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  remove_stale_temporaries("mpr.vs1");
  std::vector<std::string> left = others;
  for (const char* name :
       {"mpr.vs1", "precious", "mpr.vs1.l1nk3d", "mpr.vs1.f0lder", "mpr.vs1.h0ld3n"})
    left.push_back(name);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entries_of(dir.path()), left);
  EXPECT_EQ(dir.read("precious"), "keep");

  // Once its save has ended, the next save takes the held one away too.
  close(held);
  EXPECT_EQ(save_file_atomically("mpr.vs1", "new"), 0);
  left.erase(std::find(left.begin(), left.end(), "mpr.vs1.h0ld3n"));
  EXPECT_EQ(entries_of(dir.path()), left);
  EXPECT_EQ(dir.read("mpr.vs1"), "new");
}

// The temporary files beside the file a link of the user leads to are the save's.
TEST(StaleTemporaries, ThoseBesideTheLinkedFileGo) {
  ScratchDirectory dir;
  fs::create_directory("shared");
  dir.write("shared/table", "old");
  dir.write("shared/table.Qw3rty", "stale");
  dir.write("mpr.vs1.Qw3rty", "not of this save");
  fs::create_symlink("shared/table", "mpr.vs1");
  remove_stale_temporaries("mpr.vs1");
  EXPECT_EQ(entries_of(dir.path() / "shared"), std::vector<std::string>{"table"});
  EXPECT_EQ(entries_of(dir.path()),
            (std::vector<std::string>{"mpr.vs1", "mpr.vs1.Qw3rty", "shared"}));
}

// A copy killed (SIGKILL, which cannot wait) in the middle of a save leaves its temporary file;
// the next start removes it and keeps the old table.
TEST(StaleTemporaries, OneLeftByASaveKilledMidwayGoesAtTheNextStart) {
  ScratchDirectory dir;
  dir.write("mpr.vs1", "old");
  const std::string big(16 << 20, 'x');  // long enough to be caught while it is written
  bool left_behind = false;
  for (int attempt = 0; attempt < 50 && !left_behind; ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(save_file_atomically("mpr.vs1", big));
    bool under_way = false;
    int status = 0;
    while (!under_way && waitpid(child, &status, WNOHANG) == 0) {
      const std::vector<std::string> names = entries_of(dir.path());
      under_way = std::any_of(names.begin(), names.end(), is_temporary_of_table);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    const std::vector<std::string> names = entries_of(dir.path());
    left_behind = std::any_of(names.begin(), names.end(), is_temporary_of_table);
    dir.write("mpr.vs1", "old");  // a save that got through: the old table again
  }
  ASSERT_TRUE(left_behind) << "no save was caught midway";
  remove_stale_temporaries("mpr.vs1");
  EXPECT_EQ(entries_of(dir.path()), std::vector<std::string>{"mpr.vs1"});
  EXPECT_EQ(dir.read("mpr.vs1"), "old");
}

// --- printouts ---------------------------------------------------------------------------------

// Another program prints while a printout waits for a new sheet: each stands whole in the file,
// the one that ended first first.
TEST(Printouts, APrintoutDuringAnothersPauseStandsWholeBesideIt) {
  ScratchDirectory dir;
  dir.write(kPrinterFile, "before\r\n");
  Printer tabsynt, skival;
  Printout listing(tabsynt);
  EXPECT_EQ(listing.write_line("sheet 1"), 0);
  {
    Printout report(skival);
    EXPECT_EQ(report.write_line("report"), 0);
    EXPECT_EQ(report.end(), 0);
  }
  EXPECT_EQ(listing.write_line("sheet 2"), 0);
  EXPECT_EQ(listing.end(), 0);
  EXPECT_EQ(dir.read(kPrinterFile), "before\r\nreport\r\nsheet 1\r\nsheet 2\r\n");
}

// A file that takes no more bytes (a full disk; here a file-size limit whose signal is ignored):
// the printout's end says so.
TEST(Printouts, BytesTheFileDoesNotTakeFailTheEndOfThePrintout) {
  ScratchDirectory dir;
  Printer printer;
  Printout printout(printer);
  EXPECT_EQ(printout.write_line("more than the file takes"), 0);
  int error = 0;
  {
    const FileSizeLimit full(4);
    error = printout.end();
  }
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(printout.write("late"), EFBIG);
}

}  // namespace
}  // namespace platform
