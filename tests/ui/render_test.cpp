// Painting the control tree: colours, bevels, key-colour transparency, covering, clipping,
// scroll offsets, text and the tooltip.
#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "ui/canvas.h"

namespace {

// Reads a pixel without bounds checks; callers keep to the 800 by 600 window or the bitmap they
// built.
std::uint32_t At(const ui::Bitmap& b, int x, int y) {
    return b.Row(y)[x];
}

// Counts pixels darker than mid grey (anti-aliased dark text) within a rectangle.
int CountDark(const ui::Bitmap& b, ui::Rect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            std::uint32_t p = At(b, x, y);
            // The three channels summed below 3 * 0x60 means an average under 0x60; 0x505050 sums
            // to 240 and counts, 0x808080 sums to 384 and does not.
            n += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x60;
        }
    return n;
}

// Counts pixels of a colour within a rectangle.
int Count(const ui::Bitmap& b, ui::Rect r, std::uint32_t color) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += At(b, x, y) == color;
    return n;
}

TEST(Render, PanelsPicturesAndCovering) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& panel = app.Root().Make<ui::Panel>("panel");
    // Child bounds are relative to this panel, so a child at (10, 10) paints at window (20, 20).
    panel.SetBounds(10, 10, 100, 50);
    panel.color = 0x0000FF;
    panel.bevel = ui::Bevel::Raised;
    auto sprite = std::make_shared<ui::Bitmap>(4, 4, 0x00FF00);
    sprite->Row(0)[0] = 0xFF00FF;  // key colour in one corner
    auto& keyed = panel.Make<ui::Picture>("keyed");
    // Only the sprite's corner pixel is keyed, so window (20, 20) shows the panel's colour and
    // (21, 20) the sprite.
    keyed.SetBounds(10, 10, 4, 4);
    keyed.picture = sprite;
    keyed.transparent = true;
    keyed.transparentColor = 0xFF00FF;
    auto& centred = panel.Make<ui::Picture>("centred");
    // The 4 by 4 sprite centred in a 20 by 20 box sits at offset (20 - 4) / 2 = 8, so its corner
    // lands at window (68, 28). Without a key colour that corner is drawn, leaving 15 of 16 pixels
    // in the sprite's colour.
    centred.SetBounds(50, 10, 20, 20);
    centred.picture = sprite;
    centred.center = true;
    auto& stretched = panel.Make<ui::Picture>("stretched");
    // Stretching 4 by 4 to 8 by 8 doubles each pixel both ways, so the one corner pixel covers 2
    // by 2 = 4 pixels.
    stretched.SetBounds(80, 10, 8, 8);
    stretched.picture = sprite;
    stretched.stretch = true;
    // A child reaching past its parent is clipped at the parent's edge.
    auto& wide = panel.Make<ui::Panel>("wide");
    // At window (100, 50) this panel reaches past its parent, which ends at x 110 and y 60, so
    // (105, 55) is painted and (115, 55) is not.
    wide.SetBounds(90, 40, 100, 100);
    wide.bevel = ui::Bevel::None;
    wide.color = 0x123456;

    const ui::Bitmap& b = app.RenderWindow();
    EXPECT_EQ(At(b, 0, 0), ui::kGameBackground);
    EXPECT_EQ(At(b, 10, 10), 0xFFFFFFu) << "raised bevel: light top-left";
    EXPECT_EQ(At(b, 60, 59), 0xA0A0A0u) << "raised bevel: shadow bottom-right";
    EXPECT_EQ(At(b, 30, 30), 0x0000FFu);
    EXPECT_EQ(At(b, 20, 20), 0x0000FFu) << "key colour not drawn";
    EXPECT_EQ(At(b, 21, 20), 0x00FF00u);
    EXPECT_EQ(Count(b, {60, 20, 20, 20}, 0x00FF00), 16 - 1) << "centred picture, corner keyed? no";
    EXPECT_EQ(At(b, 60 + 8, 20 + 8), 0xFF00FFu) << "centred: the picture's corner at (8, 8)";
    EXPECT_EQ(Count(b, {90, 20, 8, 8}, 0x00FF00) + Count(b, {90, 20, 8, 8}, 0xFF00FF), 64)
        << "stretched to 8 x 8";
    EXPECT_EQ(Count(b, {90, 20, 8, 8}, 0xFF00FF), 4) << "the corner pixel doubled both ways";
    EXPECT_EQ(At(b, 105, 55), 0x123456u);
    EXPECT_EQ(At(b, 115, 55), ui::kGameBackground) << "clipped at the parent's edge";

    // A later opaque sibling covers: the earlier one does not show through.
    auto& top = app.Root().Make<ui::Panel>("top");
    top.SetBounds(0, 0, 800, 600);
    top.bevel = ui::Bevel::None;
    top.color = 0x101010;
    const ui::Bitmap& covered = app.RenderWindow();
    EXPECT_EQ(Count(covered, {0, 0, 800, 600}, 0x101010), 800 * 600);
    top.SetVisible(false);
    EXPECT_EQ(At(app.RenderWindow(), 30, 30), 0x0000FFu);
}

