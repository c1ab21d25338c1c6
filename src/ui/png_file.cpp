// PNG writing and reading through libpng's simplified interface.
#include "ui/png_file.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ui {

// Each pixel's bytes 16..23, 8..15 and 0..7 become one red, green and blue byte, in row order, so
// any top byte is dropped; libpng then writes the packed rows.
void WritePng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.Empty()) throw std::runtime_error("Cannot write an empty picture to " + path);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(bitmap.width) * bitmap.height * 3);
    std::size_t i = 0;
    for (std::uint32_t p : bitmap.pixels) {
        rgb[i++] = static_cast<std::uint8_t>(p >> 16);
        rgb[i++] = static_cast<std::uint8_t>(p >> 8);
        rgb[i++] = static_cast<std::uint8_t>(p);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are packed, width times three bytes, as the buffer
    // above is filled.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        // The message is copied out before png_image_free, so the exception still carries libpng's
        // reason.
        std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("Cannot write " + path + ": " + why);
    }
}

Bitmap ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("Cannot read " + path + ": " + image.message);
    // Set after the header is read, so libpng converts whatever the file holds into 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("Cannot read " + path + ": " + why);
    }
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    // Three bytes pack back into one pixel with a zero top byte: 0x12, 0x34, 0x56 gives 0x123456.
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) |
                           (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    return bitmap;
}

}  // namespace ui
