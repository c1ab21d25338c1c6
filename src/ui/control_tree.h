// Walks of the whole control tree: layout, hit testing and the edit boxes in tab order.
#pragma once

#include <vector>

#include "ui/control.h"

namespace ui {

// Brings auto-sized and bottom-aligned labels up to date, parents before children.
void LayoutTree(Control& root);
// The topmost visible control at (x, y) in root's own coordinates, or null.
Control* HitTree(Control& root, int x, int y);
// The edit boxes of the tree in tab order (tree order).
std::vector<Edit*> EditsInTabOrder(Control& root);

}  // namespace ui
