/*
 * Decides from the strings passed in; the environment itself is not read here.
 */
#include "platform/terminal_locale.hpp"

namespace platform {

bool is_plain_locale(std::string_view name) {
  return name == "C" || name == "POSIX";
}

std::string_view deciding_locale_variable(const char* lc_all, const char* lc_ctype) {
  // An empty value counts as unset: an empty LC_ALL with LC_CTYPE=C gives LC_CTYPE.
  if (lc_all != nullptr && *lc_all != '\0') return "LC_ALL";
  if (lc_ctype != nullptr && *lc_ctype != '\0') return "LC_CTYPE";
  return "LANG";
}

std::string locale_hint(std::string_view program, std::string_view charset,
                        std::string_view variable, bool c_utf8_available) {
  // Each value brings its own joint: "set LANG=C.UTF-8" or "set LANG to a UTF-8 locale".
  const std::string value = c_utf8_available ? "=C.UTF-8" : " to a UTF-8 locale";
  return std::string(program) + ": " + std::string(charset) + " cannot show Cyrillic; set " +
         std::string(variable) + value + " (Enter: go on)";
}

}  // namespace platform
