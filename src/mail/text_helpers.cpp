// Small text helpers shared by the message composer and the SMTP client.
#include "mail/text_helpers.h"

#include <charconv>
#include <climits>

namespace mail {

// Strips from each end every byte up to 32, which covers blanks, tabs, CR, LF and NUL. The
// unsigned cast keeps bytes from 128 up, such as UTF-8 letters, as text. For example, "
// \tmail\r\n" becomes "mail".
std::string Trim(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return std::string(text.substr(first, last - first));
}

std::string TextBefore(std::string_view text, std::string_view separator) {
    const size_t at = text.find(separator);
    return Trim(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TextAfter(std::string_view text, std::string_view separator) {
    const size_t at = text.find(separator);
    return Trim(at == std::string_view::npos ? text : text.substr(at + separator.size()));
}

// The separator is looked for in `rest` before `rest` is reassigned. For example, "a, b, c" with
// "," returns "a" and leaves "b, c". "a" with "," returns "a" and leaves "".
std::string TakeItem(std::string& rest, std::string_view separator) {
    std::string item = TextBefore(rest, separator);
    rest = rest.find(separator) == std::string::npos ? std::string() : TextAfter(rest, separator);
    return item;
}

std::string AddressPart(std::string_view text) {
    // For example, "Ann <ann@host>" gives "ann@host>" here, and the next step cuts at ">" to give
    // "ann@host".
    const std::string inside = TextAfter(text, "<");
    return TextBefore(inside, ">");
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) return true;
    }
    return false;
}

int ToIntOr(std::string_view text, int fallback) {
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars accepts a leading '-' but not '+', so the plus is removed here. A digit must
    // follow it, or "+-5" would read as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return fallback;
    }
    long long value = 0;
    // Empty text, "42x" and "4 2" fail here: either from_chars reports an error or it stops before
    // the end.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return fallback;
    // The value is read as long long, so text such as "3000000000" parses and is then refused here
    // rather than being cut down to an int.
    if (value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

}  // namespace mail
