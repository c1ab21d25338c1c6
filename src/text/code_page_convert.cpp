// The code page conversions through iconv, one cached handle per direction.
#include "text/code_page_convert.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "text/utf8.h"

namespace text {
namespace {

// iconv_open returns (iconv_t)-1 on failure; that value marks a converter with no open handle.
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// One conversion direction, reopened when the code page changes.
class Converter {
  public:
    explicit Converter(bool toUtf8) : toUtf8_(toUtf8) {}
    ~Converter() { Close(); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Keeps the open handle while the page name stays the same; a new name closes it and opens
    // another. After a throw the handle stays closed, so the next call tries to open it again.
    iconv_t Get(const std::string& page) {
        if (handle_ != kNoHandle && page == page_) return handle_;
        Close();
        // iconv_open takes the target first: "UTF-8" is the target when converting to UTF-8, the
        // source otherwise.
        handle_ = toUtf8_ ? iconv_open("UTF-8", page.c_str()) : iconv_open(page.c_str(), "UTF-8");
        if (handle_ == kNoHandle) throw std::runtime_error("No conversion for code page " + page);
        page_ = page;
        return handle_;
    }

  private:
    void Close() {
        if (handle_ != kNoHandle) iconv_close(handle_);
        handle_ = kNoHandle;
    }
    bool toUtf8_;
    iconv_t handle_ = kNoHandle;
    std::string page_;
};

// Handles codes below 0x800 only, which covers the single bytes it is given: 0x81 becomes C2 81.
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
    // The handle is shared between calls, so its shift state is reset before each new text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (!in.empty()) {
        // Output goes through a 256-byte buffer; E2BIG only means the buffer filled, and the loop
        // carries on with the input that is left.
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // Drops the input iconv consumed, whether or not it stopped on an error.
        in.remove_prefix(in.size() - srcLeft);
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ is a sequence iconv cannot convert, EINVAL one cut short at the end of the input.
        // Each skip consumes at least one byte, so the loop always advances; the state is reset
        // after it.
        if (errno == EILSEQ || errno == EINVAL) {
            skip(in, out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        // Any other error ends the conversion and returns what was converted so far.
        break;
    }
    return out;
}

// One mutex guards both static converters, so handles are neither opened nor used from two threads
// at once.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string ToCodePage(std::string_view utf8, const std::string& page) {
    std::lock_guard lock(Lock());
    // Built on the first call, under the lock taken just above.
    static Converter converter(false);
    return Convert(converter.Get(page), utf8, [](std::string_view& in, std::string&) {
        // The length comes from the lead byte and is cut to 1 when a byte it needs is missing or
        // is not a continuation: for E2 41 the length 3 drops to 1, so only E2 goes and 'A' is
        // kept. A well-formed character the code page lacks is dropped whole.
        std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(in[0]));
        // A malformed sequence drops only its first byte, so the next character survives.
        for (std::size_t i = 1; i < n; ++i)
            if (i >= in.size() || (static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) n = 1;
        in.remove_prefix(n);
    });
}

std::string FromCodePage(std::string_view bytes, const std::string& page) {
    std::lock_guard lock(Lock());
    static Converter converter(true);
    return Convert(converter.Get(page), bytes, [](std::string_view& in, std::string& out) {
        // The byte becomes the code point of the same number: an undefined 0x81 turns into U+0081,
        // written as C2 81.
        AppendUtf8(out, static_cast<unsigned char>(in[0]));
        in.remove_prefix(1);
    });
}

}  // namespace text
