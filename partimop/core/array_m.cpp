/*
 * Turns typed text into cells of array M, judges the finished rows, and prints, clears or fills
 * them. Nothing is kept between calls: the caller's array is the only state. Row 0 travels the
 * same path as the other rows, so the line "00 18" sets n to 18, the count that check_rows then
 * reads.
 */
#include "partimop/core/array_m.hpp"

#include <optional>

namespace partimop {
namespace {

constexpr bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '.' || c == ':' || c == ';';
}

// A decimal number as the old input routines read it: leading blanks, an optional sign, then
// digits to the end of the text. Nothing for any other text.
struct Number {
  int value = 0;
  // Kept apart from the value so that "-0", whose value is 0, still counts as negative.
  bool negative = false;
};
std::optional<Number> read_number(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  Number number;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) number.negative = text[p++] == '-';
  if (p == text.size()) return std::nullopt;
  for (; p < text.size(); ++p) {
    if (text[p] < '0' || text[p] > '9') return std::nullopt;
    number.value = number.value * 10 + (text[p] - '0');
  }
  if (number.negative) number.value = -number.value;
  return number;
}

// Characters first … first + count - 1 (1-based) of the line, as far as it reaches.
std::string_view piece(std::string_view line, std::size_t first, std::size_t count) {
  // substr throws when its start lies past the end, so a short line yields an empty piece here
  // instead.
  if (first > line.size()) return {};
  return line.substr(first - 1, count);
}

}  // namespace

LineKind store_row_line(ArrayM& m, std::string_view line) {
  if (line.find('@') != std::string_view::npos) return LineKind::finish;
  if (line.empty()) return LineKind::ignored;
  const bool one_digit_row = line.size() >= 2 && is_separator(line[1]);
  const std::optional<Number> row = read_number(piece(line, 1, one_digit_row ? 1 : 2));
  if (!row || row->negative) return LineKind::ignored;

  // The row text has at most two characters and no minus sign, so the index stays within 0 to 99.
  auto& cells = m.cells[static_cast<std::size_t>(row->value)];
  for (int j = 1; j <= kMaxOperations; ++j) cells[j] = 0;
  // Positions count from 1: "9 7 8" has its entries at 3 and 5, "10 05 06" at 4 and 7.
  std::size_t p = one_digit_row ? 3 : 4;
  for (int j = 1; p <= line.size(); ++j) {
    std::string_view entry;
    if (p < line.size() && is_separator(line[p])) {  // line[p] is the character after p
      entry = piece(line, p, 1);
    } else {
      entry = piece(line, p, 2);
      ++p;
    }
    p += 2;
    const std::optional<Number> number = read_number(entry);
    // A rejected entry still uses up its column j, leaving a 0 between its neighbours.
    if (j <= kMaxOperations && number && !number->negative)
      cells[j] = static_cast<std::int16_t>(number->value);
  }
  return LineKind::stored;
}

RowCheck check_rows(const ArrayM& m) {
  const int n = m.n();
  if (n <= 0) return {RowCheck::no_count, 0};
  // Below yi there are only i - 1 numbers, so a positive cell in column i or beyond means too
  // many: for row 3, anything in column 3.
  for (int i = 1; i <= n; ++i)
    for (int j = i; j <= n; ++j)
      if (m.at(i, j) > 0) return {RowCheck::overflow, i};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      if (m.at(i, j) >= i) return {RowCheck::wrong_entry, i};
  return {RowCheck::passed, 0};
}

std::string row_listing(const ArrayM& m, int i) {
  auto two_digits = [](int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); };
  std::string text = two_digits(i) + "  ";
  for (int j = 1; j <= kMaxOperations; ++j)
    if (m.at(i, j) != 0) text += two_digits(m.at(i, j)) + " ";
  return text;
}

void clear_array_m(ArrayM& m) {
  for (auto& row : m.cells)
    for (int j = 1; j < kArraySize; ++j) row[j] = 0;
}

void load_example(ArrayM& m) {
  struct Row {
    int row;
    // Shorter lists are zero-filled by aggregate initialization, so {1} is stored as 1, 0, 0.
    std::array<std::int16_t, 3> entries;  // 0 ends the list
  };
  static constexpr std::array<Row, 15> kRows = {{
      {2, {1}},
      {3, {2}},
      {5, {4}},
      {6, {5}},
      {8, {7}},
      {9, {7, 8}},
      {10, {5, 6}},
      {11, {1}},
      {12, {3}},
      {13, {11, 12}},
      {14, {10}},
      {15, {12}},
      {16, {12}},
      {17, {7, 8, 9}},
      {18, {12, 13}},
  }};
  m.set_n(18);
  for (const Row& r : kRows)
    for (std::size_t j = 0; j < r.entries.size(); ++j)
      m.at(r.row, static_cast<int>(j) + 1) = r.entries[j];
}

}  // namespace partimop
