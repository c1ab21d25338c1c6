// JPEG decoding through libjpeg. libjpeg's fatal errors must not end the program, so its
// error_exit jumps back here and the picture is refused with the library's message.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/picture_decoder.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace gfx {
namespace {

struct ErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void JumpOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings about corrupt data are not printed; the picture decodes as far as it can.
extern "C" void IgnoreMessage(j_common_ptr) {}

// Only plain C data lives in this frame, so longjmp out of libjpeg skips no destructor.
// Returns false with the message in err->message.
bool DecodeInto(const std::uint8_t* data, unsigned long size, ErrorManager* err,
                jpeg_decompress_struct* cinfo, Pixel** pixels, int* width, int* height) {
    std::memset(cinfo, 0, sizeof *cinfo);  // so that destroying before creation is harmless
    cinfo->err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = JumpOnError;
    err->mgr.output_message = IgnoreMessage;
    err->message[0] = '\0';
    *pixels = nullptr;
    if (setjmp(err->jump) != 0) {
        jpeg_destroy_decompress(cinfo);
        std::free(*pixels);
        *pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    const long long w = cinfo->image_width, h = cinfo->image_height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
        w * h > kMaxPicturePixels) {
        std::snprintf(err->message, sizeof err->message, "picture is too large or empty");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    cinfo->out_color_space = JCS_EXT_BGRX;  // one little-endian 0xXXRRGGBB word per pixel
    jpeg_start_decompress(cinfo);
    *pixels = static_cast<Pixel*>(std::malloc(static_cast<std::size_t>(w * h) * sizeof(Pixel)));
    if (*pixels == nullptr) {
        std::snprintf(err->message, sizeof err->message, "out of memory");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(*pixels + cinfo->output_scanline * w);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw PictureError("JPEG: file is empty");
    ErrorManager err;
    jpeg_decompress_struct cinfo;
    Pixel* pixels = nullptr;
    int width = 0, height = 0;
    if (!DecodeInto(bytes.data(), static_cast<unsigned long>(bytes.size()), &err, &cinfo, &pixels,
                    &width, &height))
        throw PictureError(std::string("JPEG: ") + err.message);
    DecodedPicture out;
    out.format = PictureFormat::kJpeg;
    out.top_down = true;
    out.pixels = Surface(width, height);
    auto span = out.pixels.Pixels();
    for (std::size_t i = 0; i < span.size(); ++i) span[i] = pixels[i] & kColorMask;
    std::free(pixels);
    return out;
}

}  // namespace gfx
