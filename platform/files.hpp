// Files in the current directory, opened by their fixed DOS names.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file read line by line or character by character. Opened by its exact name; when that is
// absent, a file of the same name in another letter case in the same directory.
class TextFile {
 public:
  static std::optional<TextFile> open(std::string_view name);
  // A file already open for reading (standard input, a pipe), read from where it stands; the
  // TextFile closes the descriptor. Nothing when it cannot be read as a stream.
  static std::optional<TextFile> adopt(int fd);

  bool at_end();
  // The next line without its CR LF or LF; a final line without a break counts. A line longer
  // than limit is cut to it and the rest is skipped. Nothing at the end of the file.
  std::optional<std::string> read_line(std::size_t limit);
  // The next byte, or -1 at the end; peek() does not consume it.
  int get();
  int peek();
  // Called before every line read_line() reads (a screen shows itself meanwhile).
  void call_before_each_line(std::function<void()> call) { before_line_ = std::move(call); }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  explicit TextFile(std::FILE* f) : file_(f) {}
  std::unique_ptr<std::FILE, Closer> file_;
  std::function<void()> before_line_;
};

// The name of the file in the current directory that name refers to: name itself when it exists,
// else the first entry that matches it ignoring letter case, else name.
std::string resolve_file_name(std::string_view name);

// Writes the whole content to a temporary file beside name and renames it over name, so that a
// crash or a full disk never leaves a half-written file; the new file keeps the old one's
// permissions. A symbolic link is followed: the file it points to is replaced and the link stays.
// A file the user may not write, or one with no write permission at all (read-only, even for
// root), is not replaced, nor is anything but a regular file. A signal that would end the program
// meanwhile waits until the temporary file is renamed or removed. 0 on success, else an error
// number.
int save_file_atomically(std::string_view name, std::string_view content);

}  // namespace platform
