// The places where two recorded frames can differ.
#include "gfx/frame_damage.h"

#include <algorithm>

#include "gfx/keyed_row.h"

namespace gfx {
namespace {

Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.Empty() ? Rect{} : r;
}

}  // namespace

bool SameCall(const DrawCall& a, const DrawCall& b) {
    return a.kind == b.kind && a.src.pixels == b.src.pixels && a.src.pattern == b.src.pattern &&
           a.src.transparent == b.src.transparent && a.src.key == b.src.key &&
           a.src.runs == b.src.runs && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height && a.rect == b.rect && a.center_x == b.center_x &&
           a.center_y == b.center_y && a.angle == b.angle && a.alpha == b.alpha;
}

bool StartsByCovering(const std::vector<DrawCall>& calls, const Rect& clip) {
    if (calls.empty()) return false;
    const DrawCall& first = calls.front();
    if (first.kind != DrawCall::Kind::kKeyed || first.src.pixels == nullptr) return false;
    const bool keyFree = !first.src.transparent || (first.src.runs && first.src.runs->KeyFree());
    if (!keyFree) return false;
    // The pattern must lie on its picture, or the copy leaves the part beyond it alone.
    const Rect& p = first.src.pattern;
    if (p.left < 0 || p.top < 0 || p.right > first.src.pixels->Width() ||
        p.bottom > first.src.pixels->Height())
        return false;
    const Rect covered = DrawCallBounds(first);
    return covered.left <= clip.left && covered.top <= clip.top && covered.right >= clip.right &&
           covered.bottom >= clip.bottom;
}

std::vector<Rect> FrameDamage(const std::vector<DrawCall>& before, const std::vector<DrawCall>& now,
                              const Rect& clip, std::size_t most) {
    std::vector<Rect> damage;
    auto add = [&](const DrawCall& call) {
        const Rect r = Intersection(DrawCallBounds(call), clip);
        if (!r.Empty()) damage.push_back(r);
    };
    const std::size_t n = std::max(before.size(), now.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < before.size() && i < now.size() && SameCall(before[i], now[i])) continue;
        if (i < before.size()) add(before[i]);
        if (i < now.size()) add(now[i]);
    }
    if (damage.size() <= most) return damage;
    Rect box = damage.front();
    for (const Rect& r : damage)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    return {box};
}

}  // namespace gfx
