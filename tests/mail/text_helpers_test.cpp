// The text helpers of the mail layer, as tables of cases.
#include "mail/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both helpers split at the first occurrence of the separator and trim the pieces. When the
// separator is missing, both return the whole trimmed text. The "x\r\n" case shows that trimming
// also removes CR and LF.
TEST(TextHelpers, TextBeforeAndAfter) {
    struct Case {
        std::string text;
        std::string separator;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"host:2525", ":", "host", "2525"},
        {" host : 25 ", ":", "host", "25"},
        {"host", ":", "host", "host"},  // no separator: the whole text both ways
        {"a:b:c", ":", "a", "b:c"},     // the first occurrence counts
        {":25", ":", "", "25"},
        {"host:", ":", "host", ""},
        {"", ":", "", ""},
        {"x\r\n", ",", "x", "x"},  // every character up to the blank is trimmed
        {"a; b", "; ", "a", "b"},  // a separator of two characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::TextBefore(c.text, c.separator), c.before) << c.text;
        EXPECT_EQ(mail::TextAfter(c.text, c.separator), c.after) << c.text;
    }
}

// TakeItem is called until rest is empty, capped at ten calls, so a call that never shrinks rest
// ends the test instead of looping. A trailing separator yields no empty last item, while a
// leading one yields an empty first item.
TEST(TextHelpers, TakeItemWalksThroughAList) {
    struct Case {
        std::string list;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"a@x, b@y", {"a@x", "b@y"}},
        {"a@x", {"a@x"}},
        {"a@x,", {"a@x"}},  // nothing after the last separator: the walk ends
        {",a@x", {"", "a@x"}},
        {"a@x, , b@y", {"a@x", "", "b@y"}},
    };
    for (const Case& c : cases) {
        std::string rest = c.list;
        std::vector<std::string> items;
        do {
            items.push_back(mail::TakeItem(rest, ","));
        } while (!rest.empty() && items.size() < 10);
        EXPECT_EQ(items, c.items) << c.list;
    }
}

// Gives the trimmed text inside the first angle-bracket pair; a lone bracket on either side is
// dropped, and text with no brackets comes back whole.
TEST(TextHelpers, AddressPart) {
    struct Case {
        std::string text;
        std::string address;
    };
    const Case cases[] = {
        {"jo@example.com", "jo@example.com"},
        {"Jo <jo@example.com>", "jo@example.com"},
        {"\"Jo\" < jo@example.com >", "jo@example.com"},
        {"<jo@example.com", "jo@example.com"},
        {"jo@example.com>", "jo@example.com"},
        {"Jo <a@x> <b@y>", "a@x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mail::AddressPart(c.text), c.address) << c.text;
}

// Bytes below 32, including tab and NUL, and byte 127 count as control characters. Bytes from 0x80
// up count as text, so code-page letters pass.
TEST(TextHelpers, ControlCharacters) {
    struct Case {
        std::string text;
        bool control;
    };
    const Case cases[] = {
        {"jo@example.com", false},
        {"smtp.example.com:25", false},
        {"\xE8\xFE", false},
        {"a\rb", true},
        {"a\nb", true},
        {"a\tb", true},
        {std::string(1, '\0'), true},
        {"a\x7F", true},
    };
    for (const Case& c : cases) EXPECT_EQ(mail::HasControlCharacter(c.text), c.control) << c.text;
}

// Accepts trimmed text with an optional single sign and digits only, fitting in an int. Anything
// else returns the fallback, so "99999999999" gives -1 while 2147483647 is kept.
TEST(TextHelpers, ToIntOr) {
    struct Case {
        std::string text;
        int value;
    };
    const Case cases[] = {
        {"10240000", 10240000},
        {" 42 ", 42},
        {"+7", 7},
        {"-3", -3},
        {"", -1},
        {"12a", -1},
        {"a", -1},
        {"+-5", -1},
        {"99999999999", -1},
        {"2147483647", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(mail::ToIntOr(c.text, -1), c.value) << c.text;
}

}  // namespace
