// The window's own texts in the game's code page.
#include "app/window_text.h"

#include <utility>

#include "text/utf8.h"
#include "ui/codepage.h"

namespace kw {
namespace {

// Czech and Slovak letters with their base letters.
constexpr std::pair<std::string_view, char> kBaseLetters[] = {
    {"Č", 'C'}, {"č", 'c'}, {"Ď", 'D'}, {"ď", 'd'}, {"Ě", 'E'}, {"ě", 'e'}, {"Ĺ", 'L'}, {"ĺ", 'l'},
    {"Ľ", 'L'}, {"ľ", 'l'}, {"Ň", 'N'}, {"ň", 'n'}, {"Ŕ", 'R'}, {"ŕ", 'r'}, {"Ř", 'R'}, {"ř", 'r'},
    {"Š", 'S'}, {"š", 's'}, {"Ť", 'T'}, {"ť", 't'}, {"Ů", 'U'}, {"ů", 'u'}, {"Ž", 'Z'}, {"ž", 'z'},
};

}  // namespace

// Walks the input one UTF-8 sequence at a time and converts each through the code page. When the
// code page gives nothing for a letter, the base-letter table is tried. A letter found in neither
// is dropped.
std::string ToWindowText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // The length is clamped to what remains, so a lead byte that announces more bytes than are
        // left takes only the rest, and substr stays within the input.
        const std::size_t n = std::min(
            text::Utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view letter = utf8.substr(i, n);
        std::string converted = ui::ToCodePage(letter);
        if (converted.empty()) {
            for (const auto& [from, base] : kBaseLetters)
                if (from == letter) converted = std::string(1, base);
        }
        out += converted;
        i += n;
    }
    return out;
}

}  // namespace kw
