// Runs one program of the package on the headless front end with a road of key scripts (one a
// line on stdin, in the headless key-script syntax) in a scratch copy of the course folder, and
// prints as JSON what a person would see after each step: the 25 screen rows, their attributes
// and the cursor, or null once the program has ended; then the printout, the speaker's tones and
// the student's files as UTF-8 text; and the picture beside the screen after each step (its DOT
// text and note, or null while there is none). The browser tests compare the program's page with
// it. As in the browser, the command interpreter cannot be started.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_bytes.hpp"
#include "platform/headless.hpp"
#if LAB_HAS_VS1EMU
#include "vs1emu/screens/shell.hpp"
#endif
#if LAB_HAS_VU4EMU
#include "vu4emu/screens/shell.hpp"
#endif
#if LAB_HAS_TABSYNT
#include "tabsynt/screens/shell.hpp"
#endif
#if LAB_HAS_PARTIMOP
#include "partimop/screens/shell.hpp"
#endif
#if LAB_HAS_SKIVAL
#include "skival/screens/shell.hpp"
#endif

namespace {

using Program = std::function<void(platform::Console&)>;

std::optional<Program> program_named(const std::string& name) {
#if LAB_HAS_VS1EMU
  if (name == "vs1emu") return vs1emu::run_vs1emu;
#endif
#if LAB_HAS_VU4EMU
  if (name == "vu4emu") return vu4emu::run_vu4emu;
#endif
#if LAB_HAS_TABSYNT
  if (name == "tabsynt") return tabsynt::run_tabsynt;
#endif
#if LAB_HAS_PARTIMOP
  if (name == "partimop") return partimop::run_partimop;
#endif
#if LAB_HAS_SKIVAL
  if (name == "skival") return skival::run_skival;
#endif
  return std::nullopt;
}

std::string json_string(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\u00";
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string screen_json(const platform::Screen& screen) {
  std::string out = "[";
  for (int row = 1; row <= platform::kScreenRows; ++row)
    out += (row > 1 ? "," : "") + json_string(screen.line(row));
  return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: headless_road PROGRAM COURSE_FOLDER [FILE...] < steps\n";
    return 2;
  }
  const std::optional<Program> program = program_named(argv[1]);
  if (!program) {
    std::cerr << "headless_road: no program " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> steps;
  for (std::string line; std::getline(std::cin, line);) steps.push_back(line);

  platform::HeadlessMachine machine;
  machine.frontend.shell = [] { return -1; };  // as in the browser, which has no shell to start
  for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
    if (!entry.is_regular_file())
      continue;  // the course folder's examples/ stays out, as on the page
    machine.directory.write(entry.path().filename().string(), platform::file_bytes(entry.path()));
  }
  std::vector<std::size_t> keys_after_step;
  std::size_t keys = 0;
  for (const std::string& step : steps) {
    keys += platform::parse_keys(step).size();
    keys_after_step.push_back(keys);
    machine.frontend.type(step);
  }
  machine.frontend.record_pictures();
  const platform::RunResult result = machine.run(*program);
  const std::vector<platform::Screen>& waits = machine.frontend.screens_at_key_waits();

  // Per step: what a list held at the key wait after the step, or null past its end.
  const auto per_step = [&](const std::string& key, const auto& list, const auto& json) {
    std::cout << "\"" << key << "\":[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::size_t wait = keys_after_step[i];
      std::cout << (i > 0 ? "," : "") << (wait < list.size() ? json(list[wait]) : "null");
    }
    std::cout << "],";
  };
  // The rows, the attribute plane, the cursor (column, row, visible) and the picture (or null).
  std::cout << "{";
  per_step("screens", waits, screen_json);
  per_step("attributes", waits,
           [](const platform::Screen& s) { return json_string(s.attribute_dump()); });
  per_step("cursors", waits, [](const platform::Screen& s) {
    return "[" + std::to_string(s.cursor_column) + "," + std::to_string(s.cursor_row) + "," +
           (s.cursor_visible ? "true" : "false") + "]";
  });
  per_step("pictures", machine.frontend.pictures_at_key_waits(),
           [](const std::optional<platform::StatePicture>& picture) -> std::string {
             if (!picture) return "null";
             return "{\"dot\":" + json_string(picture->dot) +
                    ",\"note\":" + json_string(picture->note) + "}";
           });
  std::cout << "\"ended\":" << (result.exit_code ? "true" : "false");
  std::cout << ",\"printed\":" << json_string(platform::cp866_to_utf8(machine.printed()));
  std::cout << ",\"tones\":[";
  const std::vector<int>& tones = machine.frontend.tones();
  for (std::size_t i = 0; i < tones.size(); ++i) std::cout << (i > 0 ? "," : "") << tones[i];
  std::cout << "]";
  std::cout << ",\"files\":{";
  for (int i = 3; i < argc; ++i) {
    const std::string content = machine.directory.read(argv[i]).value_or("");
    std::cout << (i > 3 ? "," : "") << json_string(argv[i]) << ":"
              << json_string(platform::cp866_to_utf8(content));
  }
  std::cout << "}}\n";
  return 0;
}
