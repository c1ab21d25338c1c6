// Recoding 8-bit text from one single-byte charset into another (the score mail's headers).
#pragma once

#include <string>
#include <string_view>

namespace text {

// Bytes below 128 are copied; a byte the target cannot hold, or the source does not define,
// becomes "_", as does every high byte when either charset is unknown.
std::string RecodeSingleByte(std::string_view bytes, std::string_view from, std::string_view to);

}  // namespace text
