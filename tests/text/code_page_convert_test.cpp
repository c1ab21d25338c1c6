// UTF-8 into a code page and back: what fits, what is dropped, and every byte of a code page.
#include "text/code_page_convert.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(CodePageConvert, TextRoundTrips) {
    struct Case {
        const char* page;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        // "Příliš žluťoučký kůň"
        {"CP1250", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEluou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88",
         "P\xF8\xEDli\x9A \x9Eluou\xE8k\xFD k\xF9\xF2"},
        {"CP1251", "\xD0\x96\xD1\x83\xD0\xBA", "\xC6\xF3\xEA"},  // "Жук"
        {"CP1252", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},  // "Café €"
        {"CP1252", "plain ASCII", "plain ASCII"},
        {"CP1252", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ToCodePage(c.utf8, c.page), c.bytes) << c.page << " " << c.utf8;
        EXPECT_EQ(text::FromCodePage(c.bytes, c.page), c.utf8) << c.page << " " << c.utf8;
    }
}

TEST(CodePageConvert, WhatTheCodePageCannotHoldIsDropped) {
    struct Case {
        const char* page;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"CP1252", "a\xD0\x96z", "az"},          // Cyrillic Zhe is not in 1252
        {"CP1250", "a\xC3\xA5z", "az"},          // nor a-ring in 1250
        {"CP1252", "x\xF0\x9F\x98\x80y", "xy"},  // emoji
        {"CP1252", "x\xC3y", "xy"},              // lead byte without its continuation
        {"CP1252", "x\xE2\x82", "x"},            // cut off at the end
        {"CP1252", "x\xC0\x80y", "xy"},          // overlong NUL
        {"CP1252", "x\xC3\xC3\xA9y", "x\xE9y"},  // a bad lead keeps the next character
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::ToCodePage(c.utf8, c.page), c.bytes) << c.page << " " << c.utf8;
}

TEST(CodePageConvert, EveryDefinedByteRoundTripsAndUndefinedOnesStillShow) {
    struct Case {
        const char* page;
        std::string undefined;  // bytes the code page leaves without a character
    } cases[] = {{"CP1252", "\x81\x8D\x8F\x90\x9D"}, {"CP1250", "\x81\x83\x88\x90\x98"}};
    for (const auto& c : cases) {
        for (int b = 1; b < 0x100; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string utf8 = text::FromCodePage(one, c.page);
            EXPECT_FALSE(utf8.empty()) << c.page << " byte " << b;
            if (c.undefined.find(static_cast<char>(b)) == std::string::npos) {
                EXPECT_EQ(text::ToCodePage(utf8, c.page), one) << c.page << " byte " << b;
            } else {
                // The C1 control of the same number, U+0080 + (b - 0x80).
                EXPECT_EQ(utf8, std::string({'\xC2', static_cast<char>(b)})) << c.page << " " << b;
            }
        }
    }
}

TEST(CodePageConvert, AnUnknownCodePageIsAnError) {
    EXPECT_THROW(text::ToCodePage("a", "NO-SUCH-PAGE"), std::runtime_error);
    EXPECT_THROW(text::FromCodePage("a", "NO-SUCH-PAGE"), std::runtime_error);
    EXPECT_EQ(text::ToCodePage("a", "CP1252"), "a") << "a failed open leaves the next one working";
}

}  // namespace
