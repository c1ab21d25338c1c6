// The window's own texts (captions and hints of the layer table, written in UTF-8) in the
// game's code page.
#pragma once

#include <string>
#include <string_view>

namespace kw {

// A letter the code page cannot hold keeps its base letter, so the Czech flag's hint "Česky"
// reads "Cesky" under a Western code page instead of losing its first letter.
std::string ToWindowText(std::string_view utf8);

}  // namespace kw
