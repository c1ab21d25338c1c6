// JPEG decoding for the intro's frames. libjpeg's fatal errors must not end the program, so
// its error_exit jumps back here; the frame is then refused with the library's message.
#include "audio/jpeg_frame.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace audio {
namespace {

struct ErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// C names are global, hence the prefix: the picture decoder in gfx has its own pair.
extern "C" void FrameJumpOnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings about corrupt data are not printed; a damaged frame shows what could be decoded.
extern "C" void FrameIgnoreMessage(j_common_ptr) {}

// Sizes the frame's buffer; its own frame holds what could throw, so a longjmp never skips
// a destructor. Null when the memory is not there.
std::uint32_t* Resize(JpegFrame* frame, int width, int height) noexcept {
    try {
        frame->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        frame->width = width;
        frame->height = height;
        return frame->pixels.data();
    } catch (...) {
        return nullptr;
    }
}

// Only plain C data lives in this frame, so longjmp out of libjpeg skips no destructor.
bool DecodeInto(const std::uint8_t* data, unsigned long size, int maxSide, ErrorManager* err,
                jpeg_decompress_struct* cinfo, JpegFrame* frame) {
    cinfo->err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = FrameJumpOnError;
    err->mgr.output_message = FrameIgnoreMessage;
    err->message[0] = '\0';
    if (setjmp(err->jump) != 0) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    // Motion-JPEG frames are baseline; a progressive picture could take many scans to decode.
    if (cinfo->progressive_mode) {
        std::snprintf(err->message, sizeof err->message, "progressive frames are not played");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    const JDIMENSION w = cinfo->image_width, h = cinfo->image_height;
    if (w == 0 || h == 0 || w > JDIMENSION(maxSide) || h > JDIMENSION(maxSide)) {
        std::snprintf(err->message, sizeof err->message, "picture is too large or empty");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    cinfo->out_color_space = JCS_EXT_BGRX;  // one little-endian 0xXXRRGGBB word per pixel
    jpeg_start_decompress(cinfo);
    std::uint32_t* pixels = Resize(frame, int(w), int(h));
    if (pixels == nullptr) {
        std::snprintf(err->message, sizeof err->message, "out of memory");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(cinfo->output_scanline) * w);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

}  // namespace

bool DecodeJpegFrame(std::span<const std::uint8_t> bytes, int maxSide, JpegFrame& frame,
                     std::string& error) {
    frame.width = frame.height = 0;
    if (bytes.empty()) {
        frame.pixels.clear();
        error = "JPEG: frame is empty";
        return false;
    }
    ErrorManager err;
    jpeg_decompress_struct cinfo{};
    if (!DecodeInto(bytes.data(), static_cast<unsigned long>(bytes.size()), maxSide, &err, &cinfo,
                    &frame)) {
        frame.width = frame.height = 0;
        frame.pixels.clear();
        error = std::string("JPEG: ") + err.message;
        return false;
    }
    // The padding byte of each pixel is 0, as in the rest of the game's pictures.
    for (std::uint32_t& p : frame.pixels) p &= 0x00FFFFFFu;
    return true;
}

}  // namespace audio