TEST(Render, ScrollBoxShowsItsChildrenAtTheScrollOffset) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& box = app.Root().Make<ui::ScrollBox>("ScrollBox1");
    // The child sits at (-1, -1) and the box scrolls 200 down, so surface row 500 shows at window
    // row 500 - 1 - 200 = 299.
    box.SetBounds(0, 0, 700, 601);
    box.horz.range = 3050;
    box.vert.range = 900;
    box.color = 0;
    auto surface = std::make_shared<ui::Bitmap>(700, 900, 0x202020);
    for (int x = 0; x < 700; ++x) surface->Row(500)[x] = 0xFFFFFF;  // a white line at y 500
    auto& draw = box.Make<ui::Picture>("DXDraw1");
    draw.SetBounds(-1, -1, 700, 900);
    draw.picture = surface;
    box.SetVertPosition(200);
    const ui::Bitmap& b = app.RenderWindow();
    EXPECT_EQ(At(b, 100, 500 - 1 - 200), 0xFFFFFFu);
    EXPECT_EQ(At(b, 100, 500 - 200), 0x202020u);
    EXPECT_EQ(At(b, 100, 599), 0x202020u) << "the bottom row inside the bars";
}

TEST(Render, LabelsEditsAndButtonsDrawText) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& label = app.Root().Make<ui::Label>("score");
    label.SetBounds(10, 10, 0, 0);
    label.caption = "12345";
    label.font.height = 20;
    label.font.color = ui::kWhite;
    label.transparent = true;
    auto& edit = app.Root().Make<ui::Edit>("Edit1");
    edit.SetBounds(10, 50, 113, 21);
    edit.text = "Ann";
    auto& button = app.Root().Make<ui::Button>("save");
    button.SetBounds(10, 100, 105, 33);
    button.caption = "SAVE HI-SCORE";
    button.color = ui::kButtonFace;
    const ui::Bitmap& b = app.RenderWindow();
    EXPECT_GT(label.Width(), 20) << "auto-sized";
    EXPECT_GT(Count(b, {10, 10, label.Width(), label.Height()}, ui::kWhite), 20);
    // The rectangles sit 2 pixels inside the edit's and the button's bounds, so borders do not
    // count as text.
    EXPECT_GT(CountDark(b, {12, 52, 109, 17}), 5) << "edit text";
    EXPECT_GT(CountDark(b, {12, 102, 101, 29}), 10) << "button caption";
    // The caret shows only in the focused edit.
    int before = CountDark(b, {12, 52, 109, 17});
    app.SetFocusControl(&edit);
    EXPECT_GT(CountDark(app.RenderWindow(), {12, 52, 109, 17}), before);
}

TEST(Render, TooltipAppearsAfterThePointerRests) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& icon = app.Root().Make<ui::Picture>("Image14");
    icon.SetBounds(100, 100, 36, 36);
    icon.hint = "Time / seconds";
    // The pointer moves at the clock's start; the tooltip needs it to rest 600 ms, so none shows
    // before RunUntil.
    app.InjectMouseMove(110, 110);
    const std::uint32_t tip = 0xFFFFE1;
    EXPECT_EQ(Count(app.RenderWindow(), {0, 0, 800, 600}, tip), 0);
    app.RunUntil(600);
    // The tip is looked for just below the pointer's point of rest.
    EXPECT_GT(Count(app.RenderWindow(), {100, 120, 200, 40}, tip), 100);
}

TEST(Render, CanvasClipsEveryOperation) {
    ui::Bitmap target(20, 20, 0);
    ui::Canvas c(target);
    // Restricts drawing to the 10 by 10 square at (5, 5); each operation below reaches far past
    // it.
    c.Enter(5, 5, 10, 10);
    c.FillRect({-100, -100, 1000, 1000}, 0xAA);
    ui::Bitmap big(50, 50, 0xBB);
    c.DrawBitmap(big, -20, -20);
    c.DrawBitmapStretched(big, {-3, -3, 40, 40});
    c.DrawText("clipped text", -5, 0, ui::Font{});
    int inside = 0, outside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool in = x >= 5 && y >= 5 && x < 15 && y < 15;
            (in ? inside : outside) += target.Row(y)[x] != 0;
        }
    // The fill alone covers all 100 inside pixels with a nonzero colour, so the outside count is
    // what shows the other operations stayed clipped.
    EXPECT_EQ(inside, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace
