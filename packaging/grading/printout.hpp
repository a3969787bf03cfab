// A student's printer file against the printout a task must give: where the printout stands in
// the file (everything printed is appended to it), and the first line that differs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grading {

enum class Result { ok, wrong, refused, missing };

std::string_view result_name(Result result);

// The lines of printer bytes: split at line feeds, a carriage return before one dropped.
std::vector<std::string_view> printout_lines(std::string_view bytes);

// Text for people: UTF-8 as it is, anything else read as CP866; control characters (and a
// malformed UTF-8 sequence) become "?", and the text is cut to at most limit characters.
std::string readable_text(std::string_view bytes, std::size_t limit = 300);

struct PrintoutCheck {
  Result result = Result::ok;
  std::string detail;
};

// Looks for the expected printout in the printed file (named file_name in the detail). Every
// place where its first non-blank line stands is tried: ok when the printout follows in full
// from one of them; otherwise wrong, with the first differing line of the place that matched
// longest (the last of equals). Missing when not one non-blank line of it is in the file.
PrintoutCheck check_printout(std::string_view expected, std::string_view printed,
                             std::string_view file_name);

}  // namespace grading
