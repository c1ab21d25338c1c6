// The window's own texts in the game's code page.
#include "app/window_text.h"

#include <utility>

#include "ui/codepage.h"

namespace kw {
namespace {

// Czech and Slovak letters with their base letters.
constexpr std::pair<std::string_view, char> kBaseLetters[] = {
    {"Č", 'C'}, {"č", 'c'}, {"Ď", 'D'}, {"ď", 'd'}, {"Ě", 'E'}, {"ě", 'e'}, {"Ĺ", 'L'}, {"ĺ", 'l'},
    {"Ľ", 'L'}, {"ľ", 'l'}, {"Ň", 'N'}, {"ň", 'n'}, {"Ŕ", 'R'}, {"ŕ", 'r'}, {"Ř", 'R'}, {"ř", 'r'},
    {"Š", 'S'}, {"š", 's'}, {"Ť", 'T'}, {"ť", 't'}, {"Ů", 'U'}, {"ů", 'u'}, {"Ž", 'Z'}, {"ž", 'z'},
};

// Bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string ToWindowText(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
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
