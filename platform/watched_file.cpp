/*
 * Compares two stat results by value: look() stores one, changed() takes a fresh one and leaves
 * the stored one as it was.
 */
#include "platform/watched_file.hpp"

#include <sys/stat.h>

#include "platform/files.hpp"

namespace platform {

std::optional<FileIdentity> file_identity(std::string_view name) {
  struct stat st {};
  // Any stat failure ends here, a denied directory as well as a missing file.
  if (stat(resolve_file_name(name).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec),
                      static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

void WatchedFile::look() {
  seen_ = file_identity(name_);
}

bool WatchedFile::changed() const {
  const std::optional<FileIdentity> now = file_identity(name_);
  // Before the first look() seen_ is empty, so an existing file counts as changed.
  return now && now != seen_;
}

}  // namespace platform
