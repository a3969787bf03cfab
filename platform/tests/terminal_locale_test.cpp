// Which locale a program on the terminal settles in, and the hint when it cannot show Cyrillic.
#include "platform/terminal_locale.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the choices made about the locale: which names count as plain, which variable decides,
// and how the hint is worded. Only the bare names C and POSIX are plain; a charset suffix, as in
// C.UTF-8, is enough to keep a locale.
TEST(TerminalLocale, OnlyThePlainLocaleIsSwitched) {
  EXPECT_TRUE(is_plain_locale("C"));
  EXPECT_TRUE(is_plain_locale("POSIX"));
  for (const char* kept :
       {"C.UTF-8", "C.utf8", "ru_RU.KOI8-R", "uk_UA.CP1251", "en_US.ISO-8859-1", ""})
    EXPECT_FALSE(is_plain_locale(kept)) << kept;
}

TEST(TerminalLocale, TheVariableToSetIsTheOneThatDecides) {
  EXPECT_EQ(deciding_locale_variable("C", "ru_RU.UTF-8"), "LC_ALL");
  // An empty value counts as unset, so LC_ALL is passed over and LC_CTYPE decides.
  EXPECT_EQ(deciding_locale_variable("", "C"), "LC_CTYPE");
  EXPECT_EQ(deciding_locale_variable(nullptr, nullptr), "LANG");
  EXPECT_EQ(deciding_locale_variable("", ""), "LANG");
}

TEST(TerminalLocale, TheHintSaysWhatToSet) {
  EXPECT_EQ(locale_hint("vs1emu", "ISO-8859-1", "LANG", true),
            "vs1emu: ISO-8859-1 cannot show Cyrillic; set LANG=C.UTF-8 (Enter: go on)");
  EXPECT_EQ(locale_hint("partimop", "ANSI_X3.4-1968", "LC_CTYPE", true),
            "partimop: ANSI_X3.4-1968 cannot show Cyrillic; set LC_CTYPE=C.UTF-8 (Enter: go on)");
  // With false as the last argument the hint names no particular locale, only the kind needed.
  EXPECT_EQ(locale_hint("skival", "ANSI_X3.4-1968", "LC_ALL", false),
            "skival: ANSI_X3.4-1968 cannot show Cyrillic; set LC_ALL to a UTF-8 locale (Enter: go "
            "on)");
}

}  // namespace
}  // namespace platform
