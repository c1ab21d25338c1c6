// The screen's code page: an override or the locale's, converted through the text layer.
#include "ui/codepage.h"

#include <mutex>

#include "text/code_page.h"
#include "text/code_page_convert.h"

namespace ui {
namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::string& Override() {
    static std::string page;
    return page;
}

}  // namespace

std::string CodePage() {
    {
        std::lock_guard lock(Lock());
        if (!Override().empty()) return Override();
    }
    return text::CodePageName(text::LocaleCodePage());
}

void SetCodePage(std::string name) {
    std::lock_guard lock(Lock());
    Override() = std::move(name);
}

std::string ToCodePage(std::string_view utf8) {
    return text::ToCodePage(utf8, CodePage());
}

std::string FromCodePage(std::string_view text) {
    return text::FromCodePage(text, CodePage());
}

}  // namespace ui
