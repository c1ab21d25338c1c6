// The game's code page, chosen from the locale's language: one rule for the screen and the mail.
#pragma once

#include <string>
#include <string_view>

namespace text {

// 1250 ... 1258 for a locale such as "cs_CZ.UTF-8", "cs-CZ" or "cs", by its language; 1252 for
// any other language, "C", "POSIX" and the empty name.
int CodePageForLocale(std::string_view locale);

// The code page of the locale in LC_ALL, LC_CTYPE or LANG: the first one set and not empty.
int LocaleCodePage();

// The iconv name of a code page: 1250 -> "CP1250".
std::string CodePageName(int codePage);

}  // namespace text
