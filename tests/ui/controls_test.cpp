// Control properties that carry rules: scroll positions, track bar positions, label geometry.
#include <gtest/gtest.h>

#include <vector>

#include "ui/control.h"

namespace {

// Worked numbers: the widest horizontal position is range minus view, 3050 - 699 = 2351. The
// vertical one is 900 - 600 = 300. So 250 fits both bars, 2351 is clamped to 300 vertically, 99999
// gives 2351 and 300, and -5 gives 0.
TEST(ScrollBox, PositionsAreClampedToTheirRange) {
    ui::ScrollBox box;
    box.SetBounds(0, 0, 700, 601);
    box.horz.range = 3050;
    box.vert.range = 900;
    // Both bars show, each 1 pixel thick: the view inside is 699 x 600.
    ASSERT_EQ(box.ClientWidth(), 699);
    ASSERT_EQ(box.ClientHeight(), 600);
    struct Case {
        int set, horz, vert;
    } cases[] = {{-5, 0, 0},      {0, 0, 0},         {250, 250, 250},
                 {300, 300, 300}, {2351, 2351, 300}, {99999, 2351, 300}};
    for (const auto& c : cases) {
        box.SetHorzPosition(c.set);
        box.SetVertPosition(c.set);
        EXPECT_EQ(box.HorzPosition(), c.horz) << c.set;
        EXPECT_EQ(box.VertPosition(), c.vert) << c.set;
        // ChildOffset fills dx and dy through its reference parameters; children are drawn shifted
        // by minus the scroll positions.
        int dx, dy;
        box.ChildOffset(dx, dy);
        EXPECT_EQ(dx, -c.horz);
        EXPECT_EQ(dy, -c.vert);
    }
}

// A range of 150 fits the 200-pixel view, so there is no bar and the widest position is 0, which
// clamps 40 to 0. With the bar hidden, the range of 500 no longer fits, so 40 is kept even though
// nothing is drawn.
TEST(ScrollBox, NoBarAndNoScrollingWhenTheRangeFits) {
    ui::ScrollBox box;
    box.SetBounds(0, 0, 200, 100);
    box.horz.range = 150;
    box.vert.range = 0;
    EXPECT_FALSE(box.HorzShown());
    EXPECT_FALSE(box.VertShown());
    EXPECT_EQ(box.ClientWidth(), 200);
    box.SetHorzPosition(40);
    EXPECT_EQ(box.HorzPosition(), 0);
    box.horz.visible = false;
    box.horz.range = 500;
    EXPECT_FALSE(box.HorzShown()) << "a hidden bar takes no room";
    box.SetHorzPosition(40);
    EXPECT_EQ(box.HorzPosition(), 40) << "scrolling still works without the bar";
}

// The cases run in order on one bar, so the count adds up. Setting 1 counts one change, and 1
// again adds none. Setting 7 is clamped to 3 and counts, while 3 again does not. Setting -2 is
// clamped to 0 and counts. onChange therefore fires on the clamped value, and only when it
// differs.
TEST(TrackBar, PositionClampedAndChangeReportedOnlyOnChange) {
    ui::TrackBar bar;
    bar.SetBounds(0, 0, 92, 23);
    bar.maximum = 3;
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    struct Case {
        int set, expected, changes;
    } cases[] = {{1, 1, 1}, {1, 1, 1}, {7, 3, 2}, {3, 3, 2}, {-2, 0, 3}};
    for (const auto& c : cases) {
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.expected) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
}

// PositionAt undoes ThumbCentre, even with a point 3 pixels past a centre. Points beyond either
// end of the channel clamp to 0 and to maximum.
TEST(TrackBar, ChannelPlacesMapBackToTheirPositions) {
    ui::TrackBar bar;
    bar.SetBounds(0, 0, 92, 23);
    bar.maximum = 3;
    for (int p = 0; p <= 3; ++p) {
        EXPECT_EQ(bar.PositionAt(bar.ThumbCentre(p)), p);
        EXPECT_EQ(bar.PositionAt(bar.ThumbCentre(p) + 3), p);
    }
    EXPECT_LT(bar.ThumbCentre(0), bar.ThumbCentre(1));
    EXPECT_EQ(bar.PositionAt(-50), 0);
    EXPECT_EQ(bar.PositionAt(500), 3);
}

TEST(Label, AutoSizeFollowsTheCaptionAndBottomAlignmentFillsTheParentsWidth) {
    ui::Panel box;
    box.SetBounds(8, 2, 89, 55);
    auto& label = box.Make<ui::Label>("gamesp");
    label.font.name = "Arial";
    label.caption = "normal";
    label.SetBounds(5, 5, 1, 1);
    // The size changes only when UpdateLayout runs after the caption changes; auto-size keeps the
    // left edge at 5.
    label.UpdateLayout();
    EXPECT_GT(label.Width(), 20);
    EXPECT_GE(label.Height(), 11);
    EXPECT_EQ(label.Left(), 5);
    int shortWidth = label.Width();
    label.caption = "very fast indeed";
    label.UpdateLayout();
    EXPECT_GT(label.Width(), shortWidth);
    label.caption = "";
    label.UpdateLayout();
    EXPECT_EQ(label.Width(), 0);
    EXPECT_GE(label.Height(), 11) << "an empty caption keeps one line's height";

    label.caption = "normal";
    // alignBottom works in the parent's own coordinates. The label spans the parent's 89-pixel
    // width from x 0, and its bottom edge sits at the parent's height of 55.
    label.alignBottom = true;
    label.UpdateLayout();
    EXPECT_EQ(label.Left(), 0);
    EXPECT_EQ(label.Width(), 89);
    EXPECT_EQ(label.Top() + label.Height(), 55);

    ui::Label right;
    right.alignment = ui::Align::Right;
    right.caption = "x";
    right.SetBounds(100, 0, 50, 10);
    right.UpdateLayout();
    // The right edge is 100 + 50 = 150 before layout, and it stays there while the width shrinks
    // to fit "x".
    EXPECT_EQ(right.Left() + right.Width(), 150) << "a right-aligned label keeps its right edge";
}

// ScreenRect adds each parent's offset: x is 0 + 696 + 8 + 0 = 704 and y is 0 + 0 + 2 + 19 = 21.
// Visible reads the control's own flag, while Showing also needs every ancestor to be visible.
// Usable is false once any ancestor is disabled. Find searches below the root by name, and an
// empty name matches nothing.
TEST(Control, TreeLookupVisibilityAndScreenPosition) {
    ui::Panel root;
    root.SetBounds(0, 0, 800, 600);
    auto& hud = root.Make<ui::Panel>("Panel2");
    hud.SetBounds(696, 0, 105, 600);
    auto& speed = hud.Make<ui::Panel>("Panel8");
    speed.SetBounds(8, 2, 89, 55);
    auto& bar = speed.Make<ui::TrackBar>("TrackBar1");
    bar.SetBounds(0, 19, 92, 23);
    EXPECT_EQ(root.Find("TrackBar1"), &bar);
    EXPECT_EQ(root.Find("nothing"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    ui::Rect r = bar.ScreenRect();
    EXPECT_EQ(r.x, 704);
    EXPECT_EQ(r.y, 21);
    EXPECT_TRUE(bar.Showing());
    hud.SetVisible(false);
    EXPECT_TRUE(bar.Visible());
    EXPECT_FALSE(bar.Showing());
    speed.enabled = false;
    EXPECT_FALSE(bar.Usable());
}

}  // namespace
