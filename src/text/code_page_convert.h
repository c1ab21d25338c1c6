// Conversion between UTF-8 and an 8-bit code page, at the edges of the game: typed text in,
// captions out to the font renderer.
#pragma once

#include <string>
#include <string_view>

namespace text {

// UTF-8 into the code page named `page` (an iconv name such as "CP1250"); characters the code
// page cannot hold, and malformed UTF-8, are dropped. Throws std::runtime_error for a code page
// the system cannot convert.
std::string ToCodePage(std::string_view utf8, const std::string& page);

// Code-page text into UTF-8. Bytes the code page leaves undefined become the C1 control
// characters of the same number, so nothing is lost. Throws as ToCodePage does.
std::string FromCodePage(std::string_view bytes, const std::string& page);

}  // namespace text
