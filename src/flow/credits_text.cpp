// The credits: who made the game, with what, and on which terms.
#include "flow/credits_text.h"


namespace {

// The separator between the sections of the credits; every use refers to this same literal.
constexpr std::string_view kRule = "-----------------------------------";

// One entry per displayed line, in order, with empty strings as blank lines. More entries than
// kCreditsLineCount fail to compile, while fewer leave empty lines at the end. The web lines here
// are separate literals, so editing the header's constants does not change them.
constexpr std::array<std::string_view, kCreditsLineCount> kLines{{
    "KERBWHACK",
    "version 1.01",
    "",
    kRule,
    "",
    "made by Kerbwhack team",
    "",
    "program",
    "Kerbwhack team",
    "",
    "music",
    "Kerbwhack team",
    "",
    "graphics",
    "Kerbwhack team",
    "",
    "sounds",
    "Kerbwhack team",
    "",
    "testing",
    "the whole team",
    "",
    kRule,
    "",
    "Kerbwhack team on the web",
    "https://kerbwhack.example.org",
    "team@kerbwhack.example.org",
    "",
    "main testers",
    "Kerbwhack team",
    "and the players of its test builds",
    "",
    kRule,
    "",
    "web partner",
    "Kerbwhack fans",
    "https://kwfans.example.net",
    "",
    "special thanks to",
    "our families, for their patience",
    "",
    "music written with",
    "our own little tracker",
    "",
    "developed with",
    "C++, SDL2, CMake and Python",
    "",
    kRule,
    "",
    "thank you for playing!",
    "",
    "homepage",
    "https://kerbwhack.example.org",
    "",
    "contact",
    "team@kerbwhack.example.org",
    "",
    kRule,
    "",
    "(c) 2026 Kerbwhack team",
    "",
    kRule,
    "",
    "this game is freeware",
    "not for commercial use",
    "",
}};

}  // namespace

// Returns the same static table on every call, so the reference stays valid for the whole run.
const std::array<std::string_view, kCreditsLineCount>& CreditsLines() {
    return kLines;
}
