// Files in the current directory, opened by their fixed DOS names.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes a reader takes at most from a file whose usable part is usable bytes long: twice
// that, so that every file the program can use fits whole.
constexpr std::size_t read_budget(std::size_t usable) {
  return 2 * usable;
}
// The same for a text the program uses up to lines lines of at most limit characters, each
// ended by CR LF.
constexpr std::size_t text_budget(std::size_t lines, std::size_t limit) {
  return read_budget(lines * (limit + 2));
}

// A file read line by line or character by character, at most budget bytes of it: the file ends
// there for the reader, however long it is (a line without a break is not skipped to its end).
// Opened by its exact name; when that is absent, a file of the same name in another letter case
// in the same directory.
class TextFile {
 public:
  static std::optional<TextFile> open(std::string_view name, std::size_t budget);
  // A file already open for reading (standard input, a pipe), read from where it stands; the
  // TextFile closes the descriptor. Nothing when it cannot be read as a stream.
  static std::optional<TextFile> adopt(int fd, std::size_t budget);

  bool at_end();
  // The next line without its CR LF or LF; a final line without a break counts. A line longer
  // than limit is cut to it and the rest is skipped. Nothing at the end of the file.
  std::optional<std::string> read_line(std::size_t limit);
  // The next byte, or -1 at the end; peek() does not consume it.
  int get();
  int peek();
  // Whether the budget is spent while the file goes on.
  bool cut_short();
  // Called before every line read_line() reads (a screen shows itself meanwhile).
  void call_before_each_line(std::function<void()> call) { before_line_ = std::move(call); }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  TextFile(std::FILE* f, std::size_t budget) : file_(f), left_(budget) {}
  int next_of_file();
  std::unique_ptr<std::FILE, Closer> file_;
  std::size_t left_;  // bytes of the budget not yet read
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
