// Header text of a mail message: RFC 2047 encoded words (Q encoding) and address fields.
#include "mail/header_encoding.h"

#include <algorithm>

#include "mail/charset.h"
#include "mail/text_helpers.h"

namespace mail {
namespace {

constexpr std::string_view kSpecials = "\"(),./:;<=>?@[\\]_";

// Bytes that an encoded word writes as "=XX". NUL and DEL count as control characters too.
bool MustEscape(unsigned char byte) {
    return byte < 32 || byte >= 127 || kSpecials.find(static_cast<char>(byte)) != kSpecials.npos;
}

}  // namespace

bool NeedsEncoding(std::string_view text) {
    for (const char c : text) {
        if (MustEscape(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

std::string EncodeHeaderText(std::string_view text, std::string_view systemCharset,
                             size_t firstWordLimit) {
    if (!NeedsEncoding(text)) return std::string(text);
    const std::string target = ChooseTargetCharset(text, systemCharset);
    const std::string converted = ConvertCharset(text, systemCharset, target);
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string opening = "=?" + target + "?Q?";
    const std::string closing = "?=";
    // Words of at most kMaxEncodedWord characters, blank-separated so the header can be
    // folded between them; a reader joins adjacent encoded words without the blank.
    std::string result;
    std::string word;
    const auto endWord = [&] {
        if (word.empty()) return;
        if (!result.empty()) result += ' ';
        result += opening + word + closing;
        word.clear();
    };
    for (const char c : converted) {
        const auto byte = static_cast<unsigned char>(c);
        std::string piece;
        if (byte == ' ') {
            piece = "=20";
        } else if (MustEscape(byte)) {
            piece = {'=', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            piece = std::string(1, c);
        }
        const size_t limit =
            result.empty() ? std::min(firstWordLimit, kMaxEncodedWord) : kMaxEncodedWord;
        // A word holds at least one character, whatever the limit.
        if (!word.empty() && opening.size() + word.size() + piece.size() + closing.size() > limit) {
            endWord();
        }
        word += piece;
    }
    endWord();
    return result;
}

std::string EncodeHeaderText(std::string_view text) {
    return EncodeHeaderText(text, SystemCharsetName());
}

std::string DisplayName(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view t = trimmed;
    if (const size_t quote = t.find('"'); quote != t.npos) {
        const std::string_view rest = t.substr(quote + 1);
        return Trim(rest.substr(0, rest.find('"')));
    }
    if (const size_t angle = t.find('<'); angle != t.npos) return Trim(t.substr(0, angle));
    if (const size_t open = t.find('('); open != t.npos) {
        const std::string_view rest = t.substr(open + 1);
        return Trim(rest.substr(0, rest.find(')')));
    }
    return {};
}

std::string EncodeAddressHeader(std::string_view text, std::string_view systemCharset) {
    const std::string name = DisplayName(text);
    const std::string address = AddressPart(text);
    if (name.empty()) return address;
    // Plain words stand as they are; anything else is encoded words, which must not stand
    // inside quotes, or a reader would show them undecoded.
    return EncodeHeaderText(name, systemCharset) + " <" + address + ">";
}

std::string EncodeAddressHeader(std::string_view text) {
    return EncodeAddressHeader(text, SystemCharsetName());
}

}  // namespace mail
