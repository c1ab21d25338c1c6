// Outside text in one-line messages: printable ASCII as it is, everything else spelled out.
#include "text/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, SpellsOutWhatCouldBreakTheLine) {
    struct Case {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"jump", "jump"},
        {"a b~", "a b~"},
        {"", ""},
        {"line\nbreak\r", "line\\x0Abreak\\x0D"},
        {std::string("\0\x1B[2J", 5), "\\x00\\x1B[2J"},
        {"\x7F\xFF\xC3\xA9", "\\x7F\\xFF\\xC3\\xA9"},
        {"back\\slash", "back\\x5Cslash"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::Printable(c.bytes), c.shown) << c.shown;
}

}  // namespace
