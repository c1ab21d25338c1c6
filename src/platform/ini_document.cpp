// INI text read into lines and written back with only the changed keys rewritten.
#include "platform/ini_document.h"

namespace platform {
namespace {

// Strips spaces and tabs from both ends, and a carriage return from the end only, so "key = v\r"
// compares as "key = v"; other whitespace is kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Splits the text at '\n', so a last line without a newline is still read and text ending in '\n'
// yields no extra empty line. Each Line keeps its raw text and the section in force, so Text can
// write back lines it does not understand. Empty text gives an empty document.
std::optional<IniDocument> IniDocument::Parse(std::string_view text, std::string& error) {
    IniDocument doc;
    std::string section;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // Only one '\r' is dropped; Text ends every line with '\n' alone, so a CRLF file is
        // written back with LF endings.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Comment and blank lines take the section of the lines before them, but Set ignores them
        // when it looks for where a section ends.
        Line line{std::string(raw), section, {}, {}, false};
        const std::string_view t = Trim(raw);
        if (t.empty() || t.front() == ';' || t.front() == '#') {
            // kept as it is
        } else if (t.front() == '[') {
            // Rejects "[abc", "[]" and "[  ]". A lone "[" fails the ']' test before the substring
            // is taken.
            if (t.back() != ']' || Trim(t.substr(1, t.size() - 2)).empty()) {
                error = "line " + std::to_string(number) + ": a section name needs [ and ]";
                return std::nullopt;
            }
            // Spaces inside the brackets are dropped: "[ net ]" names section "net".
            section = std::string(Trim(t.substr(1, t.size() - 2)));
            line.section = section;
            line.header = true;
        } else if (const std::size_t eq = t.find('=');
                   eq != std::string_view::npos && !Trim(t.substr(0, eq)).empty()) {
            // The key ends at the first '=', so the value may hold '=' itself: "pw = a=b" gives
            // key "pw" and value "a=b", and "= x" is an error.
            line.key = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        } else {
            // Numbers count from 1 and include blank and comment lines, so they match an editor's
            // numbering.
            error = "line " + std::to_string(number) + ": expected key = value";
            return std::nullopt;
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

// Scans every line without stopping, so with "k = 1" and later "k = 2" in the same section the
// result is "2". Headers have an empty key and never match. Names are compared exactly, with case.
std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    std::optional<std::string> found;
    for (const Line& l : lines_)
        if (!l.key.empty() && l.section == section && l.key == key) found = l.value;
    return found;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = std::string(key) + " = " + std::string(value);
    Line* last = nullptr;  // the last line of the key, or the last key or header of the section
    std::size_t insertAt = lines_.size();
    // Section "" needs no header, so it always counts as present.
    bool sectionSeen = section.empty();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        // Only headers and key lines move insertAt, so a new key lands right after the section's
        // last key, ahead of any trailing comments or blank lines.
        if (l.section != section || !(l.header || !l.key.empty())) continue;
        sectionSeen = true;
        if (l.key == key) last = &l;
        insertAt = i + 1;
    }
    // Only the last copy of a duplicated key is rewritten, the one Get reads; earlier copies stay
    // in the text.
    if (last) {
        // The whole line is replaced as "key = value", so spacing or anything else written on it
        // is lost.
        last->text = text;
        last->value = std::string(value);
        return;
    }
    Line line{text, std::string(section), std::string(key), std::string(value), false};
    if (!sectionSeen) {
        // A blank line separates the new section from a last line that has text; the blank line
        // keeps the previous section, so it never counts as part of the new one.
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back({"", lines_.back().section, {}, {}, false});
        lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}, {}, true});
        insertAt = lines_.size();
    } else if (section.empty() && insertAt == lines_.size()) {
        // Reached when section "" has no keys yet. For "# c", "[net]", "port = 1" the walk passes
        // the comment and stops at the header, so the new key goes in before "[net]".
        insertAt = 0;  // keys outside any section come before the first section
        while (insertAt < lines_.size() && lines_[insertAt].section.empty() &&
               !lines_[insertAt].header)
            ++insertAt;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

// Every line, the last one too, gets a '\n', so a file without a final newline gains one.
std::string IniDocument::Text() const {
    std::string out;
    for (const Line& l : lines_) out += l.text + "\n";
    return out;
}

}  // namespace platform
