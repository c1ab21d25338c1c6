// Bilinear stretching of the intro's pictures, sample centres aligned as in a video scaler.
#include "audio/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace audio {
namespace {

// For one axis: the two source samples each destination sample lies between, and the weight
// (0..256) of the second.
struct Taps {
    // Parallel per-axis tables with one entry per destination sample, all indexed by the
    // destination coordinate.
    std::vector<int> first, second, weight;
};

// For from=4 and to=8, sample 3 lies at 7*4*256/16 - 128 = 320, so it mixes sources 1 and 2 with
// weight 64; sample 0 lies at -64, which is clamped to 0.
Taps AxisTaps(int from, int to) {
    Taps t;
    t.first.resize(std::size_t(to));
    t.second.resize(std::size_t(to));
    t.weight.resize(std::size_t(to));
    for (int i = 0; i < to; ++i) {
        // Source position of the destination sample's centre, in 1/256 of a sample.
        const std::int64_t at =
            ((2 * std::int64_t(i) + 1) * from * 256) / (2 * std::int64_t(to)) - 128;
        // Clamping keeps destination samples near the edges on the edge source sample instead of
        // reading outside the picture.
        const std::int64_t clamped = std::clamp<std::int64_t>(at, 0, std::int64_t(from - 1) * 256);
        t.first[std::size_t(i)] = int(clamped >> 8);
        // When first is the last source sample, second repeats it, so the weight there has no
        // effect.
        t.second[std::size_t(i)] = std::min(int(clamped >> 8) + 1, from - 1);
        t.weight[std::size_t(i)] = int(clamped & 255);
    }
    return t;
}

// Red and blue are blended in one multiply because their bytes sit 16 bits apart and each product
// stays below 2^16; the top byte always comes out 0.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int w) {
    const std::uint32_t rb =
        ((a & 0xFF00FFu) * std::uint32_t(256 - w) + (b & 0xFF00FFu) * std::uint32_t(w)) >> 8;
    const std::uint32_t g =
        ((a & 0x00FF00u) * std::uint32_t(256 - w) + (b & 0x00FF00u) * std::uint32_t(w)) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

void ScaleFrame(const JpegFrame& frame, std::span<std::uint32_t> dst, int width, int height) {
    const std::size_t w = std::size_t(width);
    // Equal sizes skip filtering, and the copy fills exactly width*height pixels of dst.
    if (frame.width == width && frame.height == height) {
        std::memcpy(dst.data(), frame.pixels.data(), w * std::size_t(height) * sizeof dst[0]);
        return;
    }
    const Taps cols = AxisTaps(frame.width, width);
    const Taps rows = AxisTaps(frame.height, height);
    const std::size_t stride = std::size_t(frame.width);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* top = frame.pixels.data() + std::size_t(rows.first[y]) * stride;
        const std::uint32_t* bottom = frame.pixels.data() + std::size_t(rows.second[y]) * stride;
        std::uint32_t* out = dst.data() + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t upper =
                Mix(top[cols.first[x]], top[cols.second[x]], cols.weight[x]);
            const std::uint32_t lower =
                Mix(bottom[cols.first[x]], bottom[cols.second[x]], cols.weight[x]);
            // Each row pair is blended horizontally first, and then the two results are blended
            // vertically.
            out[x] = Mix(upper, lower, rows.weight[std::size_t(y)]);
        }
    }
}

}  // namespace audio
