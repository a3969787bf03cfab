// The sequencer table of the emulator: 100 rows of fourteen fixed-width text fields, the mnemonic
// table, the next-address trace of a run and the file "mpr.vu4".
//
// Every field is text exactly as typed: addresses are four octal digits, Inst and N two decimal
// digits, "." marks an unfilled position and "x" a don't-care. Nothing is ever kept as a number.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace vu4emu {

inline constexpr int kRowCount = 100;     // rows of the table; the editor reaches 1-99
inline constexpr int kEditableRows = 99;  // row 100 is shown, never reached by the cursor
inline constexpr int kFieldCount = 14;
inline constexpr int kRecordBytes = 64;  // one row in the file, line ends included
inline constexpr std::size_t kFileSize = kRowCount * kRecordBytes;  // 6400 bytes
// What is read of a table file at the most: a longer file ends there.
inline constexpr std::size_t kFileBudget = platform::read_budget(kFileSize);
inline constexpr std::string_view kTableFileName = "mpr.vu4";

// One microinstruction. A default-constructed row is empty: every position holds ".".
struct SequencerRow {
  std::string N = "..";       // row number "01" … "99"; ".." ends the microprogram
  std::string Adr = "....";   // control-store address of this row, octal
  std::string Mnem = "....";  // mnemonic as stored, padded with "."
  std::string Inst = "..";    // instruction code "00" … "15"
  std::string P = "....";     // branch address (the D input), octal or "xxxx"
  std::string X = ".";        // condition select (MS): "0" … "7" or "x"
  std::string CCE = ".";      // condition-test enable, active low
  std::string COM = ".";      // test polarity
  std::string RLD = ".";      // register/counter load, active low
  std::string CI = ".";       // carry into the microprogram-counter incrementer
  std::string M = "....";     // mapping address, the D input of JMAP
  std::string V = "....";     // vector address, the D input of CJV
  std::string LC = "......";  // logic condition signals 1-6, from the left
  std::string OE = ".";       // Y-output enable, active low

  bool operator==(const SequencerRow&) const = default;
};

// The fields in the order of the editor's columns.
enum class Field { N, Adr, Mnem, Inst, P, X, CCE, COM, RLD, CI, M, V, LC, OE };

struct FieldInfo {
  Field field;
  std::string_view name;  // as in the editor's header
  int width;
  std::string SequencerRow::*member;
};

inline constexpr std::array<FieldInfo, kFieldCount> kFields = {{
    {Field::N, "N", 2, &SequencerRow::N},
    {Field::Adr, "Adr", 4, &SequencerRow::Adr},
    {Field::Mnem, "Mnem", 4, &SequencerRow::Mnem},
    {Field::Inst, "Inst", 2, &SequencerRow::Inst},
    {Field::P, "P", 4, &SequencerRow::P},
    {Field::X, "X", 1, &SequencerRow::X},
    {Field::CCE, "CCE", 1, &SequencerRow::CCE},
    {Field::COM, "COM", 1, &SequencerRow::COM},
    {Field::RLD, "/RLD", 1, &SequencerRow::RLD},
    {Field::CI, "CI", 1, &SequencerRow::CI},
    {Field::M, "M", 4, &SequencerRow::M},
    {Field::V, "V", 4, &SequencerRow::V},
    {Field::LC, "LC", 6, &SequencerRow::LC},
    {Field::OE, "/OE", 1, &SequencerRow::OE},
}};

// The order of the fields within a record of "mpr.vu4".
inline constexpr std::array<Field, kFieldCount> kFileOrder = {
    Field::X,    Field::CCE,  Field::COM, Field::RLD, Field::CI, Field::OE, Field::N,
    Field::Inst, Field::Mnem, Field::Adr, Field::P,   Field::M,  Field::V,  Field::LC,
};

constexpr const FieldInfo& field_info(Field f) {
  return kFields[static_cast<std::size_t>(f)];
}
inline std::string& field_text(SequencerRow& row, Field f) {
  return row.*field_info(f).member;
}
inline const std::string& field_text(const SequencerRow& row, Field f) {
  return row.*field_info(f).member;
}

// Rows 1 to 100 (1-based), fixed capacity.
class SequencerTable {
 public:
  SequencerRow& row(int n);
  const SequencerRow& row(int n) const;

  // Puts one character into position (from 1) of a field; a position past the field's width is
  // ignored, so no field ever grows.
  void set_character(int n, Field f, int position, char c);

 private:
  std::array<SequencerRow, kRowCount> rows_{};
};

// The sixteen instructions: code, the Inst that goes with it and the mnemonic as stored.
struct Mnemonic {
  int code;
  std::string_view inst;
  std::string_view mnem;
};

inline constexpr std::array<Mnemonic, 16> kMnemonics = {{
    {0, "00", "JZ.."},
    {1, "01", "CJS."},
    {2, "02", "JMAP"},
    {3, "03", "CJP."},
    {4, "04", "PUSH"},
    {5, "05", "JSRP"},
    {6, "06", "CJV."},
    {7, "07", "JRP."},
    {8, "08", "RFCT"},
    {9, "09", "RPCT"},
    {10, "10", "CRTN"},
    {11, "11", "CJPP"},
    {12, "12", "LDCT"},
    {13, "13", "LOOP"},
    {14, "14", "CONT"},
    {15, "15", "TWB."},
}};

// The instruction of a stored mnemonic, if it is one of the sixteen.
std::optional<Mnemonic> find_mnemonic(std::string_view mnem);

// A two-character text of two decimal digits as its value; nothing for any other text.
std::optional<int> two_digit_number(std::string_view text);

inline constexpr std::string_view kUndefinedAddress = "....";

// The next address computed by every executed row of a run, entries 1 to 184 (a run fills at
// most 176 of them).
class NextAddressTrace {
 public:
  static constexpr int kCapacity = 184;
  NextAddressTrace() { reset(); }
  // Every entry back to "....".
  void reset();
  std::string& entry(int k);
  const std::string& entry(int k) const;

 private:
  std::array<std::string, kCapacity> entries_;
};

// Every field of rows 1 to 100 to its empty value.
void clear_table(SequencerTable& table);

// The file image: 100 records of 14 lines in the file order, each line ending in CR LF.
std::string table_to_file(const SequencerTable& table);

// Writes the table to "mpr.vu4" through a temporary file, so that a failed save leaves the old
// file as it was. 0 on success, else an error number.
int save_table(const SequencerTable& table);

// Reads the table from "mpr.vu4" (or the file of that name). Each field takes at most its width of
// characters from its line; a shorter line, or a line missing at the end of the file, is padded
// with "." to the field's width, so every field keeps its width; the file ends after kFileBudget
// bytes. false, with nothing changed, when the file cannot be opened.
bool load_table(SequencerTable& table, std::string_view file_name = kTableFileName);
// The same from a file already open (standard input, a pipe), read from where it stands.
void load_table(SequencerTable& table, platform::TextFile& file);

}  // namespace vu4emu
