// The screen's code page: the locale's unless overridden, and the conversions follow it.
#include "ui/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "../text/locale_env.h"

namespace {

// Restores the process's code page after a test that changes it.
struct CodePageFixture : ::testing::Test {
    ~CodePageFixture() override { ui::SetCodePage(""); }
    kwtest::LocaleEnv env;
};

TEST_F(CodePageFixture, TheLocalesUnlessOverridden) {
    struct Case {
        const char* lang;
        const char* override;
        const char* page;
    } cases[] = {
        {"cs_CZ.UTF-8", "", "CP1250"},       {"cs-CZ.UTF-8", "", "CP1250"},
        {"ru_RU.UTF-8", "", "CP1251"},       {"en_US.UTF-8", "", "CP1252"},
        {"cs_CZ.UTF-8", "CP1251", "CP1251"}, {"en_US.UTF-8", "CP1250", "CP1250"},
    };
    for (const auto& c : cases) {
        env.Set(std::nullopt, std::nullopt, c.lang);
        ui::SetCodePage(c.override);
        EXPECT_EQ(ui::CodePage(), c.page) << c.lang << " / " << c.override;
    }
}

TEST_F(CodePageFixture, ConversionsUseTheCurrentCodePage) {
    struct Case {
        const char* page;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"CP1250", "\xC4\x8D", "\xE8"},  // č
        {"CP1251", "\xD0\x96", "\xC6"},  // Ж
        {"CP1252", "\xC3\xA9", "\xE9"},  // é
        {"CP1252", "\xC4\x8D", ""},      // no č in 1252
    };
    for (const auto& c : cases) {
        ui::SetCodePage(c.page);
        EXPECT_EQ(ui::ToCodePage(c.utf8), c.bytes) << c.page << " " << c.utf8;
        if (!c.bytes.empty()) {
            EXPECT_EQ(ui::FromCodePage(c.bytes), c.utf8) << c.page;
        }
    }
}

}  // namespace
