// The Message-ID of a new message: unique, with our host name on the right.
#pragma once

#include <string>
#include <string_view>

namespace mail {

// "<time.random@host>": the time in microseconds and 64 random bits, in hex. `hostName` is cut
// to the characters a domain may hold (letters, digits, '.', '-'); "localhost" when nothing
// usable is left.
std::string NewMessageId(std::string_view hostName);

}  // namespace mail
