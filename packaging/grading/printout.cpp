/*
 * Compares a task's expected printout with a student's printer file, line by line and byte for
 * byte, and words the outcome for people. check_printout splits both inputs with printout_lines,
 * looks for a place in the file where the whole printout fits, and otherwise describes the nearest
 * miss. The lines are views into the caller's bytes, so those bytes must outlive them. Conversion
 * by readable_text touches only the lines quoted in the detail and has no part in the comparison.
 */
#include "packaging/grading/printout.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/cp866.hpp"

namespace grading {
namespace {

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = platform::utf8_sequence_length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// An empty line is blank too; a line holding a tab is not, since only spaces are skipped.
bool blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string quoted_line(std::string_view line) {
  return "\"" + readable_text(line, 80) + "\"";
}

}  // namespace

std::string_view result_name(Result result) {
  switch (result) {
    case Result::ok:
      return "ok";
    case Result::wrong:
      return "wrong";
    case Result::refused:
      return "refused";
    case Result::missing:
      return "missing";
  }
  return "?";
}

std::vector<std::string_view> printout_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    // A final line feed adds no empty line after it, while a last line without one is still kept.
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string readable_text(std::string_view bytes, std::size_t limit) {
  // The choice is made once for the whole text: a single malformed sequence has all of it read as
  // CP866.
  const std::string utf8 = valid_utf8(bytes) ? std::string(bytes) : platform::cp866_to_utf8(bytes);
  std::string text;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (characters == limit) {
      text += "…";
      break;
    }
    // At least one byte is taken, so a malformed sequence cannot stall the loop.
    const std::size_t n = std::max<std::size_t>(platform::utf8_sequence_length(utf8, i), 1);
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // U+0080 to U+009F are encoded in UTF-8 as C2 80 to C2 9F.
    const bool c1_control =
        n == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
    if (lead == '\t')
      text += ' ';
    else if (lead < 0x20 || lead == 0x7F || c1_control ||
             platform::utf8_sequence_length(utf8, i) == 0)
      text += '?';
    else
      text.append(utf8, i, n);
    i += n;
    ++characters;
  }
  return text;
}

PrintoutCheck check_printout(std::string_view expected, std::string_view printed,
                             std::string_view file_name) {
  const std::vector<std::string_view> want = printout_lines(expected);
  const std::vector<std::string_view> have = printout_lines(printed);
  const std::string file(file_name);
  if (want.empty()) return {};

  std::unordered_set<std::string_view> printed_lines(have.begin(), have.end());
  if (std::none_of(want.begin(), want.end(), [&](std::string_view line) {
        return !blank(line) && printed_lines.count(line) != 0;
      }))
    return {Result::missing, "no printout of it in " + file};

  const auto anchor_at =
      std::find_if(want.begin(), want.end(), [](std::string_view line) { return !blank(line); });
  const std::size_t anchor = anchor_at == want.end() ? 0 : anchor_at - want.begin();
  std::size_t best_start = 0;
  std::size_t best_length = 0;
  bool found = false;
  // Beginning at anchor keeps start from wrapping below zero.
  for (std::size_t j = anchor; j < have.size(); ++j) {
    if (have[j] != want[anchor]) continue;
    const std::size_t start = j - anchor;
    std::size_t length = 0;
    // The count begins at the printout's first line, so blank lines above the anchor must match as
    // well.
    while (length < want.size() && start + length < have.size() &&
           have[start + length] == want[length])
      ++length;
    if (length == want.size()) return {};
    if (!found || length >= best_length) {
      best_start = start;
      best_length = length;
      found = true;
    }
  }
  if (!found)
    return {Result::wrong, "line " + std::to_string(anchor + 1) + " of the printout, " +
                               quoted_line(want[anchor]) + ", is not in " + file};
  const std::size_t at = best_start + best_length;
  const std::string seen = at < have.size() ? quoted_line(have[at]) : "the end of the file";
  return {Result::wrong, file + " line " + std::to_string(at + 1) + " (line " +
                             std::to_string(best_length + 1) + " of the printout): expected " +
                             quoted_line(want[best_length]) + ", found " + seen};
}

}  // namespace grading
