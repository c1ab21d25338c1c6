// Small pictures written as rows of letters, for pixel-exact expectations.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace gfx::testing {

// One colour per letter; '.' is the destination's background, 'K' the lime key.
inline const std::map<char, Pixel>& Legend() {
    static const std::map<char, Pixel> legend = {
        {'.', 0x111111}, {'K', 0x00FF00}, {'a', 0xA00001}, {'b', 0xB00002},
        {'c', 0xC00003}, {'d', 0xD00004}, {'e', 0xE00005}, {'f', 0xF00006},
        {'g', 0x070707}, {'h', 0x080808}, {'W', 0xFFFFFF}, {'0', 0x000000},
    };
    return legend;
}

inline Surface FromRows(const std::vector<std::string>& rows) {
    Surface s(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.At(x, y) = Legend().at(rows[y][x]);
    return s;
}

// Letters for known colours, '?' for any other.
inline std::vector<std::string> ToRows(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            char letter = '?';
            for (const auto& [c, p] : Legend())
                if (p == s.At(x, y)) letter = c;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

inline Surface Filled(int w, int h, Pixel p) {
    Surface s(w, h);
    s.Fill(p);
    return s;
}

}  // namespace gfx::testing
