// Fuzzes the settings file's reader: any bytes are read as the straightforward reading of the
// INI lines reads them or refused with the number of the first bad line; what was read keeps its
// values when written out and read again; and a key set in it (the input after a NUL byte:
// section, NUL, key, NUL, value) reads back as set, in the text written out too, while every
// other key keeps its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini_document.h"

namespace {

using platform::IniDocument;
using Keys = std::map<std::pair<std::string, std::string>, std::string>;

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The INI text read line by line the plain way: every key with its last value, or the number
// of the first line that is neither blank, a comment, a "[section]" nor a "key = value".
struct Reading {
    Keys keys;
    int badLine = 0;
};

Reading ReferenceRead(std::string_view text) {
    Reading r;
    std::string section;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view t = Trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            const std::string_view name =
                t.size() >= 2 && t.back() == ']' ? Trim(t.substr(1, t.size() - 2)) : "";
            if (name.empty()) return {{}, number};
            section = name;
            continue;
        }
        const std::size_t eq = t.find('=');
        if (eq == std::string_view::npos || Trim(t.substr(0, eq)).empty()) return {{}, number};
        r.keys[{section, std::string(Trim(t.substr(0, eq)))}] = std::string(Trim(t.substr(eq + 1)));
    }
    return r;
}

void CheckKeys(const IniDocument& doc, const Keys& keys) {
    for (const auto& [where, value] : keys) Check(doc.Get(where.first, where.second) == value);
}

// A name or value the settings code could write: one line, no blanks at its ends; a key also
// without '=' and not read as a comment or a section; a section also without ']'.
bool Writable(std::string_view s) {
    return s.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos && Trim(s) == s;
}

std::vector<std::string> SplitAtNul(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t nul; (nul = s.find('\0', start)) != std::string_view::npos; start = nul + 1)
        parts.emplace_back(s.substr(start, nul - start));
    parts.emplace_back(s.substr(start));
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view text = input.substr(0, nul);

    std::string error;
    const std::optional<IniDocument> doc = IniDocument::Parse(text, error);
    const Reading expected = ReferenceRead(text);
    if (!doc) {
        Check(expected.badLine > 0);
        Check(error.rfind("line " + std::to_string(expected.badLine) + ": ", 0) == 0);
        return 0;
    }
    Check(expected.badLine == 0);
    CheckKeys(*doc, expected.keys);

    // Written out and read again: the same keys with the same values.
    const std::string written = doc->Text();
    const std::optional<IniDocument> again = IniDocument::Parse(written, error);
    Check(again.has_value());
    CheckKeys(*again, expected.keys);
    Check(ReferenceRead(written).keys == expected.keys);

    if (nul == std::string_view::npos) return 0;
    const std::vector<std::string> set = SplitAtNul(input.substr(nul + 1));
    if (set.size() != 3) return 0;
    const std::string &section = set[0], &key = set[1], &value = set[2];
    if (!Writable(section) || !Writable(key) || !Writable(value)) return 0;
    if (section.find(']') != std::string::npos) return 0;
    if (key.empty() || key.find('=') != std::string::npos || key[0] == ';' || key[0] == '#' ||
        key[0] == '[')
        return 0;

    IniDocument changed = *doc;
    changed.Set(section, key, value);
    Keys after = expected.keys;
    after[{section, key}] = value;
    CheckKeys(changed, after);
    const std::string rewritten = changed.Text();
    const Reading reread = ReferenceRead(rewritten);
    Check(reread.badLine == 0);
    Check(reread.keys == after);
    return 0;
}
