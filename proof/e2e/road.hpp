// Roads through a whole program in a real terminal: the program is started under tmux in a
// scratch copy of the course folder, a road of key scripts is typed into it, and the screens
// reached are compared with screen files kept beside the test.
//
// Key scripts use the vocabulary of the headless front end: UTF-8 text as it stands and named
// keys in angle brackets (<F1> … <F10>, <AltF10>, <Enter>, <Esc>, <Tab>, <Backspace>, <Up>,
// <Down>, <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>, <Space>, <lt>), and
// <CtrlZ> for the suspend key.
//
// A screen file holds the 25 rows as tmux shows them (trailing blanks dropped) and a last line
// "cursor COLUMN,ROW", or "cursor hidden" when it is not shown. With LAB_E2E_RECORD=1 in the
// environment, a screen file that does not exist yet is written from the screen reached (for a
// new road; read each one through before committing it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.hpp"
#include "proof/e2e/tmux_session.hpp"

namespace e2e {

// How F1 … F10 are typed: as function keys, or as their Alt+digit stand-ins (Alt+1 … Alt+0).
enum class FunctionKeys { f_keys, alt_digits };

// What one send-keys call types: tmux key names, or text sent as it stands.
struct KeyBatch {
  std::vector<std::string> names;
  std::string text;
  bool settle = false;  // wait for the screen to change before the next batch (after Esc)
};

// The batches of a key script; throws std::invalid_argument on an unknown key name. A lone Esc
// ends its batch, so that nothing typed after it can join it into an Alt key.
std::vector<KeyBatch> key_batches(std::string_view script, FunctionKeys style);

struct RoadStep {
  std::string_view keys;    // typed from the screen the previous step reached
  std::string_view screen;  // the screen file expected afterwards, or empty (then the screen
                            // only has to change)
};

// Waits for the screen of a screen file (or, recording, writes it); "" when it was reached, else
// what went wrong with both screens.
std::string reach_screen(const TmuxSession& session, const std::filesystem::path& file,
                         Capture kind = Capture::text);

// A scratch copy of the course folder, without printer output and microprogram files; removed
// at the end.
class CourseCopy {
 public:
  explicit CourseCopy(const std::filesystem::path& course_folder);
  ~CourseCopy();
  CourseCopy(const CourseCopy&) = delete;
  CourseCopy& operator=(const CourseCopy&) = delete;
  const std::filesystem::path& directory() const { return directory_; }
  // A file of the folder as it stands, nothing when it is missing.
  std::optional<std::string> file(const std::string& name) const;
  // Waits until a file of the folder ends with a line end; nothing when it never did.
  std::optional<std::string> wait_for_lines(const std::string& name) const;

 private:
  std::filesystem::path directory_;
};

// A program in a scratch copy of the course folder, started under tmux through /bin/sh, which
// records the terminal modes (stty -g) before and after it, its process id and its exit status
// in files of the folder.
class ProgramRun : public CourseCopy {
 public:
  ProgramRun(const std::filesystem::path& program, const std::filesystem::path& course_folder,
             int columns = 80, int rows = 25);

  const TmuxSession& session() const { return session_; }

  // The program's process id, once it has started.
  std::optional<pid_t> pid() const;
  // Waits for the program to end; its exit status as the shell reports it (128 + N after
  // signal N), nothing when it did not end in time.
  std::optional<int> wait_exit() const;
  // The terminal modes before the program started and after it ended.
  std::string modes_before() const { return file("e2e-stty-before").value_or("(none)"); }
  std::string modes_after() const { return file("e2e-stty-after").value_or("(none)"); }

  // Types the road up to its end or to the first step that fails; "" when every step passed,
  // else what went wrong there.
  std::string type_road(std::span<const RoadStep> road, FunctionKeys style,
                        const std::filesystem::path& screens) const;

 private:
  TmuxSession session_;
};

// An interactive shell with job control under tmux in a scratch copy of the course folder; its
// prompt is "lab-shell> ".
class ShellRun : public CourseCopy {
 public:
  explicit ShellRun(const std::filesystem::path& course_folder);
  const TmuxSession& session() const { return session_; }
  // Types a command line and Enter.
  void command(const std::string& line) const;

 private:
  TmuxSession session_;
};

}  // namespace e2e
