// Encoded words, address fields and the charset choice of the header text.
#include "mail/header_encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mail/charset.h"

namespace {

// Text with nothing that needs escaping passes through unchanged, even with a double blank. Any
// special character, control byte or high byte turns the whole text into one Q-encoded word. In
// that word a blank becomes "=20", not "_", as the address case shows.
TEST(EncodeHeaderText, Cases) {
    struct Case {
        const char* name;
        std::string text;
        std::string systemCharset;
        std::string encoded;
    };
    // In the last case, the byte no candidate holds is first converted to the loss marker "_". The
    // encoder then escapes that as "=5F", so the reader sees an underscore where the byte was.
    const Case cases[] = {
        {"plain text unchanged", "KESTREL  STUDIO 10000 - top", "WINDOWS-1252",
         "KESTREL  STUDIO 10000 - top"},
        {"empty text unchanged", "", "WINDOWS-1252", ""},
        {"underscore", "a_b", "WINDOWS-1252", "=?ISO-8859-1?Q?a=5Fb?="},
        {"equals sign", "a=b", "WINDOWS-1252", "=?ISO-8859-1?Q?a=3Db?="},
        {"address with blanks", "yqx7937384-JO 50-jo@mail.example.com", "WINDOWS-1252",
         "=?ISO-8859-1?Q?yqx7937384-JO=2050-jo=40mail=2Eexample=2Ecom?="},
        {"every special", "\"(),./:;<=>?@[\\]_", "WINDOWS-1252",
         "=?ISO-8859-1?Q?=22=28=29=2C=2E=2F=3A=3B=3C=3D=3E=3F=40=5B=5C=5D=5F?="},
        {"control characters", "a\tb\x01", "WINDOWS-1252", "=?ISO-8859-1?Q?a=09b=01?="},
        {"Latin-1 letter", "J\xE9r\xF4me", "WINDOWS-1252", "=?ISO-8859-1?Q?J=E9r=F4me?="},
        {"1250 letter E8 chooses ISO-8859-2", "Pav\xE8l", "WINDOWS-1250",
         "=?ISO-8859-2?Q?Pav=E8l?="},
        {"1250 s-caron moves to its ISO-8859-2 byte", "\x9A", "WINDOWS-1250",
         "=?ISO-8859-2?Q?=B9?="},
        {"1251 Cyrillic chooses ISO-8859-5", "\xC8\xE2\xE0\xED", "WINDOWS-1251",
         "=?ISO-8859-5?Q?=B8=D2=D0=DD?="},
        {"trade mark sign is held by no candidate", "5\x99", "WINDOWS-1252",
         "=?ISO-8859-1?Q?5=5F?="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::EncodeHeaderText(c.text, c.systemCharset), c.encoded) << c.name;
    }
}

// With no high bytes, ISO-8859-1 is chosen. Where ISO-8859-1 and ISO-8859-2 both hold every byte,
// ISO-8859-1 wins, so candidates are tried in a fixed order. In the last case, c-caron and the
// euro cannot both be kept; ISO-8859-2 loses only one and is the first to do so.
TEST(EncodeHeaderText, ChoosesTheFirstCharsetThatLosesTheLeast) {
    struct Case {
        const char* name;
        std::string text;
        std::string systemCharset;
        std::string target;
    };
    const Case cases[] = {
        {"no high characters", "abc", "WINDOWS-1250", "ISO-8859-1"},
        {"Czech", "\xE8\xF8\x9A", "WINDOWS-1250", "ISO-8859-2"},
        {"Latin-1 and Latin-2 both hold a-acute: the first wins", "\xE1", "WINDOWS-1250",
         "ISO-8859-1"},
        {"Greek", "\xE1\xE2", "WINDOWS-1253", "ISO-8859-7"},
        {"Turkish dotless i", "\xFD", "WINDOWS-1254", "ISO-8859-3"},
        {"Hebrew", "\xE0", "WINDOWS-1255", "ISO-8859-8"},
        {"Vietnamese a-grave", "\xE0", "WINDOWS-1258", "ISO-8859-1"},
        {"c-caron and euro: none holds both, the first with the fewest losses wins", "\xE8\x80",
         "WINDOWS-1250", "ISO-8859-2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::ChooseTargetCharset(c.text, c.systemCharset), c.target) << c.name;
    }
}

// A bare address or a "Name <address>" form stays as written. A quoted display name loses its
// quotes and becomes an encoded word in front of the angle brackets. A bare address in angle
// brackets loses them.
TEST(EncodeAddressHeader, Cases) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"mail", "mail"},
        {"scores@kerbwhack.example.org", "scores@kerbwhack.example.org"},
        {"Jo Player <jo@example.com>", "Jo Player <jo@example.com>"},
        // An encoded word stands outside quotes, where a reader decodes it.
        {"\"Jo, Player\" <jo@example.com>", "=?ISO-8859-1?Q?Jo=2C=20Player?= <jo@example.com>"},
        {"jo@example.com (Jo)", "Jo <jo@example.com (Jo)>"},
        {"<jo@example.com>", "jo@example.com"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::EncodeAddressHeader(c.text, "WINDOWS-1252"), c.encoded) << c.text;
    }
}

