// The microprogram of the emulator: a table of 99 microinstructions of ten text fields each,
// the program-wide flags that gate processing and printing, the file "mpr.vs1" and the octal
// encodings of register addresses and data words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace vs1emu {

inline constexpr int kRowCount = 99;
inline constexpr int kFieldCount = 10;
inline constexpr int kRowWidth = 19;  // characters of one row in the file
inline constexpr std::size_t kFileSize = kRowCount * kRowWidth;  // 1881 bytes
// What is read of a microprogram file at the most: a longer file ends there.
inline constexpr std::size_t kFileBudget = platform::read_budget(kFileSize);
inline constexpr int kRegisterCount = 16;
inline constexpr std::string_view kMicroprogramFileName = "mpr.vs1";

// One microinstruction, its fields kept exactly as typed or loaded. A field holds exactly its
// width in characters, except after loading a short file, when it may be shorter (even empty).
// A default-constructed microinstruction is an empty row: every position holds the placeholder
// ".".
struct Microinstruction {
  std::string Instr = "...";  // destination, function and source codes
  std::string RB = "..";      // address of register B, octal, or "xx"
  std::string RA = "..";      // address of register A, octal, or "xx"
  std::string OE = ".";       // "0" enables the Y output
  std::string SQ15 = ".";     // shift pins: "0"/"1" fed in, "-" output, "x" not used
  std::string SQ0 = ".";
  std::string SB15 = ".";
  std::string SB0 = ".";
  std::string CI = ".";      // carry input "0", "1" or "x"
  std::string D = "......";  // data word, six octal digits, or "xxxxxx"

  bool operator==(const Microinstruction&) const = default;
};

// The fields in table order, which is also the order on the screens, in the printout and in the
// file.
enum class Field { Instr, RB, RA, OE, SQ15, SQ0, SB15, SB0, CI, D };

struct FieldInfo {
  Field field;
  std::string_view name;  // as on the screen
  int width;              // its placeholder is that many "."
  std::string Microinstruction::*member;
};

inline constexpr std::array<FieldInfo, kFieldCount> kFields = {{
    {Field::Instr, "Instr", 3, &Microinstruction::Instr},
    {Field::RB, "RB", 2, &Microinstruction::RB},
    {Field::RA, "RA", 2, &Microinstruction::RA},
    {Field::OE, "OE", 1, &Microinstruction::OE},
    {Field::SQ15, "SQ15", 1, &Microinstruction::SQ15},
    {Field::SQ0, "SQ0", 1, &Microinstruction::SQ0},
    {Field::SB15, "SB15", 1, &Microinstruction::SB15},
    {Field::SB0, "SB0", 1, &Microinstruction::SB0},
    {Field::CI, "CI", 1, &Microinstruction::CI},
    {Field::D, "D", 6, &Microinstruction::D},
}};

constexpr const FieldInfo& field_info(Field f) {
  return kFields[static_cast<int>(f)];
}
inline std::string& field_text(Microinstruction& m, Field f) {
  return m.*field_info(f).member;
}
inline const std::string& field_text(const Microinstruction& m, Field f) {
  return m.*field_info(f).member;
}

// The row as the file holds it: its fields one after another, each at its full width (a field
// loaded short is padded with "." on the right), 19 characters in all, so that a saved table
// always loads back with every row in its place.
std::string row_to_text(const Microinstruction& m);
// The inverse: each field takes the next characters up to its width; a text that ends early
// leaves the fields from there on short or empty. Characters past the tenth field are ignored.
Microinstruction row_from_text(std::string_view text);

// True when all ten fields hold exactly their placeholders.
inline bool is_empty_row(const Microinstruction& m) {
  return m == Microinstruction{};
}

// Rows 1 to 99 (1-based), fixed capacity.
class MicroprogramTable {
 public:
  Microinstruction& row(int n);
  const Microinstruction& row(int n) const;

 private:
  std::array<Microinstruction, kRowCount> rows_{};
};

// The whole microprogram with the flags that tie the modes together.
struct Microprogram {
  MicroprogramTable table;
  bool check_pending = true;   // processing is refused while set
  bool result_pending = true;  // printing is refused while set
  int program_length = 0;      // used rows, as counted by the latest error control
  bool edit_mode = false;      // true for "Редактор", false for "Создание"
};

// The label of row n in the "No" column: n right-aligned in two columns.
std::string row_label(int n);

// Every row back to its placeholders; check_pending and result_pending set. program_length and
// edit_mode are left as they are.
void clear_microprogram(Microprogram& program);

// Writes the table to "mpr.vs1", 19 characters a row, no separators (1881 bytes when every
// field is full). 0 on success, else an error number (the file is then left as it was).
int save_microprogram(const Microprogram& program);

// Replaces the table from "mpr.vs1" (or the file of that name) and sets check_pending and
// result_pending. Every field takes
// the next characters up to its width, stopping early at a line break (CR or LF) or the end of the
// file; no field reads past a line break, nor past kFileBudget bytes. false, with nothing
// changed, when the file cannot be opened.
bool load_microprogram(Microprogram& program, std::string_view file_name = kMicroprogramFileName);
// The same from a file already open (standard input, a pipe), read from where it stands.
void load_microprogram(Microprogram& program, platform::TextFile& file);

// The register number of an octal address "00"-"17"; nothing for any other text.
std::optional<int> register_index(std::string_view text);

// The word of six octal digits, the first 0 or 1 (bit 15), read as two's complement; nothing
// for any other text.
std::optional<std::int16_t> octal_to_word(std::string_view text);

// Six characters: "0" or "1" for bit 15, then five octal digits.
std::string word_to_octal(std::int16_t word);

constexpr bool is_octal_digit(char c) {
  return c >= '0' && c <= '7';
}

}  // namespace vs1emu
