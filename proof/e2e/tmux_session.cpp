/*
 * Drives a terminal program through tmux by building shell command lines and running them with
 * popen. The constructor starts a server on a socket of its own with one detached session, main,
 * which the later commands address; the destructor kills that server. Sending keys does not wait
 * for the program to react, so a caller follows it with one of the waits, which capture the pane
 * repeatedly until it fits.
 */
#include "proof/e2e/tmux_session.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace e2e {
namespace {

// A status line would take a row of the 80x25 screen; Esc goes on to the program at once.
constexpr std::string_view kTmuxConfiguration =
    "set -g status off\n"
    "set -sg escape-time 0\n"
    "set -g history-limit 0\n";

// tmux counts the cursor cell from 0, so 1 is added to each part: a visible cursor in the top left
// corner prints as "cursor 1,1 1".
constexpr std::string_view kCursorFormat =
    "cursor #{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1} #{cursor_flag}";

// The process id keeps parallel test processes apart, the counter the sessions within one process.
std::string unique_socket_name() {
  static std::atomic<int> counter{0};
  return "lab-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

// Inside single quotes only the quote itself is special to the shell, so it closes, escapes and
// reopens: it's becomes 'it'\''s'. Empty text gives '', still one argument.
std::string shell_quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string run_command(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, as a failed popen does.
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

bool poll_until(const std::function<bool()>& done, int patience_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_ms);
  for (;;) {
    // Asked before the clock is read, so done() runs at least once, even with a patience of 0.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TmuxSession::TmuxSession(const std::string& command, const std::filesystem::path& directory,
                         int columns, int rows, const std::vector<std::string>& environment)
    : socket_(unique_socket_name()) {
  const std::filesystem::path configuration = directory / ".tmux.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before tmux
  // reads it.
  std::ofstream(configuration) << kTmuxConfiguration;
  std::string arguments = "-f " + shell_quote(configuration.string()) +
                          " new-session -d -s main -x " + std::to_string(columns) + " -y " +
                          std::to_string(rows) + " -c " + shell_quote(directory.string());
  for (const std::string& entry : {std::string("LANG=C.UTF-8"), std::string("LC_ALL=C.UTF-8")})
    arguments += " -e " + shell_quote(entry);
  for (const std::string& entry : environment) arguments += " -e " + shell_quote(entry);
  arguments += " " + shell_quote(command);
  tmux(arguments);
  // Asked now because the destructor needs the path after the server is gone; it stays empty if
  // the server did not answer.
  socket_path_ = tmux("display-message -p '#{socket_path}'");
  if (socket_path_.ends_with('\n')) socket_path_.pop_back();
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
  // The server leaves its socket behind.
  std::error_code ignored;
  if (!socket_path_.empty()) std::filesystem::remove(socket_path_, ignored);
}

// The arguments go into the shell line as they are, so callers quote whatever the shell could
// misread.
std::string TmuxSession::tmux(const std::string& arguments, int* status) const {
  return run_command("LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L " + shell_quote(socket_) + " " +
                         arguments + " 2>/dev/null",
                     status);
}

void TmuxSession::send_keys(const std::vector<std::string>& names) const {
  std::string arguments = "send-keys -t main";
  for (const std::string& name : names) arguments += " " + shell_quote(name);
  tmux(arguments);
}

void TmuxSession::send_text(std::string_view text) const {
  // With -l the word Enter is typed as five letters, not as the key; -- lets the text begin with a
  // dash.
  tmux("send-keys -t main -l -- " + shell_quote(text));
}

std::string TmuxSession::capture(Capture kind) const {
  // One tmux command list, so that the text and the cursor belong to the same moment.
  const std::string colours = kind == Capture::colours ? "-e " : "";
  std::string out = tmux("capture-pane -p " + colours + "-t main \\; display-message -p -t main " +
                         shell_quote(kCursorFormat));
  // The last line is "cursor COLUMN,ROW FLAG"; where a hidden cursor stands nobody sees.
  const std::size_t last = out.rfind("cursor ");
  if (last == std::string::npos) return out;
  if (out.ends_with(" 0\n")) return out.substr(0, last) + "cursor hidden\n";
  // Drops the flag but keeps the newline: "cursor 5,3 1" becomes "cursor 5,3".
  if (out.ends_with(" 1\n")) out.erase(out.size() - 3, 2);
  return out;
}

bool TmuxSession::wait_for_screen(const std::string& expected, Capture kind,
                                  int patience_ms) const {
  return poll_until([&] { return capture(kind) == expected; }, patience_ms);
}

bool TmuxSession::wait_for_text(std::string_view text, int patience_ms) const {
  return poll_until([&] { return capture().find(text) != std::string::npos; }, patience_ms);
}

// Pass a plain text capture as before, since one with colours could differ at once. A moved cursor
// counts as a change. Each of the two phases has the full patience, so the call can take about
// twice patience_ms.
bool TmuxSession::wait_for_change(const std::string& before, int patience_ms) const {
  std::string now;
  if (!poll_until([&] { return (now = capture()) != before; }, patience_ms)) return false;
  return poll_until(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::string again = capture();
        const bool settled = again == now;
        now = again;
        return settled;
      },
      patience_ms);
}

void TmuxSession::resize(int columns, int rows) const {
  tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

}  // namespace e2e
