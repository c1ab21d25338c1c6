// One part of a mail message: its header block and body laid out as lines, long header lines
// folded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mail {

// Cuts a header line into segments of fewer than `width` characters where it can: after "; ",
// after ", ", or before a blank. Every segment after the first begins with a blank. An empty
// line gives no segment (an empty line would end the header block).
std::vector<std::string> FoldHeaderLine(std::string_view line, size_t width = 78);

class MimePart {
  public:
    std::vector<std::string> headerLines;
    std::vector<std::string> bodyLines;
    std::vector<std::string> composedLines;
    size_t foldWidth = 78;
    std::string defaultCharset = "US-ASCII";
    std::string systemCharset;
    // 0: a plain part (the only kind this program writes).
    int typeCode = 0;

    MimePart();

    // The folded header lines, one empty line, then the body.
    void ComposeLines();
};

}  // namespace mail
