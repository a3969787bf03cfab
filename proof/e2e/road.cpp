/*
 * Types key scripts into a program under tmux and checks the screens it reaches against stored
 * files. A course folder is first copied into a fresh temporary directory, and the tmux session is
 * then started there. ProgramRun::type_road cuts the keys of a step into batches, sends them in
 * order and leaves the result to reach_screen, which compares or records. The process id, exit
 * status and terminal modes come back through small files that the shell wrapper writes into the
 * copied folder, so pid and wait_exit poll files rather than the process.
 */
#include "proof/e2e/road.hpp"

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

struct NamedKey {
  std::string_view script_name;  // inside the angle brackets
  // Empty for lt, which key_batches sends as text before this table is consulted.
  std::string_view tmux_name;
};

// Keys of the script vocabulary by their tmux names; F1 … F10 are handled apart.
constexpr std::array<NamedKey, 18> kNamedKeys = {{
    {"Enter", "Enter"},
    {"Esc", "Escape"},
    {"Tab", "Tab"},
    {"Backspace", "BSpace"},
    {"Up", "Up"},
    {"Down", "Down"},
    {"Left", "Left"},
    {"Right", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PgUp", "PPage"},
    {"PgDn", "NPage"},
    {"Ins", "IC"},
    {"Del", "DC"},
    {"Space", "Space"},
    {"AltF10", "M-F10"},
    {"CtrlZ", "C-z"},
    {"lt", ""},
}};

// The tmux name of Fn (1-10) in a style.
std::string function_key(int n, FunctionKeys style) {
  if (style == FunctionKeys::f_keys) return "F" + std::to_string(n);
  // tmux writes Alt as M-. The remainder turns F10 into M-0, while F3 stays M-3.
  return "M-" + std::to_string(n % 10);
}

std::optional<int> function_key_number(std::string_view name) {
  if (name.size() < 2 || name[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // F0 and F11 end here, so key_name goes on to the table, finds nothing and throws.
  if (n < 1 || n > 10) return std::nullopt;
  return n;
}

std::string key_name(std::string_view name, FunctionKeys style) {
  if (const auto n = function_key_number(name)) return function_key(*n, style);
  for (const NamedKey& k : kNamedKeys)
    if (k.script_name == name) return std::string(k.tmux_name);
  throw std::invalid_argument("unknown key <" + std::string(name) + ">");
}

// What tmux shows of an 80x25 terminal nobody has written to.
std::string blank_screen() {
  return std::string(25, '\n') + "cursor 1,1\n";
}

// Only the presence of the variable counts; an empty value turns recording on too.
bool is_recording() {
  return std::getenv("LAB_E2E_RECORD") != nullptr;
}

}  // namespace

// Neighbouring keys of one kind share a batch. The text ab, then Enter, Esc and the text x give
// three batches: ab; Enter with Escape, marked to settle; x.
std::vector<KeyBatch> key_batches(std::string_view script, FunctionKeys style) {
  std::vector<KeyBatch> batches;
  auto add_text = [&](std::string_view text) {
    // A batch holds either text or names, never both: type_road sends only the text when there is
    // any, so names beside it would be lost.
    if (batches.empty() || !batches.back().names.empty() || batches.back().settle)
      batches.push_back({});
    batches.back().text += text;
  };
  auto add_name = [&](const std::string& name) {
    // A settled batch is closed as well, so two Esc keys in a row make two batches with a wait
    // after each.
    if (batches.empty() || !batches.back().text.empty() || batches.back().settle)
      batches.push_back({});
    batches.back().names.push_back(name);
    if (name == "Escape") batches.back().settle = true;
  };
  std::size_t at = 0;
  while (at < script.size()) {
    if (script[at] != '<') {
      const std::size_t next = script.find('<', at);
      add_text(
          script.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
      at = next == std::string_view::npos ? script.size() : next;
      continue;
    }
    const std::size_t close = script.find('>', at);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed <");
    const std::string_view name = script.substr(at + 1, close - at - 1);
    if (name == "lt")
      add_text("<");
    else
      add_name(key_name(name, style));
    at = close + 1;
  }
  return batches;
}

std::string reach_screen(const TmuxSession& session, const std::filesystem::path& file,
                         Capture kind) {
  // A file already present is compared even while recording, so stored screens are not overwritten
  // here.
  if (is_recording() && !std::filesystem::exists(file)) {
    // Something drawn, then half a second for what the last keys or resize do.
    session.wait_for_change(blank_screen());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::ofstream(file, std::ios::binary) << session.capture(kind);
    return "";
  }
  const std::string expected = platform::file_bytes(file);
  if (session.wait_for_screen(expected, kind)) return "";
  return "the screen is not " + file.string() + "\nexpected:\n" + expected + "actual:\n" +
         session.capture(kind);
}

// --- the scratch course folder --------------------------------------------------------------

CourseCopy::CourseCopy(const std::filesystem::path& course_folder) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lab-e2e-XXXXXX";
  // mkdtemp replaces the X characters in the string itself, so the real name is read from pattern
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
  directory_ = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(course_folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "lpt1.prn" || name.starts_with("mpr.")) continue;
    std::filesystem::copy(entry.path(), directory_ / name,
                          std::filesystem::copy_options::recursive);
  }
}

// The session_ member of a derived class is destroyed before this base destructor runs, so the
// folder outlives it.
CourseCopy::~CourseCopy() {
  // With an error code, a failed removal does not throw out of the destructor, which would end the
  // test process.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::optional<std::string> CourseCopy::file(const std::string& name) const {
  if (!std::filesystem::exists(directory() / name)) return std::nullopt;
  return platform::file_bytes(directory() / name);
}

std::optional<std::string> CourseCopy::wait_for_lines(const std::string& name) const {
  std::optional<std::string> text;
  // Each poll reads the whole file again. Demanding the final line end keeps a half-written number
  // from being parsed, and an empty file counts as not ready.
  if (!poll_until([&] { return (text = file(name)) && text->ends_with('\n'); }))
    return std::nullopt;
  return text;
}

// --- a program under tmux -------------------------------------------------------------------

namespace {

// The program started through /bin/sh, which keeps the modes before and after, the process id
// and the exit status in files.
std::string wrapped(const std::filesystem::path& program) {
  // The inner sh writes its own id and then becomes the program through exec, so that id is the
  // program's; the path arrives as $0. The status is saved in s before the second stty would
  // replace $?. It is written under another name and renamed, so e2e-status appears complete, and
  // last, when the modes afterwards are already on disk.
  return "stty -g > e2e-stty-before; sh -c 'echo $$ > e2e-pid; exec \"$0\"' " +
         shell_quote(program.string()) +
         "; s=$?; stty -g > e2e-stty-after; echo $s > e2e-status.new && mv e2e-status.new "
         "e2e-status";
}

}  // namespace

// The base class makes the folder before session_ starts in it; the wrapper's relative file names
// depend on that order.
ProgramRun::ProgramRun(const std::filesystem::path& program,
                       const std::filesystem::path& course_folder, int columns, int rows)
    : CourseCopy(course_folder),
      session_(wrapped(program), directory(), columns, rows, {"ESCDELAY=100"}) {}

std::optional<pid_t> ProgramRun::pid() const {
  const std::optional<std::string> text = wait_for_lines("e2e-pid");
  if (!text) return std::nullopt;
  return static_cast<pid_t>(std::stol(*text));
}

std::optional<int> ProgramRun::wait_exit() const {
  const std::optional<std::string> text = wait_for_lines("e2e-status");
  if (!text) return std::nullopt;
  return std::stoi(*text);
}

std::string ProgramRun::type_road(std::span<const RoadStep> road, FunctionKeys style,
                                  const std::filesystem::path& screens) const {
  int number = 0;
  for (const RoadStep& step : road) {
    ++number;
    const std::string where =
        "step " + std::to_string(number) + " (" + std::string(step.keys) + ")";
    const std::filesystem::path file = screens / step.screen;
    // Decided before typing, because reach_screen creates the file.
    const bool record = is_recording() && !step.screen.empty() && !std::filesystem::exists(file);
    const std::vector<KeyBatch> batches = key_batches(step.keys, style);
    if (batches.empty() && record && !session_.wait_for_change(blank_screen()))
      return where + ": nothing was drawn";
    for (std::size_t i = 0; i < batches.size(); ++i) {
      // Captured before sending, so that even an immediate redraw counts as a change.
      const std::string before = session_.capture();
      if (!batches[i].text.empty())
        session_.send_text(batches[i].text);
      else
        session_.send_keys(batches[i].names);
      const bool last = i + 1 == batches.size();
      // With a stored screen to compare, the last batch needs no wait of its own unless it ends in
      // Esc, since reach_screen waits for the exact picture. While recording, the wait keeps the
      // previous screen from being saved as the new one.
      if ((batches[i].settle || (last && (step.screen.empty() || record))) &&
          !session_.wait_for_change(before))
        return where + ": the screen did not change";
    }
    if (step.screen.empty()) continue;
    if (std::string failure = reach_screen(session_, file); !failure.empty())
      return where + ": " + failure;
  }
  return "";
}

// --- a shell with job control under tmux ----------------------------------------------------

namespace {

// The start-up file of the shell: its prompt, and no history kept.
const std::filesystem::path& shell_profile(const std::filesystem::path& directory) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // session that reads it starts.
  std::ofstream(directory / "e2e-bashrc") << "PS1='lab-shell> '\nunset HISTFILE\n";
  return directory;
}

}  // namespace

ShellRun::ShellRun(const std::filesystem::path& course_folder)
    : CourseCopy(course_folder),
      session_("exec bash --noprofile --rcfile e2e-bashrc -i", shell_profile(directory()), 80, 25,
               {"ESCDELAY=100"}) {}

void ShellRun::command(const std::string& line) const {
  // Enter goes separately as a key name; inside the text it would be typed as letters.
  session_.send_text(line);
  session_.send_keys({"Enter"});
}

}  // namespace e2e
