// The game's code page and its iconv conversions.
#include "ui/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace ui {
namespace {

struct LanguagePage {
    const char* language;
    const char* page;
};

constexpr LanguagePage kPages[] = {
    {"cs", "CP1250"}, {"sk", "CP1250"}, {"pl", "CP1250"}, {"hu", "CP1250"}, {"sl", "CP1250"},
    {"hr", "CP1250"}, {"ro", "CP1250"}, {"ru", "CP1251"}, {"uk", "CP1251"}, {"bg", "CP1251"},
    {"be", "CP1251"}, {"sr", "CP1251"}, {"mk", "CP1251"}, {"el", "CP1253"}, {"tr", "CP1254"},
    {"he", "CP1255"}, {"ar", "CP1256"}, {"fa", "CP1256"}, {"lt", "CP1257"}, {"lv", "CP1257"},
    {"et", "CP1257"}, {"vi", "CP1258"},
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::string& Page() {
    static std::string page = [] {
        for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) return CodePageForLocale(v);
        }
        return std::string("CP1252");
    }();
    return page;
}

// One conversion direction, reopened when the code page changes.
class Converter {
  public:
    Converter(bool toUtf8) : toUtf8_(toUtf8) {}
    ~Converter() { Close(); }
    iconv_t Get(const std::string& page) {
        if (handle_ != reinterpret_cast<iconv_t>(-1) && page == page_) return handle_;
        Close();
        handle_ = toUtf8_ ? iconv_open("UTF-8", page.c_str()) : iconv_open(page.c_str(), "UTF-8");
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("No conversion for code page " + page);
        page_ = page;
        return handle_;
    }

  private:
    void Close() {
        if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
        handle_ = reinterpret_cast<iconv_t>(-1);
    }
    bool toUtf8_;
    iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
    std::string page_;
};

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Runs iconv over `in`; on a byte sequence it cannot convert calls skip(in, out), which consumes
// input and may append a substitute.
template <class Skip>
std::string Convert(iconv_t cd, std::string_view in, Skip skip) {
    std::string out;
    out.reserve(in.size() * 2);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (!in.empty()) {
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        in.remove_prefix(in.size() - srcLeft);
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        if (errno == EILSEQ || errno == EINVAL) {
            skip(in, out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        break;
    }
    return out;
}

}  // namespace

std::string CodePage() {
    std::lock_guard<std::mutex> lock(Lock());
    return Page();
}

void SetCodePage(std::string name) {
    std::lock_guard<std::mutex> lock(Lock());
    Page() = std::move(name);
}

std::string CodePageForLocale(std::string_view locale) {
    std::size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    for (const auto& p : kPages)
        if (language == p.language) return p.page;
    return "CP1252";
}

std::string ToCodePage(std::string_view utf8) {
    std::lock_guard<std::mutex> lock(Lock());
    static Converter converter(false);
    iconv_t cd = converter.Get(Page());
    return Convert(cd, utf8, [](std::string_view& in, std::string&) {
        std::size_t n = SequenceLength(static_cast<unsigned char>(in[0]));
        // A malformed sequence drops only its first byte, so the next character survives.
        for (std::size_t i = 1; i < n; ++i)
            if (i >= in.size() || (static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) n = 1;
        in.remove_prefix(n);
    });
}

std::string FromCodePage(std::string_view text) {
    std::lock_guard<std::mutex> lock(Lock());
    static Converter converter(true);
    iconv_t cd = converter.Get(Page());
    return Convert(cd, text, [](std::string_view& in, std::string& out) {
        AppendUtf8(out, static_cast<unsigned char>(in[0]));
        in.remove_prefix(1);
    });
}

}  // namespace ui