// Only the language before "_", "-", "." or "@" decides the result, so "cs", "cs-CZ.UTF-8" and
// "cs_CZ.UTF-8" all give 1250, and "sr@latin" gives 1251. "de" and "C" give 1252.
TEST(Charset, CodePageFollowsTheLocaleLanguage) {
    struct Case {
        const char* locale;
        int codePage;
        const char* charset;
    };
    const Case cases[] = {
        {"cs_CZ.UTF-8", 1250, "WINDOWS-1250"}, {"pl_PL", 1250, "WINDOWS-1250"},
        {"ru_RU.UTF-8", 1251, "WINDOWS-1251"}, {"el_GR.UTF-8", 1253, "WINDOWS-1253"},
        {"tr_TR.UTF-8", 1254, "WINDOWS-1254"}, {"he_IL.UTF-8", 1255, "WINDOWS-1255"},
        {"fa_IR", 1256, "WINDOWS-1256"},       {"lv_LV.UTF-8", 1257, "WINDOWS-1257"},
        {"vi_VN", 1258, "WINDOWS-1258"},       {"de_DE.UTF-8", 1252, "WINDOWS-1252"},
        {"C.UTF-8", 1252, "WINDOWS-1252"},     {"sr@latin", 1251, "WINDOWS-1251"},
        {"cs-CZ.UTF-8", 1250, "WINDOWS-1250"}, {"cs", 1250, "WINDOWS-1250"},
    };
    // LC_ALL is copied to a string so it can be restored afterwards. Each case expects the code
    // page of the locale it has just set, so the value must not be held over from an earlier call.
    const char* savedAll = std::getenv("LC_ALL");
    const std::string saved = savedAll ? savedAll : "";
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(mail::SystemCodePage(), c.codePage) << c.locale;
        EXPECT_EQ(mail::SystemCharsetName(), c.charset) << c.locale;
    }
    // A Czech player's name with byte E8, through the locale rather than an explicit charset.
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(mail::EncodeHeaderText("\xE8"), "=?ISO-8859-2?Q?=E8?=");
    // SetSystemCodePage overrides the locale. Setting 0 removes the override, and the name returns
    // to what LC_ALL gives.
    mail::SetSystemCodePage(1251);
    EXPECT_EQ(mail::SystemCharsetName(), "WINDOWS-1251");
    mail::SetSystemCodePage(0);
    EXPECT_EQ(mail::SystemCharsetName(), "WINDOWS-1250");
    if (savedAll) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

// ASCII, "_" included, is kept as is. Each of these becomes the loss marker "_": a byte the target
// charset lacks, a byte the source leaves undefined, and any byte from an unknown source charset.
TEST(Charset, ConversionKeepsAsciiAndMarksWhatIsLost) {
    EXPECT_EQ(mail::ConvertCharset("abc_ 1", "WINDOWS-1250", "ISO-8859-5"), "abc_ 1");
    EXPECT_EQ(mail::ConvertCharset("\xE8", "WINDOWS-1250", "ISO-8859-1"), "_");
    EXPECT_EQ(mail::ConvertCharset("\xE8", "WINDOWS-1250", "ISO-8859-2"), "\xE8");
    // 0x81 is not defined in Windows-1252.
    EXPECT_EQ(mail::ConvertCharset("\x81", "WINDOWS-1252", "ISO-8859-1"), "_");
    EXPECT_EQ(mail::ConvertCharset("\xE9", "NO-SUCH-CHARSET", "ISO-8859-1"), "_");
}

}  // namespace
