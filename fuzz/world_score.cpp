// Fuzzes the hi-score file's reading: any bytes split into lines without line ends that write
// back and read again unchanged, and stored numbers read exactly as a plain decimal reading does.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "world/score_file.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The stored best read the straightforward way: blanks, one optional sign, at least one digit,
// nothing after, and within 32 bits.
std::optional<std::int32_t> ReferenceScore(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return std::nullopt;
    std::string number;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') number = "-";
        ++i;
    }
    const std::string digits = text.substr(i);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    number += digits;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = SplitScoreLines(bytes);
    for (const std::string& line : lines) {
        Check(line.find_first_of("\r\n") == std::string::npos);
    }
    Check(lines.empty() == bytes.empty());
    const std::string saved = JoinScoreLines(lines);
    Check(SplitScoreLines(saved) == lines);
    Check(JoinScoreLines(SplitScoreLines(saved)) == saved);

    const std::optional<std::int32_t> whole = ParseScore(bytes);
    Check(whole == ReferenceScore(bytes));
    if (whole) Check(ParseScore(std::to_string(*whole)) == whole);
    for (const std::string& line : lines) {
        const std::optional<std::int32_t> value = ParseScore(line);
        Check(value == ReferenceScore(line));
    }

    // The messages name what they were given, whatever it is.
    Check(CannotCreateMessage(bytes) == "Cannot create file " + bytes);
    Check(NotAnIntegerMessage(bytes) == "'" + bytes + "' is not a valid integer value");
    return 0;
}
