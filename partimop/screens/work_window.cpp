#include "partimop/screens/work_window.hpp"

#include <algorithm>

#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kListingPrompt = "        Е:eкран    Р:принтер    F10:меню"_cp866;

}  // namespace

void open_work_window(platform::Console& console, std::string_view title) {
  pm::open_titled_window(console, 1, 4, 80, 23, title);
  tk::set_colors(console, 7, 9);
  console.clear_window();
}

void reframe(platform::Console& console) {
  // Row 24 is blanked too: the window for correcting rows after a listing stands one row lower
  // and leaves its bottom line there.
  console.set_window(1, 24, platform::kScreenColumns, 24);
  tk::set_colors(console, 7, 0);
  console.clear_window();
  tk::reset_window(console);
  open_work_window(console, "");
  tk::reset_window(console);
}

int rows_taken(std::size_t length, int column) {
  return std::max(1, (column - 1 + static_cast<int>(length) + kWorkWidth - 1) / kWorkWidth);
}

void write_at(platform::Console& console, int column, int row, std::string_view text) {
  console.move_cursor(column, row);
  console.write(text);
}

int prompt_key(platform::Console& console) {
  const platform::KeyCode k = console.read_key_code();
  if (k.ch == 0) return k.scan == platform::key::kF10 ? k.scan : 0;
  if (k.ch >= 'a' && k.ch <= 'z') return k.ch - 'a' + 'A';
  return k.ch;
}

ListingTarget ask_listing_target(platform::Console& console) {
  // The prompt names the keys with Cyrillic letters: both those and the Latin E and P serve.
  static constexpr std::string_view kScreenKeys = "EЕе"_cp866;
  static constexpr std::string_view kPrinterKeys = "PРр"_cp866;
  for (;;) {
    console.move_cursor(12, 2);
    console.write(kListingPrompt);
    const int key = prompt_key(console);
    if (key == 0) continue;
    if (kScreenKeys.find(static_cast<char>(key)) != std::string_view::npos)
      return ListingTarget::screen;
    if (kPrinterKeys.find(static_cast<char>(key)) != std::string_view::npos)
      return ListingTarget::printer;
    if (key == platform::key::kF10) return ListingTarget::menu;
  }
}

}  // namespace partimop
