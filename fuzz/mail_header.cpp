// Fuzzes the header encoder and folder: encoded words stay short, printable ASCII and decode back
// to the converted text, folding loses nothing, composition and dates never fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "mail/charset.h"
#include "mail/header_encoding.h"
#include "mail/mail_date.h"
#include "mail/mail_message.h"
#include "mail/mime_part.h"

namespace {

// The first input byte picks one of these nine charsets through the `% 9` below; the rest of the
// input is the header text.
constexpr const char* kSystemCharsets[] = {
    "WINDOWS-1250", "WINDOWS-1251", "WINDOWS-1252", "WINDOWS-1253", "WINDOWS-1254",
    "WINDOWS-1255", "WINDOWS-1256", "WINDOWS-1257", "WINDOWS-1258",
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// Only upper-case hex digits count, so a lower-case escape such as "=4a" gives -1 here and fails
// the check in DecodeQ.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a Q-encoded payload as this encoder writes it (every escape upper-case hex).
std::string DecodeQ(std::string_view payload) {
    std::string bytes;
    for (size_t i = 0; i < payload.size(); ++i) {
        if (payload[i] != '=') {
            bytes += payload[i];
            continue;
        }
        // An escape needs two more characters: "=41" becomes the byte 0x41, while a payload ending
        // in "=4" aborts.
        Check(i + 2 < payload.size());
        const int high = HexValue(payload[i + 1]);
        const int low = HexValue(payload[i + 2]);
        Check(high >= 0 && low >= 0);
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // For example, a first byte of 10 gives 10 % 9 = 1, so WINDOWS-1251.
    const std::string charset = kSystemCharsets[data[0] % 9];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string encoded = mail::EncodeHeaderText(text, charset);
    if (!mail::NeedsEncoding(text)) {
        Check(encoded == text);
    } else {
        // Blank-separated encoded words, each whole, short, printable and in one charset; their
        // payloads joined decode to the text converted to that charset.
        std::string target;
        std::string bytes;
        size_t from = 0;
        // The `<=` also visits the word after the last blank; a trailing or doubled blank would
        // yield an empty word and fail the length check.
        while (from <= encoded.size()) {
            size_t end = encoded.find(' ', from);
            if (end == std::string::npos) end = encoded.size();
            const std::string_view word(encoded.data() + from, end - from);
            Check(word.size() <= mail::kMaxEncodedWord);
            Check(word.rfind("=?ISO-8859-", 0) == 0);
            Check(word.size() >= 4 && word.compare(word.size() - 2, 2, "?=") == 0);
            for (const char c : word) Check(c > ' ' && c < 127);
            const size_t payloadAt = word.find("?Q?");
            Check(payloadAt != std::string_view::npos);
            // The charset lies between the leading "=?" and "?Q?", e.g. "ISO-8859-2" in
            // "=?ISO-8859-2?Q?A=41?=".
            const std::string wordCharset(word.substr(2, payloadAt - 2));
            Check(target.empty() || wordCharset == target);
            target = wordCharset;
            // The payload drops "?Q?" and the closing "?="; for "=?ISO-8859-2?Q?A=41?=" (size 21,
            // payloadAt 12) that is 21 - 12 - 5 = 4 characters, "A=41".
            bytes += DecodeQ(word.substr(payloadAt + 3, word.size() - payloadAt - 5));
            from = end + 1;
        }
        // All words share one target charset, so one conversion of the whole text must equal the
        // joined payload bytes.
        Check(bytes == mail::ConvertCharset(text, charset, target));
    }

    // The address encoder is only required not to crash.
    mail::EncodeAddressHeader(text, charset);

    const auto segments = mail::FoldHeaderLine(text);
    std::string joined;
    // Every segment after the first starts with the blank it was folded at, so plain concatenation
    // must restore the text.
    for (size_t i = 0; i < segments.size(); ++i) {
        Check(!segments[i].empty());
        if (i > 0) Check(segments[i].front() == ' ');
        joined += segments[i];
    }
    Check(joined == text);

    mail::MailMessage message;
    message.headerRecord.systemCharset = charset;
    message.headerRecord.sender = text;
    message.headerRecord.recipients = {text, text};
    message.headerRecord.subjectText = text;
    message.headerRecord.organizationText = text;
    // A fixed date, so only the header texts vary.
    message.headerRecord.sentAt = mail::MakeDateTime(2003, 1, 5, 9, 4, 7);
    message.ComposeText();
    Check(!message.textLines.empty() && message.textLines.back().empty());

    // Eight bytes after the charset byte give a double of any bit pattern, NaN and infinities
    // included; the formatted date must still be 25 to 40 characters long.
    if (size >= 9) {
        double sentAt;
        std::memcpy(&sentAt, data + 1, sizeof sentAt);
        const std::string date = mail::FormatMailDate(sentAt, "+0000");
        Check(date.size() >= 25 && date.size() <= 40);
    }
    return 0;
}
