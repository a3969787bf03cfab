// The folder lock between copies of a program, and the check for a file changed on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/folder_lock.hpp"
#include "platform/headless.hpp"
#include "platform/tests/lock_holder.hpp"
#include "platform/watched_file.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
// A relative name, so take() looks in the current directory. Each test creates its
// ScratchDirectory before the first take(), which keeps the lock files of different tests apart.
constexpr const char* kLock = ".prog.lock";

TEST(FolderLock, ACopySeesTheOthersOpenAtItsStartAndNoneAfterTheyEnd) {
  const ScratchDirectory dir;
  // Optional so that reset() can end this copy while the second, taken later, still runs.
  std::optional<FolderLock> first = FolderLock::take(kLock);
  EXPECT_FALSE(first->other_copy_open());
  EXPECT_TRUE(fs::is_regular_file(dir.path() / kLock));
  {
    const FolderLock second = FolderLock::take(kLock);
    EXPECT_TRUE(second.other_copy_open());
    first.reset();
    // The second copy still runs: a third is told although the first has ended.
    EXPECT_TRUE(FolderLock::take(kLock).other_copy_open());
  }
  // The second lock went at the brace and the third at the end of its own statement, so no holder
  // is left. A lock file remaining from earlier copies must not count as one.
  EXPECT_FALSE(FolderLock::take(kLock).other_copy_open());
  // Another program's lock in the same folder is not this one's.
  const FolderLock mine = FolderLock::take(kLock);
  EXPECT_FALSE(FolderLock::take(".other.lock").other_copy_open());
}

TEST(FolderLock, ACopyInAnotherProcessIsSeenUntilItIsKilled) {
  const ScratchDirectory dir;
  // The constructor returns only after the child has reported through a pipe that it holds the
  // lock, so the next line needs no delay.
  testing::LockHolder holder(kLock);
  EXPECT_TRUE(FolderLock::take(kLock).other_copy_open());
  // SIGKILL runs no destructor in the child, so the lock must end with the process itself. kill()
  // also waits for the child, so the following take() cannot run too early.
  holder.kill();
  EXPECT_FALSE(FolderLock::take(kLock).other_copy_open());
}

TEST(FolderLock, MovingKeepsTheLockAndDestroyingTheEmptiedOneDoesNotDropIt) {
  const ScratchDirectory dir;
  FolderLock moved;
  {
    FolderLock taken = FolderLock::take(kLock);
    // The emptied lock is destroyed at the brace below. If its destructor still released anything,
    // the take() after the block would see no other copy.
    moved = std::move(taken);
  }
  EXPECT_TRUE(FolderLock::take(kLock).other_copy_open());
}

TEST(FolderLock, ALockFileMadeByAnotherUserWithoutWritePermissionStillWorks) {
  const ScratchDirectory dir;
  dir.write(kLock, "");
  // Mode 0444 denies writing to the owner too, so the user running the test can stand in for one
  // who did not create the file.
  fs::permissions(dir.path() / kLock,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const FolderLock first = FolderLock::take(kLock);
  EXPECT_TRUE(FolderLock::take(kLock).other_copy_open());
  EXPECT_EQ(dir.read(kLock), "");  // never written
}

// A name the lock cannot use: the program goes on as if alone, and nothing is created or
// changed elsewhere.
TEST(FolderLock, ANameThatIsNoRegularFileGivesALockThatSeesNoOne) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  };
  // Opening a pipe that has no process at its other end can block, so for that case take() must
  // also return at all.
  const Case cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to a file not there yet", [](const fs::path& p) { fs::create_symlink("made", p); }},
      {"a link to a file",
       [](const fs::path& p) {
         // The temporary stream closes at the end of this statement, so the text is in the file
         // before the link to it exists.
         std::ofstream(p.parent_path() / "made") << "kept";
         fs::create_symlink("made", p);
       }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDirectory dir;
    c.plant(dir.path() / kLock);
    const FolderLock first = FolderLock::take(kLock);
    EXPECT_FALSE(first.other_copy_open());
    // The first lock is still held here, so a working lock would report another copy.
    EXPECT_FALSE(FolderLock::take(kLock).other_copy_open());
    const std::optional<std::string> made = dir.read("made");
    // An empty "made" fails: it would mean that take() created the link's missing target or
    // truncated the existing one.
    EXPECT_TRUE(!made || *made == "kept");
  }
}

TEST(FolderLock, AFolderWhereNothingCanBeCreatedGivesALockThatSeesNoOne) {
  const ScratchDirectory dir;
  // Removed from under the program: no file can be created in it, whoever runs it.
  fs::create_directory(dir.path() / "gone");
  fs::current_path(dir.path() / "gone");
  fs::remove(dir.path() / "gone");
  const FolderLock first = FolderLock::take(kLock);
  EXPECT_FALSE(FolderLock::take(kLock).other_copy_open());
  // Leaves the removed folder, where relative names can no longer be created, before dir is
  // destroyed.
  fs::current_path(dir.path());
}

// --- a file changed on disk ---------------------------------------------------------------------

TEST(WatchedFile, TellsAFileWrittenReplacedOrAppearedSinceItWasLastSeen) {
  struct Case {
    const char* what;
    bool there_before;
    std::function<void(const ScratchDirectory&)> meanwhile;
    bool changed;
  };
  // "old" and "new" are both three bytes, so the replaced file cannot be told by its size. A
  // removed file does not count as changed.
  const Case cases[] = {
      {"nothing happened", true, [](const ScratchDirectory&) {}, false},
      {"nothing there, nothing came", false, [](const ScratchDirectory&) {}, false},
      {"written longer", true, [](const ScratchDirectory& d) { d.write("f.txt", "old and more"); },
       true},
      {"put in its place under the same size", true,
       [](const ScratchDirectory& d) {
         d.write("f.tmp", "new");
         fs::rename(d.path() / "f.tmp", d.path() / "f.txt");
       },
       true},
      {"appeared", false, [](const ScratchDirectory& d) { d.write("f.txt", "new"); }, true},
      {"appeared in another letter case", false,
       [](const ScratchDirectory& d) { d.write("F.TXT", "new"); }, true},
      {"removed", true, [](const ScratchDirectory& d) { fs::remove(d.path() / "f.txt"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDirectory dir;
    if (c.there_before) dir.write("f.txt", "old");
    WatchedFile file("f.txt");
    file.look();
    c.meanwhile(dir);
    EXPECT_EQ(file.changed(), c.changed);
    // Looking again makes the present state the one to compare with, so the same change is not
    // reported twice.
    file.look();
    EXPECT_FALSE(file.changed());
  }
}

TEST(WatchedFile, ATimeChangeAloneIsAChange) {
  const ScratchDirectory dir;
  dir.write("f.txt", "old");
  WatchedFile file("f.txt");
  file.look();
  const auto then = fs::last_write_time(dir.path() / "f.txt");
  // Content, size and the file itself stay as they were. Setting the time a full second ahead
  // avoids both a sleep and any dependence on fine timestamps.
  fs::last_write_time(dir.path() / "f.txt", then + std::chrono::seconds(1));
  EXPECT_TRUE(file.changed());
}

}  // namespace
}  // namespace platform
