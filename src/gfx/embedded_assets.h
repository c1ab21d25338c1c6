// The picture files built into the program (generated from assets/ by the build).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gfx {

struct EmbeddedFile {
    const char* name;  // file name as under assets/, e.g. "pozadi.bmp"
    const unsigned char* begin;
    const unsigned char* end;
    std::span<const std::uint8_t> bytes() const { return {begin, end}; }
};

// Every embedded file, sorted by name.
std::span<const EmbeddedFile> EmbeddedFiles();

// The file with this name (exact case), or nullptr.
inline const EmbeddedFile* FindEmbeddedFile(std::string_view name) {
    for (const auto& f : EmbeddedFiles())
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace gfx
