#include "vs1emu/screens/help.hpp"

#include <array>
#include <optional>
#include <string>

#include "platform/cp866.hpp"
#include "platform/files.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/windows.hpp"

namespace vs1emu {
namespace {

using platform::operator""_cp866;
namespace tk = toolkit;
namespace vs1 = toolkit::vs1_flavour;

inline constexpr std::string_view kHelpFileName = "k1804vs1.hlp";
inline constexpr std::size_t kHelpLineLimit = 80;  // the rest of a longer line is skipped
inline constexpr int kPageLines = 18;              // text rows of the help window
// What is read of the file at the most, far above any course text: 1000 pages of its sections.
inline constexpr std::size_t kHelpBudget = platform::text_budget(1000 * kPageLines, kHelpLineLimit);

// A double box in the colours of every vs1emu window: frame and inside 7 on 0, title 0 on 7.
constexpr vs1::TitledWindow double_box(int x1, int y1, int x2, int y2) {
  return {x1, y1, x2, y2, vs1::kDouble, 7, 0, 7, 0, 0, 7};
}

// The help window: the box, its inside, the text rows and the prompt line (absolute).
inline constexpr vs1::TitledWindow kHelpBox = double_box(3, 3, 78, 23);
inline constexpr platform::TextWindow kHelpInside = {4, 4, 77, 22};
inline constexpr platform::TextWindow kHelpText = {4, 4, 77, 21};
inline constexpr platform::TextWindow kPromptLine = {4, 22, 77, 22};
inline constexpr int kPromptColumn = 26;

struct HelpTopic {
  std::string_view key;
  std::string_view display_name;  // CP866; in the titles and the section markers
  std::string_view title;         // CP866
};

// The topic table: key, number (position + 1), display name.
inline constexpr std::array<HelpTopic, 4> kTopics = {{
    {"emulator", "Эмулятор"_cp866, "  Информация об эмуляторе \"К1804ВС1\"  "_cp866},
    {"editor", "Редактор"_cp866, "  Информация о режиме \"Редактор\"  "_cp866},
    {"calk", "Обработка"_cp866, "  Информация о режиме \"Обработка\"  "_cp866},
    {"print", "Печать"_cp866, "  Информация о режиме \"Печать\"  "_cp866},
}};

const HelpTopic* find_topic(std::string_view key) {
  for (const HelpTopic& topic : kTopics)
    if (topic.key == key) return &topic;
  return nullptr;
}

// The page prompt and the final prompt: the prompt line in 0 on 7, one key, then 7 on 0.
void prompt(platform::Console& console) {
  console.set_window(kPromptLine);
  tk::set_colors(console, 0, 7);
  console.clear_window();
  console.move_cursor(kPromptColumn, 1);
  console.write("Нажмите любую клавишу..."_cp866);
  console.read_key_code();
  tk::set_colors(console, 7, 0);
}

// The lines of the topic's section, 18 to a page, each full page closed by the page prompt; the
// "отсутствует" message when the section is not found before the end of the file or before the
// topic's end marker; then the final prompt.
void show_section(platform::Console& console, platform::TextFile& file, const HelpTopic& topic) {
  const std::string start_marker =
      std::string("*** ") + std::string(topic.display_name) + std::string(" ***");
  const std::string end_marker =
      std::string("*** Конец "_cp866) + std::string(topic.display_name) + std::string(" ***");
  console.clear_window();
  console.set_window(kHelpText);
  bool found = false;
  int lines = 1;
  std::string line;
  while (!file.at_end() && line != end_marker) {
    line = file.read_line(kHelpLineLimit).value_or("");
    if (line == end_marker) continue;
    if (!found) {
      if (line == start_marker) found = true;
      continue;
    }
    console.write(line);
    if (lines < kPageLines) {
      console.write_line();
      ++lines;
    } else {
      prompt(console);
      console.set_window(kHelpInside);
      tk::set_colors(console, 7, 0);
      console.clear_window();
      console.set_window(kHelpText);
      lines = 1;
    }
  }
  if (!found) {
    console.write(std::string("Справочная информация о режиме \""_cp866) +
                  std::string(topic.display_name) + std::string("\" отсутствует..."_cp866));
  }
  prompt(console);
}

}  // namespace

void show_help(platform::Console& console, std::string_view topic_key) {
  const HelpTopic* topic = find_topic(topic_key);
  if (topic == nullptr) return;
  const tk::ScreenSave save = tk::save_screen(console);
  const platform::Byte attribute = console.attribute();
  const platform::TextWindow window = console.window();

  vs1::open_titled_window(console, kHelpBox, topic->title);
  console.write_line("Подождите ..."_cp866);
  if (std::optional<platform::TextFile> file = console.open_text_file(kHelpFileName, kHelpBudget)) {
    show_section(console, *file, *topic);
  } else {
    console.clear_window();
    console.write_line("Файл K1804VS1.HLP не найден. Нажмите любую клавишу..."_cp866);
    console.read_key_code();
  }

  tk::restore_screen(console, save);
  console.set_attribute(attribute);
  console.set_window(window);
}

void help_menu(platform::Console& console, Vs1State& state) {
  const tk::ScreenSave save = tk::save_screen(console);
  state.help_menu.redraw = true;
  for (;;) {
    tk::column_menu(console, 4, 2,
                    {" Эмулятор  "_cp866, " Редактор  "_cp866, " Обработка "_cp866,
                     " Печать    "_cp866, " Выход     "_cp866},
                    1, 0, 10, vs1::kSingle, tk::MenuColors{7, 0, 0, 0, 7, 0, 0, 7},
                    state.help_menu);
    switch (state.help_menu.current) {
      case 1:
        show_help(console, "emulator");
        break;
      case 2:
        show_help(console, "editor");
        break;
      case 3:
        show_help(console, "calk");
        break;
      case 4:
        show_help(console, "print");
        break;
      default:
        tk::restore_screen(console, save);
        state.help_menu.redraw = true;
        return;
    }
  }
}

}  // namespace vs1emu
