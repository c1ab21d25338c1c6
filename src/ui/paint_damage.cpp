// The changed parts of the window's picture, found by walking the control tree as painting does.
#include "ui/paint_damage.h"

#include <algorithm>

#include "ui/paint_key.h"

namespace ui {

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Each area is painted on its own, so one inside another (a label in its changed panel, the
// same area twice) is dropped.
std::vector<Rect> BoundAreas(std::vector<Rect> areas, std::size_t most) {
    std::erase_if(areas, [](const Rect& r) { return r.Empty(); });
    for (std::size_t i = 0; i < areas.size();) {
        bool covered = false;
        for (std::size_t j = 0; j < areas.size() && !covered; ++j)
            covered = j != i && Inside(areas[i], areas[j]) && (areas[i] != areas[j] || j < i);
        if (covered)
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (areas.size() <= most) return areas;
    int x0 = areas[0].x, y0 = areas[0].y, x1 = x0 + areas[0].w, y1 = y0 + areas[0].h;
    for (const Rect& r : areas) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    return {Rect{x0, y0, x1 - x0, y1 - y0}};
}

// A control's painting is clipped to its own area, so a change of its state redoes its area; a
// change of place or order redoes where it was and where it is. The children are placed as the
// painter places them: at the control's origin plus its child offset, clipped to its client area.
void PaintDamage::Walk(const Control& c, int originX, int originY, const Rect& clip,
                       std::size_t order, std::vector<Rect>& damage) {
    if (!c.Visible()) return;
    const int x = originX + c.Left(), y = originY + c.Top();
    const Rect area = Intersect(clip, {x, y, c.Width(), c.Height()});
    PaintKey key;
    c.AddPaintState(key);
    key.Add(order);  // a child added or taken away is found as seen first or no longer seen
    auto [it, added] = seen_.try_emplace(&c);
    Seen& seen = it->second;
    std::vector<Rect>& parts = parts_;
    c.TakeChangedParts(parts);
    if (added) {
        damage.push_back(area);
    } else if (seen.key != key.Value() || seen.area != area) {
        damage.push_back(area);
        if (seen.area != area) damage.push_back(seen.area);
    } else {
        // Only parts of it changed, where it stays: those parts, on the screen.
        for (const Rect& p : parts) damage.push_back(Intersect(area, {x + p.x, y + p.y, p.w, p.h}));
    }
    seen.area = area;
    seen.key = key.Value();
    seen.pass = pass_;
    if (area.Empty() || c.Children().empty()) return;
    const Rect client = c.ClientRect();
    const Rect inner = Intersect(area, {x + client.x, y + client.y, client.w, client.h});
    int dx = 0, dy = 0;
    c.ChildOffset(dx, dy);
    for (std::size_t i = 0; i < c.Children().size(); ++i)
        Walk(*c.Children()[i], x + dx, y + dy, inner, i, damage);
}

std::vector<Rect> PaintDamage::Update(const Control& root, int width, int height) {
    ++pass_;
    std::vector<Rect> damage;
    const Rect picture{0, 0, width, height};
    if (seen_.empty()) damage.push_back(picture);
    Walk(root, 0, 0, picture, 0, damage);
    // What is no longer painted (hidden, or its parent hidden) leaves its area to what is beneath.
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.pass == pass_) {
            ++it;
            continue;
        }
        damage.push_back(it->second.area);
        it = seen_.erase(it);
    }
    return damage;
}

}  // namespace ui
