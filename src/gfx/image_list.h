// The named image list (DXImageList1): items found by name through a 256-bucket hash, each
// drawn onto the drawing surface with one of the four drawing operations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/color.h"
#include "gfx/draw_ops.h"
#include "gfx/keyed_row.h"
#include "gfx/surface.h"

namespace gfx {

// Raised by ItemByName; what() is "Image '<name>' not found".
class PictureCollectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PictureItem {
  public:
    PictureItem(std::string name, Surface picture, Color transparent_color,
                bool transparent = true);

    std::string Name;
    // Size of one animation cell; 0 means the whole picture.
    int PatternWidth = 0;
    int PatternHeight = 0;
    bool Transparent = true;
    Color TransparentColor = clBlack;

    const Surface& Picture() const { return picture_; }

    // Makes the item's surface and patterns from the stored picture (again, after a restore).
    void Restore();
    // Drops the surface: drawing does nothing until the next Restore.
    void Finalize();
    bool Initialized() const { return initialized_; }
    int PatternCount() const { return static_cast<int>(patterns_.size()); }
    // What drawing reads: the stored picture itself while initialized (drawing never writes
    // to it, so a copy would only double its memory), else an empty surface.
    const Surface& ItemSurface() const;
    // Drawn with Draw, pattern 0, it replaces every pixel it covers: no key pixel in it.
    bool CoversWhole() const;

    // Colour-keyed copy of the pattern with its top-left corner at (x, y).
    void Draw(Surface& dest, int x, int y, int pattern) const;
    // The pattern stretched into the rectangle, blended with the destination by alpha / 256.
    void DrawBlended(Surface& dest, const Rect& rect, int pattern, int alpha) const;
    // The pattern scaled to width x height and turned by angle (256ths of a turn, clockwise)
    // about the centre point (fractions of the drawn size), which lands on (x, y).
    void DrawRotated(Surface& dest, int x, int y, int width, int height, int pattern,
                     double center_x, double center_y, int angle) const;
    // As DrawRotated, but added to the destination, each channel saturating at 255.
    void DrawRotatedAdditive(Surface& dest, int x, int y, int width, int height, int pattern,
                             double center_x, double center_y, int angle, int alpha) const;

  private:
    bool SourceFor(int pattern, DrawSource& out) const;

    Surface picture_;
    std::vector<Rect> patterns_;
    OpaqueRuns runs_;
    Pixel runs_key_ = 0;  // the key the runs were found for
    bool initialized_ = false;
};

// The bucket of a name: (16 x length + first + second-to-last character of the lower-cased
// name) mod 256; 16 x length for names shorter than 2.
int NameBucket(std::string_view name);

class PictureCollection {
  public:
    static constexpr int kBuckets = 256;

    // Appends an item; it becomes the head of its bucket's chain, so it wins over an earlier
    // item of the same name.
    PictureItem& Add(std::unique_ptr<PictureItem> item);
    PictureItem& Add(std::string name, Surface picture, Color transparent_color);

    int Count() const { return static_cast<int>(items_.size()); }
    PictureItem& operator[](int index) { return *items_.at(index); }
    const PictureItem& operator[](int index) const { return *items_.at(index); }

    // The item with this name, in any letter case; PictureCollectionError when there is none.
    PictureItem& ItemByName(std::string_view name);
    const PictureItem& ItemByName(std::string_view name) const;
    // nullptr instead of the error.
    const PictureItem* Find(std::string_view name) const;

  private:
    std::vector<std::unique_ptr<PictureItem>> items_;
    std::vector<int> next_in_bucket_;  // per item: the next (earlier) item of its bucket, or -1
    std::array<int, kBuckets> bucket_head_ = MakeEmptyHeads();

    static std::array<int, kBuckets> MakeEmptyHeads() {
        std::array<int, kBuckets> heads;
        heads.fill(-1);
        return heads;
    }
};

class ImageList {
  public:
    PictureCollection Items;
};

}  // namespace gfx
