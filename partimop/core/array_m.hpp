// Array M: for every micro-operation yi the numbers of the micro-operations below it that are
// compatible with it (or, in the inverse form, not compatible), typed row by row; row 0 holds the
// number of micro-operations n. The row-line parsing and the two checks of the typed rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace partimop {

inline constexpr int kMaxOperations = 99;  // micro-operations y1 … y99
inline constexpr int kArraySize = 100;     // rows and columns 0 … 99

// Rows 0-99 × columns 0-99. Row i (1-99) lists in columns 1, 2, … the numbers given for yi, then
// zeros (0 is an empty place). Row 0: column 1 is n, columns 2 and 3 are scratch cells.
struct ArrayM {
  std::array<std::array<std::int16_t, kArraySize>, kArraySize> cells{};

  std::int16_t& at(int row, int column) { return cells[row][column]; }
  std::int16_t at(int row, int column) const { return cells[row][column]; }
  // The number of micro-operations, 0-99.
  int n() const { return cells[0][1]; }
  void set_n(int n) { cells[0][1] = static_cast<std::int16_t>(n); }
};

// Whether the rows list the compatible pairs or the pairs that are not compatible.
enum class InputForm { compatibility, inverse };

// What a typed line is.
enum class LineKind {
  ignored,  // empty, or its row number is not a number from 0 to 99
  stored,   // its row was replaced by the line's entries
  finish,   // it holds "@": the checks decide whether the input ends
};

// Reads one typed line into its row. The row number is the first character alone when the
// second is a separator (space , . : ;), else the first two characters; the entries follow one
// separator later, each one digit (when a separator follows it) or two characters, one separator
// between them. An entry that is not a number, or is negative, is an empty place (0); entries past
// the 99th are dropped. Only a typed number addresses a row: a row number that is not a number,
// or is negative, leaves the line ignored, as is an empty line.
LineKind store_row_line(ArrayM& m, std::string_view line);

// The outcome of the checks run when the student ends the input.
struct RowCheck {
  enum Kind {
    passed,       // every row 1 … n lists fewer than i numbers, all below i
    no_count,     // n = 0: nothing to check, the input ends
    overflow,     // row `row` lists i numbers or more
    wrong_entry,  // row `row` lists a number not below its own
  };
  Kind kind = passed;
  int row = 0;
  friend bool operator==(const RowCheck&, const RowCheck&) = default;
};

// The overflow check runs over every row before the value check; the first failing row wins.
RowCheck check_rows(const ArrayM& m);

// Row i as the listings show it: i in two digits, two blanks, then every non-zero entry in
// column order, each in two digits (a leading 0 below 10) and a blank: "09  07 08 ".
std::string row_listing(const ArrayM& m, int i);

// Every cell of rows 0-99, columns 1-99, to 0 (so n is 0).
void clear_array_m(ArrayM& m);

// The example of the course, compatibility form, n = 18 (the rows not set are empty).
void load_example(ArrayM& m);

}  // namespace partimop
