// Paints the window's picture: the control tree, then the tooltip.
#include "ui/painter.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ui/canvas.h"
#include "ui/paint_key.h"

namespace ui {
namespace {

constexpr std::uint32_t kHintBackground = 0xFFFFE1;
// Past this many changed areas one box around them all is painted: fewer walks of the tree.
constexpr std::size_t kMostAreas = 8;

// Whether child i is wholly covered by a later visible, opaque sibling.
bool Covered(const std::vector<std::unique_ptr<Control>>& children, std::size_t i) {
    const Control& c = *children[i];
    for (std::size_t j = children.size(); j-- > i + 1;) {
        const Control& o = *children[j];
        if (!o.Visible() || !o.Opaque()) continue;
        if (o.Left() <= c.Left() && o.Top() <= c.Top() &&
            o.Left() + o.Width() >= c.Left() + c.Width() &&
            o.Top() + o.Height() >= c.Top() + c.Height())
            return true;
    }
    return false;
}

// The part of `clip` (canvas coordinates) that one opaque child of `c` paints over whatever `c`
// itself paints there: the largest such part among the children (empty for none).
Rect CoveredByAChild(const Control& c, int childX, int childY, const Rect& inner) {
    Rect best;
    for (const auto& child : c.Children()) {
        if (!child->Visible() || !child->Opaque()) continue;
        const Rect on = Intersect(inner, {childX + child->Left(), childY + child->Top(),
                                          child->Width(), child->Height()});
        if (static_cast<long long>(on.w) * on.h > static_cast<long long>(best.w) * best.h)
            best = on;
    }
    return best;
}

void PaintTree(Control& c, Canvas& canvas) {
    if (!c.Visible()) return;
    const int ox = canvas.OriginX(), oy = canvas.OriginY();
    const Rect clip = canvas.Clip();
    canvas.Enter(c.Left(), c.Top(), c.Width(), c.Height());
    if (!canvas.Clip().Empty()) {
        const int cx = canvas.OriginX(), cy = canvas.OriginY();
        const Rect own = canvas.Clip();
        const Rect client = c.ClientRect();
        const Rect inner = Intersect(own, {cx + client.x, cy + client.y, client.w, client.h});
        int dx = 0, dy = 0;
        c.ChildOffset(dx, dy);
        // What an opaque child paints over is not painted beneath it: the control paints only
        // the bands around it (a play view redrawn every frame costs no fills of the panels
        // under it).
        const Rect covered = CoveredByAChild(c, cx + dx, cy + dy, inner);
        if (covered.Empty()) {
            c.Paint(canvas);
        } else {
            const Rect bands[] = {
                {own.x, own.y, own.w, covered.y - own.y},
                {own.x, covered.y + covered.h, own.w, own.y + own.h - covered.y - covered.h},
                {own.x, covered.y, covered.x - own.x, covered.h},
                {covered.x + covered.w, covered.y, own.x + own.w - covered.x - covered.w,
                 covered.h}};
            for (const Rect& band : bands) {
                if (band.w <= 0 || band.h <= 0) continue;
                canvas.SetState(cx, cy, band);
                c.Paint(canvas);
            }
        }
        canvas.SetState(cx, cy, own);
        if (!c.Children().empty()) {
            const auto& children = c.Children();
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (Covered(children, i)) continue;
                canvas.SetState(cx + dx, cy + dy, inner);
                PaintTree(*children[i], canvas);
            }
        }
    }
    canvas.SetState(ox, oy, clip);
}

// Where the tooltip lies: below the pointer, kept inside the picture.
Rect TooltipBox(int width, int height, const HintView& hint) {
    if (hint.text.empty()) return {};
    int tw = 0, th = 0;
    Canvas::MeasureText(hint.text, Font{}, tw, th);
    Rect box{hint.pointerX, hint.pointerY + 20, tw + 6, th + 4};
    box.x = std::clamp(box.x, 0, std::max(0, width - box.w));
    if (box.y + box.h > height) box.y = hint.pointerY - box.h - 2;
    return box;
}

void PaintTooltip(const PixelView& frame, const HintView& hint, const Rect& box) {
    Font font;
    Canvas top(frame);
    top.FillRect(box, kHintBackground);
    top.FillRect({box.x, box.y, box.w, 1}, kBlack);
    top.FillRect({box.x, box.y + box.h - 1, box.w, 1}, kBlack);
    top.FillRect({box.x, box.y, 1, box.h}, kBlack);
    top.FillRect({box.x + box.w - 1, box.y, 1, box.h}, kBlack);
    top.DrawText(hint.text, box.x + 3, box.y + 2, font);
}

}  // namespace

Painter::Painter(int width, int height) : frame_(width, height, kGameBackground) {}

const Bitmap& Painter::Paint(Control& root, const HintView& hint) {
    const bool whole = lentPainted_.has_value();
    lentPainted_.reset();
    PaintTo(frame_, whole, root, hint);
    return frame_;
}

bool Painter::PaintInto(Control& root, const HintView& hint, const PixelView& frame,
                        std::uint64_t generation) {
    if (frame.width != frame_.width || frame.height != frame_.height || !frame.pixels) return false;
    const bool whole = lentPainted_ != generation;
    lentPainted_ = generation;
    PaintTo(frame, whole, root, hint);
    return true;
}

// The tree is painted again only inside the areas that changed, clipped to each; the tooltip,
// small and on top of all, whenever it shows.
void Painter::PaintTo(const PixelView& target, bool whole, Control& root, const HintView& hint) {
    const Rect picture{0, 0, frame_.width, frame_.height};
    std::vector<Rect> areas = damage_.Update(root, frame_.width, frame_.height);
    const Rect box = TooltipBox(frame_.width, frame_.height, hint);
    if (whole) {
        areas = {picture};  // the target holds another picture, or none
    } else if (hint.text != shownHint_.text || box != shownHintBox_) {
        areas.push_back(shownHintBox_);
        areas.push_back(box);
    }
    areas = BoundAreas(std::move(areas), kMostAreas);
    for (Rect& area : areas) {
        area = Intersect(area, picture);
        Canvas canvas(target);
        canvas.SetState(0, 0, area);
        PaintTree(root, canvas);
    }
    if (!hint.text.empty()) PaintTooltip(target, hint, box);
    shownHint_ = hint;
    shownHintBox_ = box;
    changed_.insert(changed_.end(), areas.begin(), areas.end());
    changed_ = BoundAreas(std::move(changed_), kMostAreas);
}

std::vector<Rect> Painter::TakeChangedAreas() {
    return std::exchange(changed_, {});
}

std::uint64_t Painter::Key(const Control& root, const HintView& hint) {
    PaintKey key;
    key.Add(TreePaintKey(root));
    key.Add(hint.text);
    if (!hint.text.empty()) {
        key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(hint.pointerX)));
        key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(hint.pointerY)));
    }
    return key.Value();
}

}  // namespace ui
