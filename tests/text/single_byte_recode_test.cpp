// Recoding 8-bit text between single-byte charsets, byte by byte.
#include "text/single_byte_recode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SingleByteRecode, HighBytesByTable) {
    struct Case {
        std::string bytes;
        const char* from;
        const char* to;
        std::string recoded;
    } cases[] = {
        {"Ko\xE8ka", "WINDOWS-1250", "ISO-8859-2", "Ko\xE8ka"},  // č stays at E8
        {"\x8A\x9A", "WINDOWS-1250", "ISO-8859-2", "\xA9\xB9"},  // Š š move
        {"\xC6", "WINDOWS-1251", "ISO-8859-5", "\xB6"},          // Ж
        {"\xE8", "WINDOWS-1250", "ISO-8859-1", "_"},             // no č in Latin-1
        {"\x81", "WINDOWS-1252", "ISO-8859-1", "_"},             // undefined in the source
        {"a\xE9z", "NO-SUCH-CHARSET", "ISO-8859-1", "a_z"},
        {"plain _ text", "NO-SUCH-CHARSET", "NO-SUCH-EITHER", "plain _ text"},
        {"", "WINDOWS-1250", "ISO-8859-2", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::RecodeSingleByte(c.bytes, c.from, c.to), c.recoded)
            << c.from << " -> " << c.to << " " << c.bytes;
}

}  // namespace
