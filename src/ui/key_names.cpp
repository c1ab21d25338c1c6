// Key names of scripted runs mapped to SDL scancodes.
#include "ui/key_names.h"

#include <SDL_scancode.h>

#include <cctype>
#include <string>

#include "text/ascii_case.h"

namespace ui {
namespace {

struct NamedKey {
    const char* name;
    SDL_Scancode code;
};

// These names are matched first, ignoring case. Shift, Ctrl and Alt name the left-hand keys.
constexpr NamedKey kKeys[] = {
    {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN},
    {"Left", SDL_SCANCODE_LEFT},
    {"Right", SDL_SCANCODE_RIGHT},
    {"Space", SDL_SCANCODE_SPACE},
    {"Return", SDL_SCANCODE_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Tab", SDL_SCANCODE_TAB},
    {"BackSpace", SDL_SCANCODE_BACKSPACE},
    {"KPEnter", SDL_SCANCODE_KP_ENTER},
    {"Shift", SDL_SCANCODE_LSHIFT},
    {"Ctrl", SDL_SCANCODE_LCTRL},
    {"Alt", SDL_SCANCODE_LALT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"Pause", SDL_SCANCODE_PAUSE},
};

// The number after a prefix ("F12" -> 12), or -1.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // Needs at least one character after the prefix, and digits only. The n > 100 check stops a
    // long number before it can overflow. A leading zero is refused unless it is the whole number,
    // so "F0" gives 0 but "F01" gives -1.
    if (name.size() <= prefix.size() || !text::StartsWithIgnoringAsciiCase(name, prefix)) return -1;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9' || n > 100) return -1;
        n = n * 10 + (c - '0');
    }
    if (name.size() > prefix.size() + 1 && name[prefix.size()] == '0') return -1;
    return n;
}

}  // namespace

int ScancodeForKeyName(std::string_view name) {
    for (const auto& k : kKeys)
        if (text::EqualsIgnoringAsciiCase(name, k.name)) return k.code;
    // SDL numbers keys 1 to 9 in a row with 0 after 9, so 0 is handled apart. A lone "F" is taken
    // here as the letter, before the function-key test.
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return SDL_SCANCODE_A + (c - 'A');
        if (c == '0') return SDL_SCANCODE_0;
        if (c >= '1' && c <= '9') return SDL_SCANCODE_1 + (c - '1');
    }
    int f = NumberAfter(name, "F");
    // F1 to F12 are consecutive SDL scancodes.
    if (f >= 1 && f <= 12) return SDL_SCANCODE_F1 + (f - 1);
    int kp = NumberAfter(name, "KP");
    // SDL places KP_0 after KP_9, so it is handled apart. "KPEnter" has already matched the table.
    if (kp == 0) return SDL_SCANCODE_KP_0;
    if (kp >= 1 && kp <= 9) return SDL_SCANCODE_KP_1 + (kp - 1);
    return -1;
}

}  // namespace ui
