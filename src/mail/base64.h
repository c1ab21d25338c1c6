// Base64 (RFC 4648, with padding) for the login exchange of SMTP AUTH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mail {

std::string Base64Encode(std::string_view bytes);

// The bytes of strict Base64 text (padding required, no blanks or other characters); nothing
// when the text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace mail
