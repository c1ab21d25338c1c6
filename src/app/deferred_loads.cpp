// Loading what the first frame does not need, after it.
#include "app/deferred_loads.h"

#include <cstdio>

#include "gfx/catalogue.h"
#include "platform/start_up_timeline.h"

namespace kw {

DeferredLoads::DeferredLoads(std::vector<PendingPicture> pictures, gfx::ImageList* images)
    : pictures_(std::move(pictures)), images_(images) {}

void DeferredLoads::LoadNext() {
    if (Done()) return;
    if (nextPicture_ < pictures_.size()) {
        // A missing picture leaves its control empty and is named, as at start-up.
        if (const auto m = LoadPendingPicture(pictures_[nextPicture_++], LoadEmbeddedPicture))
            std::fprintf(stderr, "kerbwhack: picture %s of %s not loaded: %s\n", m->file.c_str(),
                         m->control.c_str(), m->reason.c_str());
    } else if (images_) {
        try {
            gfx::AddImageListItem(*images_, nextImage_++);
        } catch (const gfx::PictureError& e) {
            // The item stays missing; drawing it reports it as the game reports a missing image.
            std::fprintf(stderr, "kerbwhack: %s\n", e.what());
        }
        if (nextImage_ >= gfx::ImageListCatalogue().size()) images_ = nullptr;
    }
    if (Done()) platform::StartUpStep("deferred pictures loaded");
}

void DeferredLoads::LoadAll() {
    while (!Done()) LoadNext();
}

bool DeferredLoads::PendingShowing() const {
    for (std::size_t i = nextPicture_; i < pictures_.size(); ++i)
        if (pictures_[i].control->Showing()) return true;
    return false;
}

}  // namespace kw
