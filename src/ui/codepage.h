// The screen's 8-bit code page and conversion to and from UTF-8 at the edges (typed text in,
// captions out to the font renderer).
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The iconv name of the game's code page, e.g. "CP1252": the one set by SetCodePage, else the
// locale's (text::LocaleCodePage, the rule the score mail follows too).
std::string CodePage();
// Replaces the code page of the process (tests, or a packager's override); an empty name goes
// back to the locale's.
void SetCodePage(std::string name);

// UTF-8 into the code page; characters the code page cannot hold, and malformed UTF-8, are
// dropped.
std::string ToCodePage(std::string_view utf8);
// Code-page text into UTF-8. Bytes the code page leaves undefined become the C1 control
// characters of the same number, so nothing is lost.
std::string FromCodePage(std::string_view text);

}  // namespace ui
