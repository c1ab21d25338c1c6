// Comparing names and protocol words without regard to ASCII case.
#include "text/ascii_case.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(AsciiCase, Equality) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    } cases[] = {
        {"Arial", "arial", true},
        {"MS Sans Serif", "ms sans SERIF", true},
        {"", "", true},
        {"F12", "f12", true},
        {"Arial", "Arial ", false},
        {"Arial", "Arian", false},
        {"@", "`", false},                         // 0x40 and 0x60 are not letters
        {"[", "{", false},                         // nor 0x5B and 0x7B
        {"\xC8", "\xE8", false},                   // Č and č in 1250: only ASCII letters fold
        {"a", std::string_view("A\0", 2), false},  // a NUL is no end
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(AsciiCase, Prefix) {
    struct Case {
        const char* text;
        const char* prefix;
        bool starts;
    } cases[] = {
        {"Content-Type: text/plain", "CONTENT-TYPE", true},
        {"250-auth PLAIN LOGIN", "250-AUTH", true},
        {"KP7", "kp", true},
        {"anything", "", true},
        {"Con", "CONTENT", false},
        {"Content_Type", "CONTENT-TYPE", false},
        {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::StartsWithIgnoringAsciiCase(c.text, c.prefix), c.starts)
            << c.text << " / " << c.prefix;
}

}  // namespace
