// One part of a mail message: its header block and body laid out as lines, long header lines
// folded.
#include "mail/mime_part.h"

#include "mail/charset.h"

namespace mail {
namespace {

// Last 1-based position p of `pair` with p + pair.size() - 1 <= width; 0 when there is none.
size_t LastPairEndingBy(std::string_view text, std::string_view pair, size_t width) {
    if (width < pair.size()) return 0;
    const size_t lastStart = width - pair.size();
    const size_t at = text.rfind(pair, lastStart);
    return at == std::string_view::npos ? 0 : at + 1;
}

size_t NextSegmentLength(std::string_view text, size_t width) {
    if (text.size() < width) return text.size();
    const size_t a = LastPairEndingBy(text, "; ", width);
    const size_t b = LastPairEndingBy(text, " ", width);
    const size_t c = LastPairEndingBy(text, ", ", width);
    if (a > 1 || b > 1 || c > 1) {
        if (a > 0) return a;
        if (c > 0) return c;
        return b - 1;
    }
    // No break point after the first character: cut at the first blank after it, if any.
    const size_t blank = text.find(' ', 1);
    return blank == std::string_view::npos ? text.size() : blank;
}

}  // namespace

std::vector<std::string> FoldHeaderLine(std::string_view line, size_t width) {
    std::vector<std::string> segments;
    while (!line.empty()) {
        const size_t length = NextSegmentLength(line, width);
        segments.emplace_back(line.substr(0, length));
        line.remove_prefix(length);
    }
    return segments;
}

MimePart::MimePart() : systemCharset(SystemCharsetName()) {}

void MimePart::ComposeLines() {
    composedLines.clear();
    for (const std::string& line : headerLines) {
        for (std::string& segment : FoldHeaderLine(line, foldWidth)) {
            composedLines.push_back(std::move(segment));
        }
    }
    composedLines.emplace_back();
    composedLines.insert(composedLines.end(), bodyLines.begin(), bodyLines.end());
}

}  // namespace mail
