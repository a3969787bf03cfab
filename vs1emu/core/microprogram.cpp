/*
 * Converts microinstructions to fixed-width text and back, and reads and writes the octal forms of
 * numbers. Both row conversions walk kFields, so its order and widths are the file format. Saving
 * joins the texts of the 99 rows into one string; loading cuts one string at multiples of the row
 * width. Clearing and loading both set the flags that refuse processing and printing.
 */
#include "vs1emu/core/microprogram.hpp"

#include <algorithm>
#include <cassert>

#include "platform/files.hpp"

namespace vs1emu {

Microinstruction& MicroprogramTable::row(int n) {
  assert(n >= 1 && n <= kRowCount);
  return rows_[static_cast<std::size_t>(n - 1)];
}

const Microinstruction& MicroprogramTable::row(int n) const {
  assert(n >= 1 && n <= kRowCount);
  return rows_[static_cast<std::size_t>(n - 1)];
}

std::string row_label(int n) {
  std::string label = std::to_string(n);
  if (label.size() < 2) label.insert(0, 2 - label.size(), ' ');
  return label;
}

void clear_microprogram(Microprogram& program) {
  for (int n = 1; n <= kRowCount; ++n) program.table.row(n) = Microinstruction{};
  program.check_pending = true;
  program.result_pending = true;
}

std::string row_to_text(const Microinstruction& m) {
  std::string text;
  for (const FieldInfo& f : kFields) {
    const std::string& value = m.*f.member;
    const auto width = static_cast<std::size_t>(f.width);
    text += value;
    // The test also keeps the unsigned subtraction from wrapping when a value is longer than its
    // field.
    if (value.size() < width) text.append(width - value.size(), '.');
  }
  return text;
}

Microinstruction row_from_text(std::string_view text) {
  Microinstruction m;
  for (const FieldInfo& f : kFields) {
    const std::string_view taken = text.substr(0, static_cast<std::size_t>(f.width));
    // A field past the end of the text becomes empty, not its placeholder, so is_empty_row is
    // false for a row the file does not reach.
    m.*f.member = taken;
    // Drops what was taken, not the full width: remove_prefix beyond the end is undefined.
    text.remove_prefix(taken.size());
  }
  return m;
}

int save_microprogram(const Microprogram& program) {
  std::string content;
  content.reserve(kFileSize);
  for (int n = 1; n <= kRowCount; ++n) content += row_to_text(program.table.row(n));
  return platform::save_file_atomically(kMicroprogramFileName, content);
}

bool load_microprogram(Microprogram& program, std::string_view file_name) {
  std::optional<platform::TextFile> file = platform::TextFile::open(file_name, kFileBudget);
  if (!file) return false;
  load_microprogram(program, *file);
  return true;
}

void load_microprogram(Microprogram& program, platform::TextFile& file) {
  // No field reads past a line break, so every field after the first one is empty: only the
  // characters before it (and at most those of the 99 rows) matter.
  std::string content;
  while (content.size() < kFileSize) {
    // Peeking first leaves a line break unread in the file.
    const int c = file.peek();
    if (c == EOF || c == '\r' || c == '\n') break;
    content += static_cast<char>(file.get());
  }
  const std::string_view text = content;
  for (int n = 1; n <= kRowCount; ++n) {
    // substr throws when it starts past the end, so the start is clamped: with 30 characters row 2
    // gets 11 and row 3 starts at 30 and is empty.
    const std::size_t start = std::min(text.size(), static_cast<std::size_t>((n - 1) * kRowWidth));
    program.table.row(n) = row_from_text(text.substr(start));
  }
  program.check_pending = true;
  // A loaded table is a changed table: the protocol of a run of the old one must not be printed
  // under it.
  program.result_pending = true;
}

std::optional<int> register_index(std::string_view text) {
  if (text.size() != 2 || (text[0] != '0' && text[0] != '1') || !is_octal_digit(text[1]))
    return std::nullopt;
  // "17" gives 1 * 8 + 7 = 15.
  return (text[0] - '0') * 8 + (text[1] - '0');
}

std::optional<std::int16_t> octal_to_word(std::string_view text) {
  // A first digit of 0 or 1 keeps six octal digits within 16 bits: "177777" is 65535, which reads
  // as -1.
  if (text.size() != 6 || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  unsigned bits = 0;
  for (const char c : text) {
    if (!is_octal_digit(c)) return std::nullopt;
    bits = bits * 8 + static_cast<unsigned>(c - '0');
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

std::string word_to_octal(std::int16_t word) {
  // Goes through uint16_t so that a negative word is not sign-extended: -1 becomes 65535 and then
  // "177777".
  unsigned bits = static_cast<std::uint16_t>(word);
  std::string text(6, '0');
  for (int i = 5; i >= 0; --i, bits /= 8)
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + bits % 8);
  return text;
}

}  // namespace vs1emu
