// Walks of the whole control tree: layout, hit testing and the edit boxes in tab order.
#include "ui/control_tree.h"

namespace ui {
namespace {

void CollectEdits(Control& c, std::vector<Edit*>& edits) {
    if (auto* e = dynamic_cast<Edit*>(&c)) edits.push_back(e);
    for (auto& child : c.Children()) CollectEdits(*child, edits);
}

}  // namespace

void LayoutTree(Control& c) {
    c.UpdateLayout();
    for (auto& child : c.Children()) LayoutTree(*child);
}

Control* HitTree(Control& c, int x, int y) {
    if (!c.Visible() || !c.HitTest(x, y)) return nullptr;
    if (c.ClientRect().Contains(x, y)) {
        int dx = 0, dy = 0;
        c.ChildOffset(dx, dy);
        const auto& children = c.Children();
        // Later siblings cover earlier ones.
        for (std::size_t i = children.size(); i-- > 0;) {
            Control& child = *children[i];
            if (Control* hit = HitTree(child, x - dx - child.Left(), y - dy - child.Top()))
                return hit;
        }
    }
    return &c;
}

std::vector<Edit*> EditsInTabOrder(Control& root) {
    std::vector<Edit*> edits;
    CollectEdits(root, edits);
    return edits;
}

}  // namespace ui
