// Outside text shown in a one-line message: unprintable bytes spelled out.
#pragma once

#include <string>
#include <string_view>

namespace text {

// `bytes` with every byte outside printable ASCII, and the backslash, written as \xNN, so junk
// cannot break a message's line or reach the terminal as control codes.
std::string Printable(std::string_view bytes);

}  // namespace text
