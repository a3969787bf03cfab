// What a program last saw of a file it loads and saves, so that a save can tell when someone else
// changed the file meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// A file as the directory shows it: which file it is and its size and modification time. Any
// write changes the size or the time; a file put in its place (a save renames a new one over the
// name) is another file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file in the current directory that name refers to (another letter case
// included, a symbolic link followed), or nothing when there is none.
std::optional<FileIdentity> file_identity(std::string_view name);

// A file of the current directory and what was last seen of it.
class WatchedFile {
 public:
  explicit WatchedFile(std::string name) : name_(std::move(name)) {}

  // Remembers the file as it is now: at start-up and after every load or save.
  void look();
  // Whether the file now there is not the one last seen: written, replaced, or appeared since. A
  // file gone since does not count: replacing nothing loses nothing.
  bool changed() const;

 private:
  std::string name_;
  std::optional<FileIdentity> seen_;
};

}  // namespace platform
