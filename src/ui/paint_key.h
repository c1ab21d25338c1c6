// A fingerprint of everything a control tree's painting depends on, so the window repaints only
// when something the player could see has changed.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

class Control;
struct Font;

class PaintKey {
  public:
    void Add(std::uint64_t value) {
        // FNV-1a over the eight bytes, then a final mix in Value().
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(std::string_view text) {
        Add(text.size());
        for (unsigned char ch : text) {
            hash_ ^= ch;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(const Font& font);
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

// The key of a control and its subtree as painting would show it: a hidden control counts only
// as hidden, since nothing of it or its children is painted.
std::uint64_t TreePaintKey(const Control& root);

}  // namespace ui
