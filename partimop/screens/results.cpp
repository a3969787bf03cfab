#include "partimop/screens/results.hpp"

#include <algorithm>

#include "partimop/core/codes.hpp"
#include "partimop/screens/printing.hpp"
#include "partimop/screens/work_window.hpp"
#include "toolkit/windows.hpp"

namespace partimop {
namespace {

namespace tk = toolkit;
namespace pm = toolkit::partimop_flavour;

inline constexpr std::string_view kChecksum = "   - контрольна"_cp866;
inline constexpr std::string_view kSum = "  сума"_cp866;
inline constexpr std::string_view kCodesTitle = "КОДИ ПОЛIВ МIКРОКОМАНД"_cp866;
inline constexpr std::string_view kMore = "ДЛЯ ПРОДОВЖЕННЯ  \"ВВIД\""_cp866;
inline constexpr std::string_view kResult = "РЕЗУЛЬТАТ  Y= "_cp866;
inline constexpr std::string_view kDigits = "            розряди"_cp866;
inline constexpr std::string_view kDigitNumbers = "       1      ...       18";
inline constexpr std::string_view kChecksumLine = "   - контрольна сума"_cp866;
inline constexpr std::string_view kPrintedCodesTitle = "      КОДИ ПОЛIВ МIКРОКОМАНД"_cp866;

inline constexpr int kCompactOnScreen = 10;   // fields from which the screen drops the names
inline constexpr int kCompactOnPrinter = 13;  // and the printer
inline constexpr int kRowsAPage = 11;         // code rows before "ДЛЯ ПРОДОВЖЕННЯ"
// The subset rows: every other row from 4 to 17, in two columns.
inline constexpr int kFirstColumn = 5;
inline constexpr int kSecondColumn = 40;
inline constexpr int kFirstSubsetRow = 4;
inline constexpr int kLastSubsetRow = 17;
inline constexpr int kPauseRow = 18;
inline constexpr int kContinuedRow = 3;  // where the codes go on after a pause

// "Y1=101101100000111100      n=4"
std::string subset_line(const PartimopState& state, int s) {
  return "Y" + std::to_string(s) + "=" + membership_digits(state.subsets, state.m.n(), s) +
         "      n=" + std::to_string(state.subsets.width(s));
}

// "ДЛЯ ПРОДОВЖЕННЯ  "ВВIД"" on the last row, Enter, a cleared window.
void continue_on_next_page(platform::Console& console) {
  console.move_cursor(27, kPauseRow);
  console.write(kMore);
  wait_for_enter(console);
  console.clear_window();
}

void show_code_table(platform::Console& console, const CodeTable& table) {
  console.move_cursor(1, 4);
  console.write(table.header);
  console.write_line();
  console.write_line();
  console.write(table.nop_row);
  console.write_line();
  int counter = 0;
  for (const std::string& row : table.code_rows) {
    // A row wider than the window wraps: it goes to the next page when it would run into the
    // pause's row.
    const bool fits = console.cursor_row() + rows_taken(row.size(), 1) - 1 < kPauseRow;
    if (counter == kRowsAPage || (!fits && console.cursor_row() > kContinuedRow)) {
      counter = 0;
      continue_on_next_page(console);
      console.move_cursor(1, kContinuedRow);
    }
    console.write(row);
    console.write_line();
    ++counter;
  }
  wait_for_enter(console);
}

}  // namespace

void show_results(platform::Console& console, PartimopState& state) {
  SubsetTable& subsets = state.subsets;
  // Two columns of seven subsets make a page; when the rows are too long for the second column
  // (many micro-operations), a page holds one column of seven.
  std::size_t longest = 0;
  for (int s = 1; s <= subsets.k; ++s) longest = std::max(longest, subset_line(state, s).size());
  const bool two_columns = rows_taken(longest, kSecondColumn) == 1;
  int column = kFirstColumn;
  int row = kFirstSubsetRow;
  for (int s = 1; s <= subsets.k; ++s) {
    console.move_cursor(column, row);
    console.write(subset_line(state, s));
    row += 2;
    if (row > kLastSubsetRow) {
      // More subsets go on after a pause rather than over the ones on the screen.
      if (two_columns && column == kFirstColumn) {
        column = kSecondColumn;
      } else {
        continue_on_next_page(console);
        column = kFirstColumn;
      }
      row = kFirstSubsetRow;
    }
  }
  const std::string checksum = "R =" + checksum_digits(subsets, state.m.n());
  console.move_cursor(column, row);
  console.write(checksum);
  console.write(kChecksum);
  console.move_cursor(column + 25, row + rows_taken(checksum.size() + kChecksum.size(), column));
  console.write(kSum);
  wait_for_enter(console);
  console.clear_window();
  console.move_cursor(20, 2);
  console.write(kCodesTitle);
  show_code_table(console, subsets.k >= kCompactOnScreen ? compact_code_table(subsets)
                                                         : named_code_table(subsets, state.m.n()));
}

std::vector<std::string> results_printout(PartimopState& state) {
  SubsetTable& subsets = state.subsets;
  const int k = subsets.k;
  std::string fields;
  for (int s = 1; s <= k; ++s) fields += "Y" + std::to_string(s) + (s < k ? " U " : "");
  std::vector<std::string> lines = {
      "", std::string(kResult) + fields, "", std::string(kDigits), std::string(kDigitNumbers), "",
  };
  for (int s = 1; s <= k; ++s) {
    lines.push_back("    " + subset_line(state, s));
    lines.emplace_back();
  }
  lines.push_back("    Y =" + checksum_digits(subsets, state.m.n()) + std::string(kChecksumLine));
  lines.emplace_back();
  lines.emplace_back(kPrintedCodesTitle);
  const bool compact = k >= kCompactOnPrinter;
  if (!compact) lines.emplace_back();
  const CodeTable table =
      compact ? compact_code_table(subsets) : named_code_table(subsets, state.m.n());
  lines.push_back(table.header);
  lines.emplace_back();
  lines.push_back(table.nop_row);
  lines.insert(lines.end(), table.code_rows.begin(), table.code_rows.end());
  return lines;
}

void list_results(platform::Console& console, PartimopState& state) {
  pm::hide_cursor(console, state.cursor);
  reset_cursors(state.subsets);
  const ListingTarget target = ask_listing_target(console);
  if (target == ListingTarget::screen) show_results(console, state);
  if (target == ListingTarget::printer) print_lines(console, results_printout(state));
  tk::reset_window(console);
  pm::show_cursor(console, state.cursor);
}

}  // namespace partimop
