// What the first frame does not need, loaded after it a piece at a time: the pictures of the
// controls that are not showing at start (help pages, credits, settings, the game's screens)
// and the play view's image list.
#pragma once

#include <cstddef>
#include <vector>

#include "app/window_builder.h"

namespace gfx {
class ImageList;
}

namespace kw {

class DeferredLoads {
  public:
    DeferredLoads() = default;
    // `images`, when given, is still empty and is filled here item by item.
    DeferredLoads(std::vector<PendingPicture> pictures, gfx::ImageList* images);

    bool Done() const { return nextPicture_ >= pictures_.size() && images_ == nullptr; }
    // One piece: one picture, or one item of the image list.
    void LoadNext();
    void LoadAll();
    // Whether a control whose picture has not come yet is showing (it must come before the
    // window is painted).
    bool PendingShowing() const;

  private:
    std::vector<PendingPicture> pictures_;
    std::size_t nextPicture_ = 0;
    gfx::ImageList* images_ = nullptr;  // null once complete
    std::size_t nextImage_ = 0;
};

}  // namespace kw
