// Files in the current directory, opened by their fixed DOS names.
#pragma once

#include <sys/stat.h>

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

// Where a write to a file of the current directory lands: the path itself, or the end of its
// chain of symbolic links, with what lstat() found there (nothing when nothing is there yet).
struct LinkEnd {
  std::string path;
  std::optional<struct stat> file;
};

// Follows the chain of symbolic links that starts at path, as far as a link is safe to follow: one
// of the user running the program (the effective user), or one whose owner also owns the folder it
// stands in and the file it names (a link or the file itself). A link someone else planted, to a
// file of another owner or to nothing yet, is never followed, so that nobody makes the program
// write where its user would not have. 0 with the end; EACCES for an unsafe link, ELOOP for a
// chain without an end, or the error of looking.
int follow_links_safely(std::string path, LinkEnd& end);

// Writes the whole content to a temporary file beside name and renames it over name, so that a
// crash or a full disk never leaves a half-written file; the new file keeps the old one's
// permissions. A symbolic link that follow_links_safely() follows is followed: the file it points
// to is replaced and the link stays; an unsafe one fails the save (EACCES) and nothing changes.
// A file the user may not write, or one with no write permission at all (read-only, even for
// root), is not replaced, nor is anything but a regular file. A signal that would end the program
// meanwhile waits until the temporary file is renamed or removed; the temporary file is locked
// until then, and the temporary files of earlier saves that no running program holds (left by a
// program killed while it saved) are removed first. 0 on success, else an error number.
int save_file_atomically(std::string_view name, std::string_view content);

// Removes the temporary files that saves of name left behind (NAME.XXXXXX beside the file a save
// of name replaces: exactly six letters or digits after the name and a dot, a regular file, not a
// link) when no running program holds them; nothing else. Called at start by the programs that
// save.
void remove_stale_temporaries(std::string_view name);

}  // namespace platform
