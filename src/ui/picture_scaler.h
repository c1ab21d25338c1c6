// Smooth scaling of the window's picture into a frame buffer at a scale that is not whole
// (fullscreen on most screens). Every pixel of the target is worked out from the picture's place
// as a whole, so a part scaled alone is exactly what scaling all of it gives there: after a
// change, only the part of the target the change reaches is scaled again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/bitmap.h"

namespace ui {

class PictureScaler {
  public:
    // The picture, pictureW x pictureH, is shown filling `area` of the target (bilinear, sampled
    // at the centres of the target's pixels, the picture's edge pixels repeated beyond it).
    void Place(int pictureW, int pictureH, const Rect& area);
    const Rect& Area() const { return area_; }

    // The part of the area whose pixels read any pixel of `changed` (picture coordinates);
    // empty when none do.
    Rect Reach(const Rect& changed) const;

    // Scales the picture into `part` of the target (clipped to the area and the target).
    void Scale(const Bitmap& picture, const Rect& part, const PixelView& target) const;

  private:
    // Along one axis: for each target pixel, the first of the two picture pixels it reads and
    // the weight (0..255) of the second.
    struct Samples {
        std::vector<int> first;
        std::vector<int> second;  // the next pixel, or the same one at the picture's edge
        std::vector<std::uint8_t> weight;
        std::vector<std::uint16_t> lanes;  // each weight four times, one for each byte of a pixel
        int last = 0;                      // the picture's last pixel along the axis
    };
    static Samples Sample(int pictureSize, int targetSize);
    // The target pixels [begin, end) along an axis that read picture pixels in [from, to).
    static void Span(const Samples& s, int from, int to, int& begin, int& end);
    // Picture row `in` smoothed across into `out`, for the target pixels [u0, u0 + n) of a row.
    void SmoothAcross(const std::uint32_t* in, std::size_t u0, std::size_t n,
                      std::uint32_t* out) const;

    Rect area_;
    int pictureW_ = 0, pictureH_ = 0;  // the picture placed; none yet
    Samples across_, down_;
    mutable std::vector<std::uint32_t> rows_[2];  // picture rows smoothed across, while scaling
};

}  // namespace ui
