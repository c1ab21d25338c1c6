// Fuzzes the BMP and JPEG decoders: any input is decoded or refused with PictureError, never
// read out of bounds and never ends the program.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const gfx::DecodedPicture d = gfx::DecodePicture(bytes);
        // A decoded picture is never empty and holds colour bits only; reading every pixel
        // also lets the sanitizer see a short buffer.
        if (d.pixels.Empty()) __builtin_trap();
        for (const gfx::Pixel p : d.pixels.Pixels())
            if (p & ~gfx::kColorMask) __builtin_trap();
    } catch (const gfx::PictureError&) {
    }
    // Both decoders also see every input directly, past the format sniffing.
    try {
        gfx::DecodeBmp(bytes);
    } catch (const gfx::PictureError&) {
    }
    try {
        gfx::DecodeJpeg(bytes);
    } catch (const gfx::PictureError&) {
    }
    return 0;
}
