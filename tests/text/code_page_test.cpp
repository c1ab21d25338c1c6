// The code page chosen from the locale: the language rule and the precedence of the variables.
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locale_env.h"

namespace {

// The language code is the part before the first "_", "-", "." or "@", and it must match a known
// code exactly, case included. For example, "pl_PL.UTF-8@euro" gives "pl" and so 1250. "csb_PL" is
// not "cs", and "CS_CZ" is not lower case, so both fall to the default 1252, as do "C", "POSIX"
// and "".
TEST(CodePage, ChosenByTheLocalesLanguage) {
    struct Case {
        const char* locale;
        int page;
    } cases[] = {
        {"cs_CZ.UTF-8", 1250},
        {"cs-CZ.UTF-8", 1250},
        {"cs-CZ", 1250},
        {"cs", 1250},
        {"cs.UTF-8", 1250},
        {"sk_SK", 1250},
        {"pl_PL.UTF-8@euro", 1250},
        {"hu_HU", 1250},
        {"sl_SI", 1250},
        {"hr_HR", 1250},
        {"ro_RO", 1250},
        {"ru_RU", 1251},
        {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},
        {"bg_BG", 1251},
        {"be_BY", 1251},
        {"sr@latin", 1251},
        {"mk_MK", 1251},
        {"el_GR", 1253},
        {"tr_TR.UTF-8", 1254},
        {"he_IL", 1255},
        {"ar_EG", 1256},
        {"fa_IR", 1256},
        {"lt_LT", 1257},
        {"lv_LV", 1257},
        {"et_EE", 1257},
        {"vi_VN", 1258},
        {"en_US.UTF-8", 1252},
        {"de_DE", 1252},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"", 1252},
        {"csb_PL", 1252},
        {"CS_CZ", 1252},
        {"c", 1252},
    };
    for (const auto& c : cases) EXPECT_EQ(text::CodePageForLocale(c.locale), c.page) << c.locale;
}

// The first variable that is set and non-empty decides. An empty one is passed over, but "C" or
// "POSIX" counts as set: it gives 1252 and stops LANG from being read.
TEST(CodePage, FirstSetVariableOfLcAllLcCtypeLangWins) {
    using Var = std::optional<std::string>;
    struct Case {
        const char* name;
        Var all, ctype, lang;
        int page;
    } cases[] = {
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, 1252},
        {"LANG alone", std::nullopt, std::nullopt, "cs_CZ.UTF-8", 1250},
        {"LANG with a hyphen", std::nullopt, std::nullopt, "cs-CZ.UTF-8", 1250},
        {"LC_CTYPE over LANG", std::nullopt, "ru_RU.UTF-8", "cs_CZ.UTF-8", 1251},
        {"LC_ALL over both", "el_GR", "ru_RU.UTF-8", "cs_CZ.UTF-8", 1253},
        {"empty LC_ALL is passed over", "", "ru_RU", "cs_CZ", 1251},
        {"empty LC_ALL and LC_CTYPE", "", "", "sk_SK", 1250},
        {"all empty", "", "", "", 1252},
        {"C in LC_ALL hides LANG", "C", std::nullopt, "cs_CZ.UTF-8", 1252},
        {"POSIX in LC_CTYPE hides LANG", std::nullopt, "POSIX", "ru_RU", 1252},
    };
    // Every case sets all three variables, and nullopt unsets one, so no case inherits the one
    // before it. env puts the old values back when the test ends.
    kwtest::LocaleEnv env;
    for (const auto& c : cases) {
        env.Set(c.all, c.ctype, c.lang);
        EXPECT_EQ(text::LocaleCodePage(), c.page) << c.name;
    }
}

// The iconv name is "CP" followed by the number, so 1250 gives "CP1250".
TEST(CodePage, IconvNames) {
    struct Case {
        int page;
        const char* name;
    } cases[] = {{1250, "CP1250"}, {1252, "CP1252"}, {1258, "CP1258"}};
    for (const auto& c : cases) EXPECT_EQ(text::CodePageName(c.page), c.name) << c.page;
}

}  // namespace
