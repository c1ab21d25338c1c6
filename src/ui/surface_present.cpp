// The plan for bringing a changed picture to a window surface that keeps what it showed.
#include "ui/surface_present.h"

#include "ui/picture_fit.h"

namespace ui {

SurfacePlan SurfacePresent::Plan(int windowW, int windowH, int pictureW, int pictureH,
                                 const std::vector<Rect>& changed, bool fresh) {
    SurfacePlan plan;
    const PictureFit fit = FitPicture(windowW, windowH, pictureW, pictureH);
    const Rect& a = fit.area;
    const Rect picture{0, 0, pictureW, pictureH};
    // linear is set before the empty check, so even an empty plan tells the caller which kind of
    // scale the fit chose.
    plan.linear = !fit.wholeScale;
    // When the fit leaves no area, shownW_ stays as it was, so the next call with room redraws the
    // whole window.
    if (a.Empty()) return plan;
    if (plan.linear) scaler_.Place(pictureW, pictureH, a);
    // shownW_ starts at -1, so the first plan always takes this whole-window path.
    if (fresh || windowW != shownW_ || windowH != shownH_) {
        shownW_ = windowW, shownH_ = windowH;
        // With the picture at {80,100,640,400} in an 800x600 window, the bars are 800x100 above
        // and below and 80x400 on each side; empty bars are skipped.
        const Rect bars[] = {{0, 0, windowW, a.y},
                             {0, a.y + a.h, windowW, windowH - a.y - a.h},  // above, below
                             {0, a.y, a.x, a.h},
                             {a.x + a.w, a.y, windowW - a.x - a.w, a.h}};  // left, right
        for (const Rect& bar : bars)
            if (!bar.Empty()) plan.bars.push_back(bar);
        plan.copies.push_back({picture, a});
        plan.updates.push_back({0, 0, windowW, windowH});
        return plan;
    }
    if (!fit.wholeScale) {
        for (const Rect& area : changed) {
            const Rect r = Intersect(area, picture);
            // Reach gives the window area the smoothed copy of r touches; an area wholly outside
            // the picture yields an empty one and is skipped.
            const Rect to = scaler_.Reach(r);
            if (to.Empty()) continue;
            plan.copies.push_back({r, to});
            plan.updates.push_back(to);
        }
        return plan;
    }
    // At a whole scale a.w is pictureW times k; with k = 2, a changed {10,5,4,3} goes to {a.x+20,
    // a.y+10, 8, 6}.
    const int k = a.w / pictureW;
    for (const Rect& area : changed) {
        const Rect r = Intersect(area, picture);
        if (r.Empty()) continue;
        const Rect to{a.x + r.x * k, a.y + r.y * k, r.w * k, r.h * k};
        plan.copies.push_back({r, to});
        plan.updates.push_back(to);
    }
    return plan;
}

}  // namespace ui
