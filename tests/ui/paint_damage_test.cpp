// The changed parts of the window's picture: what a change repaints, and only that.
#include "ui/paint_damage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Update's areas are merged by BoundAreas with a limit of one into a single box, and an empty
// result maps to the default Rect, which the cases use for a change that repaints nothing.
ui::Rect Bound(const std::vector<ui::Rect>& areas) {
    const auto one = ui::BoundAreas(areas, 1);
    return one.empty() ? ui::Rect{} : one[0];
}

// Positions nest: the label at (5, 5) in the panel at (10, 10) sits at (15, 15) in the window, and
// mark at (10, 10) in inside, in the scroll box at (200, 100), sits at (210, 110).
struct Tree {
    ui::Panel root;
    ui::Panel& panel = root.Make<ui::Panel>("panel");
    ui::Label& label = panel.Make<ui::Label>("label");
    ui::ScrollBox& scroll = root.Make<ui::ScrollBox>("scroll");
    ui::Panel& inside = scroll.Make<ui::Panel>("inside");
    ui::Panel& mark = inside.Make<ui::Panel>("mark");

    Tree() {
        root.SetBounds(0, 0, 800, 600);
        panel.SetBounds(10, 10, 100, 50);
        label.SetBounds(5, 5, 20, 10);
        scroll.SetBounds(200, 100, 100, 100);
        scroll.horz.range = scroll.vert.range = 1000;
        inside.SetBounds(0, 0, 1000, 1000);
        mark.SetBounds(10, 10, 10, 10);
    }
};

TEST(PaintDamage, ARepaintCoversWhatChangedAndNoMore) {
    // Moving the label from left 5 to 7 repaints both places, window columns 15 to 35 and 17 to
    // 37, whose box is 22 wide. Moving mark to 500 repaints only its old place, since the new one
    // falls outside the 100-wide scroll box.
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        ui::Rect repainted;  // the box around every area to paint again
    } cases[] = {
        {"nothing", [](Tree&) {}, {}},
        {"a label's caption", [](Tree& t) { t.label.caption = "Score"; }, {15, 15, 20, 10}},
        {"a label moved", [](Tree& t) { t.label.SetLeft(7); }, {15, 15, 22, 10}},
        {"a panel hidden, children and all",
         [](Tree& t) { t.panel.SetVisible(false); },
         {10, 10, 100, 50}},
        {"a child of a scroll box, clipped to its client area (less the 1-pixel bars)",
         [](Tree& t) { t.inside.color = 1; },
         {200, 100, 99, 99}},
        {"the view scrolled", [](Tree& t) { t.scroll.SetHorzPosition(5); }, {200, 100, 100, 100}},
        {"a child at the scroll offset", [](Tree& t) { t.mark.color = 1; }, {210, 110, 10, 10}},
        {"a child outside the view", [](Tree& t) { t.mark.SetLeft(500); }, {210, 110, 10, 10}},
        {"a control added on top",
         [](Tree& t) { t.root.Make<ui::Panel>("new").SetBounds(700, 500, 9, 9); },
         {700, 500, 9, 9}},
    };
    // Each case gets a fresh Tree and PaintDamage. The first Update must give the whole window,
    // and a third Update with nothing changed must give nothing, so Update reports each change
    // once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        ui::PaintDamage damage;
        EXPECT_EQ(Bound(damage.Update(t.root, 800, 600)), (ui::Rect{0, 0, 800, 600}))
            << "the first painting is whole";
        c.change(t);
        EXPECT_EQ(Bound(damage.Update(t.root, 800, 600)), c.repainted);
        EXPECT_EQ(Bound(damage.Update(t.root, 800, 600)), ui::Rect{}) << "and then nothing";
    }
}

TEST(PaintDamage, AreasArePaintedOnceAndManyBecomeOneBoxAroundThem) {
    const std::vector<ui::Rect> areas = {{0, 0, 1, 1},   {},          {10, 20, 5, 5}, {3, 4, 1, 1},
                                         {11, 21, 2, 2}, {3, 4, 1, 1}};
    // With a limit of three, the empty area, the repeated {3, 4, 1, 1} and {11, 21, 2, 2} (which
    // lies inside {10, 20, 5, 5}) are dropped, and the three that are left fit and stay as they
    // are. With a limit of two, they become one box spanning x 0 to 15 and y 0 to 25.
    EXPECT_EQ(ui::BoundAreas(areas, 3),
              (std::vector<ui::Rect>{{0, 0, 1, 1}, {10, 20, 5, 5}, {3, 4, 1, 1}}))
        << "the empty one, the one inside another and the second of two alike are dropped";
    EXPECT_EQ(ui::BoundAreas(areas, 2), (std::vector<ui::Rect>{{0, 0, 15, 25}}));
}

}  // namespace
