// A small INI file held line by line: sections, keys and values, with every other line
// (comments, blank lines, keys of other programs) kept as it was when the file is written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
  public:
    // Reads INI text: "[section]", "key = value", comments starting with ';' or '#', blank
    // lines. Anything else makes the text malformed: nothing, and `error` says which line.
    static std::optional<IniDocument> Parse(std::string_view text, std::string& error);

    // The value of the key in the section (keys before any section are in section ""), or
    // nothing. The last one counts when a key appears twice.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Sets the value: in place when the key is there, else after the section's last key, else in
    // a new section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The document as text, lines ending in '\n'.
    std::string Text() const;

  private:
    struct Line {
        std::string text;     // as read, or as Set wrote it
        std::string section;  // the section it belongs to
        std::string key;      // empty unless a key line
        std::string value;
        bool header = false;
    };
    std::vector<Line> lines_;
};

}  // namespace platform
