/*
 * Keeps the microprogram as text and moves it between memory and its file. Rows and trace entries
 * are reached by 1-based numbers, which the accessors shift to array indexes. Saving and loading
 * walk the rows and kFileOrder in the same nested order, so each line of a saved file returns to
 * the field it came from.
 */
#include "vu4emu/core/table.hpp"

#include <cassert>

#include "platform/files.hpp"

namespace vu4emu {

SequencerRow& SequencerTable::row(int n) {
  assert(n >= 1 && n <= kRowCount);
  return rows_[static_cast<std::size_t>(n - 1)];
}

const SequencerRow& SequencerTable::row(int n) const {
  assert(n >= 1 && n <= kRowCount);
  return rows_[static_cast<std::size_t>(n - 1)];
}

void SequencerTable::set_character(int n, Field f, int position, char c) {
  std::string& text = field_text(row(n), f);
  // The lower bound matters: position 0 would pass the size test alone and then index with -1 cast
  // to a huge number.
  if (position >= 1 && static_cast<std::size_t>(position) <= text.size())
    text[static_cast<std::size_t>(position - 1)] = c;
}

std::optional<Mnemonic> find_mnemonic(std::string_view mnem) {
  for (const Mnemonic& m : kMnemonics)
    if (m.mnem == mnem) return m;
  return std::nullopt;
}

std::optional<int> two_digit_number(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() != 2 || !digit(text[0]) || !digit(text[1])) return std::nullopt;
  // "07" gives 0 * 10 + 7 = 7; "7." has already been turned away, as its second character is no
  // digit.
  return (text[0] - '0') * 10 + (text[1] - '0');
}

void NextAddressTrace::reset() {
  entries_.fill(std::string(kUndefinedAddress));
}

std::string& NextAddressTrace::entry(int k) {
  assert(k >= 1 && k <= kCapacity);
  return entries_[static_cast<std::size_t>(k - 1)];
}

const std::string& NextAddressTrace::entry(int k) const {
  assert(k >= 1 && k <= kCapacity);
  return entries_[static_cast<std::size_t>(k - 1)];
}

void clear_table(SequencerTable& table) {
  for (int n = 1; n <= kRowCount; ++n) table.row(n) = SequencerRow{};
}

std::string table_to_file(const SequencerTable& table) {
  std::string content;
  content.reserve(kFileSize);
  for (int n = 1; n <= kRowCount; ++n) {
    for (const Field f : kFileOrder) {
      content += field_text(table.row(n), f);
      content += "\r\n";
    }
  }
  return content;
}

int save_table(const SequencerTable& table) {
  return platform::save_file_atomically(kTableFileName, table_to_file(table));
}

bool load_table(SequencerTable& table, std::string_view file_name) {
  std::optional<platform::TextFile> file = platform::TextFile::open(file_name, kFileBudget);
  if (!file) return false;
  load_table(table, *file);
  return true;
}

void load_table(SequencerTable& table, platform::TextFile& file) {
  for (int n = 1; n <= kRowCount; ++n) {
    for (const Field f : kFileOrder) {
      const auto width = static_cast<std::size_t>(field_info(f).width);
      std::string text = file.read_line(width).value_or("");
      // Pads and cuts alike: "7" read for N becomes "7.", and a missing line, taken as "", becomes
      // all dots, the field's empty value.
      text.resize(width, '.');
      field_text(table.row(n), f) = text;
    }
  }
}

}  // namespace vu4emu
