// A program in a real terminal: a tmux server of its own runs one command in a detached pane,
// keys are typed into it with `tmux send-keys`, and the pane is read back as text with the cursor.
// Every wait polls the pane with a bounded patience; nothing relies on a fixed sleep.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// How long a wait for a screen state may take before it counts as failed.
inline constexpr int kPatienceMs = 15000;

// Quotes text for /bin/sh.
std::string shell_quote(std::string_view text);

// Runs a /bin/sh command; returns its standard output and stores its exit status.
std::string run_command(const std::string& command, int* status = nullptr);

// Polls until done() holds or patience runs out (10 ms between polls); true when it held.
bool poll_until(const std::function<bool()>& done, int patience_ms = kPatienceMs);

// What a capture holds: the text, or the text with the SGR sequences of its colours and
// attributes as tmux writes them (capture-pane -e).
enum class Capture { text, colours };

class TmuxSession {
 public:
  // Starts command (run by /bin/sh) in directory, on a terminal of columns x rows, in a UTF-8
  // locale with the given extra environment ("NAME=value" entries).
  TmuxSession(const std::string& command, const std::filesystem::path& directory, int columns = 80,
              int rows = 25, const std::vector<std::string>& environment = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends tmux key names (Enter, F1, M-1, Up, C-z, ...), one send-keys for the lot.
  void send_keys(const std::vector<std::string>& names) const;
  // Sends text as it stands (UTF-8).
  void send_text(std::string_view text) const;
  // The pane: its rows (trailing blanks dropped) and a last line with the cursor,
  // "cursor COLUMN,ROW" (1-based), or "cursor hidden".
  std::string capture(Capture kind = Capture::text) const;
  // Waits until the pane equals expected; false on timeout.
  bool wait_for_screen(const std::string& expected, Capture kind = Capture::text,
                       int patience_ms = kPatienceMs) const;
  // Waits until the pane holds text somewhere; false on timeout.
  bool wait_for_text(std::string_view text, int patience_ms = kPatienceMs) const;
  // Waits until the pane differs from before and then reads the same twice 30 ms apart; false
  // when it never changed.
  bool wait_for_change(const std::string& before, int patience_ms = kPatienceMs) const;
  // Resizes the terminal (the program gets SIGWINCH).
  void resize(int columns, int rows) const;

 private:
  std::string tmux(const std::string& arguments, int* status = nullptr) const;
  std::string socket_;
  std::string socket_path_;  // the socket file, removed at the end
};

}  // namespace e2e
