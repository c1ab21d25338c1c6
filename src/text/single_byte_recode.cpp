// Single-byte recoding through a table of the high half, built once per charset pair by iconv.
#include "text/single_byte_recode.h"

#include <iconv.h>

#include <array>
#include <map>
#include <mutex>
#include <utility>

namespace text {
namespace {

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

}  // namespace

std::string RecodeSingleByte(std::string_view bytes, std::string_view from, std::string_view to) {
    std::string result(bytes);
    bool anyHigh = false;
    for (const char c : bytes) anyHigh |= static_cast<unsigned char>(c) >= 128;
    if (!anyHigh) return result;
    const HighHalfTable& table = TableFor(from, to);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128) c = table[byte - 128];
    }
    return result;
}

}  // namespace text
