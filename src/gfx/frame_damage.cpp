// The places where two recorded frames can differ.
#include "gfx/frame_damage.h"

#include <algorithm>

#include "gfx/keyed_row.h"

namespace gfx {
namespace {

// Returns the empty default Rect rather than an inverted rectangle when a and b do not meet, so
// callers can test Empty() and skip it.
Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

// Edges compare inclusively, so a rectangle equal to outer counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The parts of `a` outside `b`, as up to four rectangles that do not overlap: above, below, left
// and right of their intersection.
void AddOutside(const Rect& a, const Rect& b, std::vector<Rect>& out) {
    // An empty a adds nothing, and an a that misses b entirely is added whole.
    if (a.Empty()) return;
    const Rect i = Intersection(a, b);
    if (i.Empty()) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands span a's full width, while the left and right bands span only the
    // intersection's rows, so none overlap. For example, a = {0,0,10,10} and b = {5,5,20,20} give
    // i = {5,5,10,10}, and only the bands {0,0,10,5} and {0,5,5,10} are non-empty.
    const Rect bands[] = {{a.left, a.top, a.right, i.top},
                          {a.left, i.bottom, a.right, a.bottom},
                          {a.left, i.top, i.left, i.bottom},
                          {i.right, i.top, a.right, i.bottom}};
    for (const Rect& band : bands)
        if (!band.Empty()) out.push_back(band);
}

}  // namespace

// The picture and its runs compare by address, not by content, so the same pixels held at another
// address count as a different call.
bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.src.pixels == b.src.pixels && a.src.pattern == b.src.pattern &&
           a.src.transparent == b.src.transparent && a.src.key == b.src.key &&
           a.src.runs == b.src.runs && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height && a.rect == b.rect && a.center_x == b.center_x &&
           a.center_y == b.center_y && a.angle == b.angle && a.alpha == b.alpha;
}

Rect CoveredByFirstCall(const std::vector<DrawCall>& calls) {
    if (calls.empty()) return {};
    const DrawCall& first = calls.front();
    if (first.kind != DrawCall::Kind::kKeyed || first.src.pixels == nullptr) return {};
    // A transparent source counts as key-free only when its runs are present and report KeyFree;
    // without runs it is not known and nothing is covered.
    const bool keyFree = !first.src.transparent || (first.src.runs && first.src.runs->KeyFree());
    if (!keyFree) return {};
    // The pattern must lie on its picture, or the copy leaves the part beyond it alone.
    const Rect& p = first.src.pattern;
    if (p.left < 0 || p.top < 0 || p.right > first.src.pixels->Width() ||
        p.bottom > first.src.pixels->Height())
        return {};
    // The covered area is the first call's bounds as DrawCallBounds gives them.
    const Rect covered = DrawCallBounds(first);
    return covered.Empty() ? Rect{} : covered;
}

std::vector<Rect> FrameDamage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                              const Rect& clip, std::size_t most) {
    std::vector<Rect> damage;
    auto add = [&](const DrawCall& call) {
        const Rect r = Intersection(DrawCallBounds(call), clip);
        if (!r.Empty()) damage.push_back(r);
    };
    // Walks positions up to the longer list's length. A call present in only one list adds its own
    // bounds, since the other frame has nothing there.
    const std::size_t n = std::max(before.size(), now.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < before.size() && i < now.size() && SameCall(before[i], now[i])) continue;
        if (i < before.size()) add(before[i]);
        if (i < now.size()) add(now[i]);
    }
    // With most = 8 and nine rectangles, the result is one box around all nine.
    if (damage.size() <= most) return damage;
    Rect box = damage.front();
    for (const Rect& r : damage)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    return {box};
}

std::optional<std::vector<Rect>> FrameRedraw(const std::vector<DrawCall>& before,
                                             const Rect& clip_before,
                                             const std::vector<DrawCall>& now, const Rect& clip_now,
                                             std::size_t most) {
    // The empty optional tells the caller to draw the whole new clip.
    if (before.empty() || now.empty() || !SameCall(before.front(), now.front())) return {};
    const Rect covered = CoveredByFirstCall(now);
    if (covered.Empty()) return {};
    std::vector<Rect> uncovered;
    // These are the parts of the new clip outside the covered rectangle. They must all lie inside
    // the old clip, or the surface there was not left by the old frame.
    AddOutside(clip_now, covered, uncovered);
    for (const Rect& r : uncovered)
        if (!Inside(r, clip_before)) return {};
    const Rect coveredNow = Intersection(covered, clip_now);
    // Call differences only decide the redraw where the covered area and both clips overlap.
    std::vector<Rect> redraw =
        FrameDamage(before, now, Intersection(coveredNow, clip_before), most);
    // Parts of the covered area that the old frame did not draw are redrawn whole.
    AddOutside(coveredNow, clip_before, redraw);
    redraw.insert(redraw.end(), uncovered.begin(), uncovered.end());
    return redraw;
}

}  // namespace gfx
