// Comparing text without regard to the case of ASCII letters (names, keywords, protocol words).
#pragma once

#include <string_view>

namespace text {

// Whether `a` and `b` differ at most in the case of ASCII letters; other bytes must match.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix`, ASCII letters compared without regard to case.
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace text
