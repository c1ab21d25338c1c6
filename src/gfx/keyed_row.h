// Colour-keyed copying and blending of rows of pixels: the inner loops of the plain and the
// blended draws, vectorised, and the opaque runs of a picture found once at load time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/surface.h"

namespace gfx {

// dst[i] = src[i] for every i in [0, n) where src[i] != key; key pixels leave dst unchanged.
void CopyRowKeyed(Pixel* dst, const Pixel* src, int n, Pixel key);

class OpaqueRuns;

// Copies the opaque runs of source row `row` that fall in columns [from, from + n) to dst,
// where dst[0] stands for column `from`.
void CopyRuns(Pixel* dst, const Pixel* src_row, const OpaqueRuns& runs, int row, int from, int n);

// Copies rows [first, first + rows) of `picture` (every column) keyed by the runs' key: dst is
// where column 0 of row `first` goes, dst_pitch pixels from one destination row to the next.
// The unclipped draw: one pass over the runs of all those rows, no per-row clipping.
void CopyWholeRows(Pixel* dst, std::ptrdiff_t dst_pitch, const Surface& picture,
                   const OpaqueRuns& runs, int first, int rows, Pixel key);

// Each channel of dst moves toward src: d + (s - d) * alpha / 256, truncated toward zero;
// 0 < alpha < 255. With `keyed`, source pixels equal to the key leave dst unchanged.
void BlendRow(Pixel* dst, const Pixel* src, int n, int alpha, bool keyed, Pixel key);

// The stretches of non-key pixels of each row of a picture. Keyed copies move these whole and
// skip the transparent stretches between them; rows broken into many small pieces are marked
// to go through the compare-and-select copy instead.
class OpaqueRuns {
  public:
    struct Run {
        int begin;
        int end;  // one past the last pixel
        int row;
    };

    OpaqueRuns() = default;
    OpaqueRuns(const Surface& picture, Pixel key);

    bool Fragmented(int row) const { return fragmented_[row] != 0; }
    const Run* RowBegin(int row) const { return runs_.data() + row_first_[row]; }
    const Run* RowEnd(int row) const { return runs_.data() + row_first_[row + 1]; }
    int Rows() const { return static_cast<int>(fragmented_.size()); }
    // No key pixel anywhere: every row is one run across the whole picture.
    bool KeyFree() const { return key_free_; }
    // The rows marked fragmented, in order.
    const std::vector<int>& FragmentedRows() const { return fragmented_rows_; }

  private:
    std::vector<int> row_first_;  // per row, its first run in runs_; one more at the end
    std::vector<Run> runs_;
    std::vector<std::uint8_t> fragmented_;
    std::vector<int> fragmented_rows_;
    bool key_free_ = false;
};

}  // namespace gfx
