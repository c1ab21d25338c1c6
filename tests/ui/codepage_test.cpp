// The game's code page: choice from the locale and conversion both ways.
#include "ui/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Restores the process's code page after a test that changes it.
struct CodePageFixture : ::testing::Test {
    std::string saved = ui::CodePage();
    ~CodePageFixture() override { ui::SetCodePage(saved); }
};

TEST(CodePage, ChosenByTheLocalesLanguage) {
    struct Case {
        const char* locale;
        const char* page;
    } cases[] = {
        {"cs_CZ.UTF-8", "CP1250"},
        {"sk_SK", "CP1250"},
        {"pl_PL.UTF-8@euro", "CP1250"},
        {"ru_RU.UTF-8", "CP1251"},
        {"el_GR", "CP1253"},
        {"tr_TR.UTF-8", "CP1254"},
        {"he_IL", "CP1255"},
        {"fa_IR", "CP1256"},
        {"lv_LV", "CP1257"},
        {"vi_VN", "CP1258"},
        {"en_US.UTF-8", "CP1252"},
        {"C", "CP1252"},
        {"POSIX", "CP1252"},
        {"", "CP1252"},
        {"csb_PL", "CP1252"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::CodePageForLocale(c.locale), c.page) << c.locale;
}

TEST_F(CodePageFixture, CzechTextRoundTripsThroughCp1250) {
    ui::SetCodePage("CP1250");
    const std::string utf8 =
        "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEluou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88";
    const std::string bytes = ui::ToCodePage(utf8);
    EXPECT_EQ(bytes, "P\xF8\xEDli\x9A \x9Eluou\xE8k\xFD k\xF9\xF2");  // "Příliš žluťoučký kůň"
    EXPECT_EQ(ui::FromCodePage(bytes), utf8);
}

TEST_F(CodePageFixture, WhatTheCodePageCannotHoldIsDropped) {
    struct Case {
        const char* page;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"CP1252",
         "a\xE2\x82\xAC"
         "b",
         "a\x80"
         "b"},  // euro sign fits
        {"CP1252",
         "a\xD0\x96"
         "b",
         "ab"},                                  // Cyrillic Zhe does not
        {"CP1251", "\xD0\x96", "\xC6"},          // ...but in 1251 it does
        {"CP1252", "x\xF0\x9F\x98\x80y", "xy"},  // emoji
        {"CP1252", "x\xC3y", "xy"},              // malformed UTF-8
        {"CP1252", "x\xE2\x82", "x"},            // cut off at the end
        {"CP1252", "", ""},
    };
    for (const auto& c : cases) {
        ui::SetCodePage(c.page);
        EXPECT_EQ(ui::ToCodePage(c.utf8), c.bytes) << c.page << " " << c.utf8;
    }
}

TEST_F(CodePageFixture, EveryDefinedByteRoundTripsAndUndefinedOnesStillShow) {
    struct Case {
        const char* page;
        std::string undefined;  // bytes the code page leaves without a character
    } cases[] = {{"CP1252", "\x81\x8D\x8F\x90\x9D"}, {"CP1250", "\x81\x83\x88\x90\x98"}};
    for (const auto& c : cases) {
        ui::SetCodePage(c.page);
        for (int b = 1; b < 0x100; ++b) {
            std::string one(1, static_cast<char>(b));
            std::string utf8 = ui::FromCodePage(one);
            EXPECT_FALSE(utf8.empty()) << c.page << " byte " << b;
            if (c.undefined.find(static_cast<char>(b)) == std::string::npos) {
                EXPECT_EQ(ui::ToCodePage(utf8), one) << c.page << " byte " << b;
            }
        }
    }
}

}  // namespace
