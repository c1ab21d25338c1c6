// The locale's language mapped to its code page.
#include "text/code_page.h"

#include <cstdlib>

namespace text {
namespace {

struct LanguagePage {
    std::string_view language;
    int page;
};

constexpr LanguagePage kPages[] = {
    {"cs", 1250}, {"sk", 1250}, {"pl", 1250}, {"hu", 1250}, {"sl", 1250}, {"hr", 1250},
    {"ro", 1250}, {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"be", 1251}, {"sr", 1251},
    {"mk", 1251}, {"el", 1253}, {"tr", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256},
    {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258},
};

}  // namespace

int CodePageForLocale(std::string_view locale) {
    // The language ends at the territory, whether written "cs_CZ" or "cs-CZ", or at the
    // encoding or modifier.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    for (const auto& p : kPages)
        if (language == p.language) return p.page;
    return 1252;
}

int LocaleCodePage() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return CodePageForLocale(value);
    }
    return 1252;
}

std::string CodePageName(int codePage) {
    return "CP" + std::to_string(codePage);
}

}  // namespace text
