// The character locale a program on the real terminal works in. Under the plain C (or POSIX)
// locale, the one a bare environment gives, the character handling switches to C.UTF-8 when the
// system has it, as modern language runtimes do, so that a UTF-8 terminal shows the Cyrillic
// texts. An 8-bit locale (KOI8-R, CP1251) and every other locale the user chose stay as they are.
// When the locale in the end cannot show Cyrillic, one English line says which variable to set.
// Pure: the front end asks the C library, these decide.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the LC_CTYPE locale of that name is the plain one ("C", "POSIX").
bool is_plain_locale(std::string_view name);

// The environment variable that decides the character locale, as setlocale reads them: LC_ALL,
// else LC_CTYPE, else LANG (the values given; null or empty for one not set).
std::string_view deciding_locale_variable(const char* lc_all, const char* lc_ctype);

// The line shown before the screen starts when the locale cannot show Cyrillic, within 80
// columns for the usual charsets: what is wrong, which variable to set and to what (C.UTF-8 when
// the system has it, else a UTF-8 locale), and that Enter goes on.
std::string locale_hint(std::string_view program, std::string_view charset,
                        std::string_view variable, bool c_utf8_available);

}  // namespace platform
