// Small text helpers shared by the message composer and the SMTP client.
#pragma once

#include <string>
#include <string_view>

namespace mail {

// Removes every character with code 32 or below from both ends.
std::string Trim(std::string_view text);

// The part before the first `separator`, or the whole text when it does not occur; trimmed.
std::string TextBefore(std::string_view text, std::string_view separator);

// The part after the first `separator`, or the whole text when it does not occur; trimmed.
std::string TextAfter(std::string_view text, std::string_view separator);

// Returns TextBefore(rest, separator) and leaves the remainder in `rest`
// (empty when the separator does not occur).
std::string TakeItem(std::string& rest, std::string_view separator);

// The address inside "<...>", or the whole text when there are no angle brackets; trimmed.
std::string AddressPart(std::string_view text);

// True when the text holds a control character (codes 0 to 31, or 127). Such text must never
// reach a mail server as part of a command.
bool HasControlCharacter(std::string_view text);

// Strict decimal reading: optional blanks around, optional sign, digits only, within int range.
// Anything else gives `fallback`.
int ToIntOr(std::string_view text, int fallback);

}  // namespace mail
