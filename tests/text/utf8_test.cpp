// Lengths of UTF-8 sequences by their first byte.
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, SequenceLengthByLeadByte) {
    struct Case {
        unsigned char lead;
        std::size_t length;
    } cases[] = {
        {0x00, 1}, {'A', 1},  {0x7F, 1}, {0x80, 1}, {0xBF, 1},  // ASCII, continuation bytes
        {0xC0, 1}, {0xC1, 1},                                   // only overlong forms
        {0xC2, 2}, {0xC5, 2}, {0xDF, 2}, {0xE0, 3}, {0xE2, 3}, {0xEF, 3},
        {0xF0, 4}, {0xF4, 4}, {0xF7, 4}, {0xF8, 1}, {0xFE, 1}, {0xFF, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::Utf8SequenceLength(c.lead), c.length) << "lead " << int(c.lead);
}

}  // namespace
