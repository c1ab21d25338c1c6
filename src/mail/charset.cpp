// The system charset (from the locale's language) and byte conversion between 8-bit charsets.
#include "mail/charset.h"

#include <atomic>

#include "text/code_page.h"
#include "text/single_byte_recode.h"

namespace mail {
namespace {

// 0 means no code page is forced; the atomic lets SetSystemCodePage and SystemCodePage run on
// different threads without a data race.
std::atomic<int> forcedCodePage{0};

constexpr std::string_view kCandidates[] = {
    "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
    "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10",
};

}  // namespace

void SetSystemCodePage(int codePage) {
    forcedCodePage = codePage;
}

int SystemCodePage() {
    if (const int forced = forcedCodePage.load(); forced != 0) return forced;
    return text::LocaleCodePage();
}

std::string CharsetNameForCodePage(int codePage) {
    // Only 1250, 1251 and 1253 to 1258 keep their own number; 1252 itself and any other value,
    // such as 437 or 0, fall through to the final return.
    if (codePage == 1250 || (codePage >= 1251 && codePage <= 1258 && codePage != 1252)) {
        return "WINDOWS-" + std::to_string(codePage);
    }
    return "WINDOWS-1252";
}

std::string SystemCharsetName() {
    return CharsetNameForCodePage(SystemCodePage());
}

std::string ConvertCharset(std::string_view text, std::string_view from, std::string_view to) {
    return text::RecodeSingleByte(text, from, to);
}

std::string ChooseTargetCharset(std::string_view text, std::string_view systemCharset) {
    // Only bytes of 128 and above are tried, since every conversion copies lower bytes unchanged
    // and so cannot lose them.
    std::string high;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128) high += c;
    }
    std::string_view best = kCandidates[0];
    size_t bestLost = 128;
    if (high.empty()) return std::string(best);
    for (const std::string_view candidate : kCandidates) {
        const std::string converted = ConvertCharset(high, systemCharset, candidate);
        size_t lost = 0;
        // A '_' in the result marks a byte the candidate could not hold. The strict less-than
        // below keeps the earliest candidate on a tie, and the loop stops at the first candidate
        // that loses nothing.
        for (const char c : converted) lost += c == '_';
        if (lost < bestLost) {
            best = candidate;
            bestLost = lost;
        }
        if (lost == 0) break;
    }
    return std::string(best);
}

}  // namespace mail
