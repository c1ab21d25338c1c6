// The screen and the score mail read the locale alike: a name typed on the screen reaches the
// mail's header in the charset that holds its letters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../text/locale_env.h"
#include "mail/charset.h"
#include "mail/header_encoding.h"
#include "ui/codepage.h"

namespace {

TEST(CodePageAgreement, ScreenAndMailFollowTheSameLocale) {
    struct Case {
        const char* lang;
        const char* screenPage;
        const char* mailCharset;
        const char* header;  // the player's name "Kočka" (or "Жук") as the mail's From name
    } cases[] = {
        {"cs-CZ.UTF-8", "CP1250", "WINDOWS-1250", "=?ISO-8859-2?Q?Ko=E8ka?="},
        {"cs_CZ.UTF-8", "CP1250", "WINDOWS-1250", "=?ISO-8859-2?Q?Ko=E8ka?="},
        {"cs", "CP1250", "WINDOWS-1250", "=?ISO-8859-2?Q?Ko=E8ka?="},
        {"sk-SK", "CP1250", "WINDOWS-1250", "=?ISO-8859-2?Q?Ko=E8ka?="},
        {"ru-RU.UTF-8", "CP1251", "WINDOWS-1251", "=?ISO-8859-5?Q?=B6=E3=DA?="},
        {"en-US.UTF-8", "CP1252", "WINDOWS-1252", "Koka"},  // no č on a Western screen
    };
    kwtest::LocaleEnv env;
    ui::SetCodePage("");
    mail::SetSystemCodePage(0);
    for (const auto& c : cases) {
        env.Set(std::nullopt, std::nullopt, c.lang);
        EXPECT_EQ(ui::CodePage(), c.screenPage) << c.lang;
        EXPECT_EQ(ui::CodePage(), "CP" + std::to_string(mail::SystemCodePage())) << c.lang;
        EXPECT_EQ(mail::SystemCharsetName(), c.mailCharset) << c.lang;
        const bool cyrillic = std::string(c.screenPage) == "CP1251";
        const std::string typed = ui::ToCodePage(cyrillic ? "\xD0\x96\xD1\x83\xD0\xBA"
                                                          : "Ko\xC4\x8D"
                                                            "ka");
        EXPECT_EQ(mail::EncodeHeaderText(typed), c.header) << c.lang;
    }
}

}  // namespace
