#include "partimop/screens/results.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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
// Characters a row of the work window takes without the cursor wrapping onto the next row.
inline constexpr std::size_t kRowRoom = kWorkWidth - 1;

// "Y1=101101100000111100      n=4"
std::string subset_line(const PartimopState& state, int s) {
  return "Y" + std::to_string(s) + "=" + membership_digits(state.subsets, state.m.n(), s) +
         "      n=" + std::to_string(state.subsets.width(s));
}

// "ДЛЯ ПРОДОВЖЕННЯ  "ВВIД"" on the last row, Enter, a cleared window.
void continue_on_next_page(platform::Console& console) {
  console.move_cursor(27, kPauseRow);
  console.write(kMore);
  toolkit::wait_for_enter_key(console);
  console.clear_window();
}

// A part of every row of a table of codes: the characters from start to end (npos: to the end).
struct Band {
  std::size_t start = 0;
  std::size_t end = std::string::npos;
};

// The fields of a table cut into bands that each fit a row of the window, every field whole in
// one band. A band holds at least one field; the header's name of its last field, which may end
// one character after it, fits too.
std::vector<Band> field_bands(const std::vector<std::size_t>& field_ends) {
  std::vector<Band> bands;
  Band band;
  std::size_t end = 0;
  for (const std::size_t field_end : field_ends) {
    if (field_end + 1 - band.start > kRowRoom && end > band.start) {
      bands.push_back({band.start, end});
      band.start = end;
    }
    end = field_end;
  }
  bands.push_back(band);
  return bands;
}

std::string band_of(std::string_view row, std::size_t start, std::size_t end) {
  if (start >= row.size()) return {};
  return std::string(row.substr(start, end == std::string::npos ? end : end - start));
}

// The header's part over a band: up to one character after the band, for the name of its last
// field; the character the band before it took is left blank.
std::string header_band(std::string_view header, const Band& band) {
  const std::size_t end = band.end == std::string::npos ? band.end : band.end + 1;
  std::string text = band_of(header, band.start, end);
  if (band.start > 0 && !text.empty()) text.front() = ' ';
  return text;
}

// A row of the table: each band on a row of the window of its own.
void write_bands(platform::Console& console, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    console.write(row);
    console.write_line();
  }
}

std::vector<std::string> row_bands(std::string_view row, const std::vector<Band>& bands) {
  std::vector<std::string> rows;
  for (const Band& band : bands) rows.push_back(band_of(row, band.start, band.end));
  return rows;
}

void show_code_table(platform::Console& console, const CodeTable& table) {
  // A table wider than the window goes on in bands of fields below each other, so that no name
  // is parted from its code.
  const std::vector<Band> bands = field_bands(table.field_ends);
  std::vector<std::string> header;
  for (const Band& band : bands) header.push_back(header_band(table.header, band));
  console.move_cursor(1, 4);
  write_bands(console, header);
  console.write_line();
  write_bands(console, row_bands(table.nop_row, bands));
  int counter = 0;
  for (const std::string& row : table.code_rows) {
    // A row in several bands goes to the next page when it would run into the pause's row.
    const std::vector<std::string> rows = row_bands(row, bands);
    const bool fits = console.cursor_row() + static_cast<int>(rows.size()) - 1 < kPauseRow;
    if (counter == kRowsAPage || (!fits && console.cursor_row() > kContinuedRow)) {
      counter = 0;
      continue_on_next_page(console);
      console.move_cursor(1, kContinuedRow);
    }
    write_bands(console, rows);
    ++counter;
  }
  toolkit::wait_for_enter_key(console);
}

}  // namespace

void show_results(platform::Console& console, PartimopState& state) {
  SubsetTable& subsets = state.subsets;
  // Two columns of seven subsets make a page; when the rows are too long for that (many
  // micro-operations: a row of the first column would reach the second, or one of the second,
  // the checksum row too, would wrap), a page holds one column of seven.
  const std::string checksum = "R =" + checksum_digits(subsets, state.m.n());
  std::size_t longest = checksum.size() + kChecksum.size();
  std::size_t longest_subset = 0;
  for (int s = 1; s <= subsets.k; ++s)
    longest_subset = std::max(longest_subset, subset_line(state, s).size());
  longest = std::max(longest, longest_subset);
  const bool two_columns = kFirstColumn + static_cast<int>(longest_subset) < kSecondColumn &&
                           rows_taken(longest, kSecondColumn) == 1;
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
  console.move_cursor(column, row);
  console.write(checksum);
  console.write(kChecksum);
  console.move_cursor(column + 25, row + rows_taken(checksum.size() + kChecksum.size(), column));
  console.write(kSum);
  toolkit::wait_for_enter_key(console);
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
