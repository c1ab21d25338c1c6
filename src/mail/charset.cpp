// The system charset (from the locale's language) and byte conversion between 8-bit charsets.
#include "mail/charset.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace mail {
namespace {

struct LanguageCodePage {
    std::string_view language;
    int codePage;
};

constexpr LanguageCodePage kLanguageCodePages[] = {
    {"cs", 1250}, {"sk", 1250}, {"pl", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
    {"ro", 1250}, {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"be", 1251}, {"sr", 1251},
    {"mk", 1251}, {"el", 1253}, {"tr", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256},
    {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258},
};

// High half (bytes 128..255) of a conversion; '_' where there is no counterpart.
using HighHalfTable = std::array<char, 128>;

HighHalfTable BuildTable(const std::string& from, const std::string& to) {
    HighHalfTable table;
    table.fill('_');
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int byte = 128; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char out[8];
        char* inPtr = &in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Windows-1255 and -1258 hold a letter back in case a combining mark follows.
        const size_t flushed = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        // Only a one-byte result is a real counterpart in a single-byte charset.
        if (done != static_cast<size_t>(-1) && flushed != static_cast<size_t>(-1) && inLeft == 0 &&
            outPtr - out == 1) {
            table[byte - 128] = out[0];
        }
    }
    iconv_close(cd);
    return table;
}

const HighHalfTable& TableFor(std::string_view from, std::string_view to) {
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, HighHalfTable> tables;
    std::lock_guard guard(lock);
    auto key = std::make_pair(std::string(from), std::string(to));
    auto found = tables.find(key);
    if (found == tables.end()) {
        found = tables.emplace(key, BuildTable(key.first, key.second)).first;
    }
    return found->second;
}

constexpr std::string_view kCandidates[] = {
    "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
    "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10",
};

}  // namespace

int CodePageForLanguage(std::string_view language) {
    for (const auto& entry : kLanguageCodePages) {
        if (entry.language == language) return entry.codePage;
    }
    return 1252;
}

namespace {
std::atomic<int> forcedCodePage{0};
}  // namespace

void SetSystemCodePage(int codePage) {
    forcedCodePage = codePage;
}

int SystemCodePage() {
    if (const int forced = forcedCodePage.load(); forced != 0) return forced;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string_view locale(value);
        const size_t end = locale.find_first_of("_.@");
        return CodePageForLanguage(locale.substr(0, end));
    }
    return 1252;
}

std::string CharsetNameForCodePage(int codePage) {
    if (codePage == 1250 || (codePage >= 1251 && codePage <= 1258 && codePage != 1252)) {
        return "WINDOWS-" + std::to_string(codePage);
    }
    return "WINDOWS-1252";
}

std::string SystemCharsetName() {
    return CharsetNameForCodePage(SystemCodePage());
}

std::string ConvertCharset(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    bool anyHigh = false;
    for (const char c : text) anyHigh |= static_cast<unsigned char>(c) >= 128;
    if (!anyHigh) return result;
    const HighHalfTable& table = TableFor(from, to);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128) c = table[byte - 128];
    }
    return result;
}

std::string ChooseTargetCharset(std::string_view text, std::string_view systemCharset) {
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
