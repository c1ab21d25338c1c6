// The game's 8-bit code page, chosen from the locale's language, and conversion to and from
// UTF-8 at the edges (typed text in, captions out to the font renderer, the score mail's charset).
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The iconv name of the game's code page, e.g. "CP1252"; taken once from LC_ALL, LC_CTYPE or
// LANG (the first that is set).
std::string CodePage();
// Replaces the code page of the process (tests, or a packager's override).
void SetCodePage(std::string name);
// The code page for a locale name such as "cs_CZ.UTF-8": by its language, "CP1252" otherwise.
std::string CodePageForLocale(std::string_view locale);

// UTF-8 into the code page; characters the code page cannot hold, and malformed UTF-8, are
// dropped.
std::string ToCodePage(std::string_view utf8);
// Code-page text into UTF-8. Bytes the code page leaves undefined become the C1 control
// characters of the same number, so nothing is lost.
std::string FromCodePage(std::string_view text);

}  // namespace ui
