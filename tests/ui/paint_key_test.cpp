// The window's paint key, which decides whether the real window repaints: whatever changes the
// painted picture must change the key, and a window where nothing changes keeps its key.
#include "ui/paint_key.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/canvas.h"

namespace {

// One control of every kind, all showing, so that each property below is visible on screen.
struct Screen {
    // Members are built in declaration order, so each Make runs after its parent exists. The
    // hidden panel is a child of the root and not of panel, so hiding one leaves the other
    // showing.
    ui::Application app{ui::WindowOptions{.headless = true}};
    ui::Panel& panel = app.Root().Make<ui::Panel>("panel");
    ui::Label& label = panel.Make<ui::Label>("label");
    ui::Picture& picture = panel.Make<ui::Picture>("picture");
    ui::Edit& edit = panel.Make<ui::Edit>("edit");
    ui::Button& button = panel.Make<ui::Button>("button");
    ui::TrackBar& track = panel.Make<ui::TrackBar>("track");
    ui::ListBox& list = panel.Make<ui::ListBox>("list");
    ui::ScrollBox& scroll = panel.Make<ui::ScrollBox>("scroll");
    ui::Panel& inside = scroll.Make<ui::Panel>("inside");
    ui::CustomControl& custom = panel.Make<ui::CustomControl>("custom");
    ui::Panel& hidden = app.Root().Make<ui::Panel>("hidden");
    ui::Label& hiddenLabel = hidden.Make<ui::Label>("hiddenLabel");
    std::uint32_t customColour = 0x123456;

    Screen() {
        panel.SetBounds(0, 0, 800, 600);
        panel.caption = "panel";
        label.SetLeft(10), label.SetTop(10);
        label.caption = "Score";
        picture.SetBounds(100, 10, 8, 8);
        picture.picture = std::make_shared<ui::Bitmap>(8, 8, 0x00FF00);
        edit.SetBounds(10, 40, 120, 21);
        edit.text = "Anna";
        button.SetBounds(10, 70, 75, 25);
        button.caption = "OK";
        track.SetBounds(10, 100, 150, 30);
        list.SetBounds(200, 10, 120, 60);
        list.items = {"Anna", "350"};
        scroll.SetBounds(200, 100, 100, 100);
        scroll.horz.range = 300;
        scroll.vert.range = 300;
        inside.SetBounds(0, 0, 300, 300);
        inside.color = 0x00FFFF;
        inside.Make<ui::Panel>("mark").SetBounds(40, 40, 10, 10);
        custom.SetBounds(400, 10, 50, 50);
        // The lambda reads customColour through this at every painting. The redraw case pairs a
        // colour change with a revision bump, and WhatIsNotPaintedDoesNotCount expects an onPaint
        // reassigned without a new revision to leave the key alone.
        custom.onPaint = [this](ui::Canvas& canvas) {
            ui::Bitmap fill(50, 50, customColour);
            canvas.DrawBitmap(fill, 0, 0);
        };
        hidden.SetBounds(500, 300, 100, 100);
        hidden.SetVisible(false);
        hiddenLabel.caption = "hidden";
    }
    ui::Bitmap Picture() { return app.RenderWindow(); }
};

struct Change {
    const char* name;
    std::function<void(Screen&)> change;
};

// Every kind of change a player could see.
const std::vector<Change>& Changes() {
    // The list is built once, on the first call, and shared by both tests below; each case is
    // applied only to a Screen of its own.
    static const std::vector<Change> cases = {
        {"panel colour", [](Screen& s) { s.panel.color = 0x000080; }},
        {"panel bevel", [](Screen& s) { s.panel.bevel = ui::Bevel::Lowered; }},
        {"label caption", [](Screen& s) { s.label.caption = "Scora"; }},
        {"label font colour", [](Screen& s) { s.label.font.color = 0xFF0000; }},
        {"label bold", [](Screen& s) { s.label.font.bold = true; }},
        {"label moved", [](Screen& s) { s.label.SetLeft(12); }},
        {"label disabled", [](Screen& s) { s.label.enabled = false; }},
        {"label hidden", [](Screen& s) { s.label.SetVisible(false); }},
        {"picture replaced",
         [](Screen& s) { s.picture.picture = std::make_shared<ui::Bitmap>(8, 8, 0x0000FF); }},
        {"picture keyed",
         [](Screen& s) {
             // The key colour equals the bitmap's own fill, so every pixel of the picture turns
             // transparent and what lies beneath it shows through, which is a visible change.
             s.picture.transparent = true;
             s.picture.transparentColor = 0x00FF00;
         }},
        {"edit text", [](Screen& s) { s.edit.text = "Anne"; }},
        {"edit background", [](Screen& s) { s.edit.textBackground = 0xFFFF00; }},
        {"button pressed", [](Screen& s) { s.button.pressed = true; }},
        {"button caption", [](Screen& s) { s.button.caption = "Ok"; }},
        {"track bar position", [](Screen& s) { s.track.SetPosition(7); }},
        {"list box line", [](Screen& s) { s.list.items[1] = "351"; }},
        {"list box line added", [](Screen& s) { s.list.items.push_back("more"); }},
        {"scrolled", [](Screen& s) { s.scroll.SetHorzPosition(30); }},
        {"scroll bar colour", [](Screen& s) { s.scroll.vert.color = 0xFF0000; }},
        {"child in scroll box", [](Screen& s) { s.inside.color = 0xFF00FF; }},
        {"custom control redrawn",
         [](Screen& s) {
             s.customColour = 0x654321;
             ++s.custom.revision;
         }},
        {"hidden panel shown", [](Screen& s) { s.hidden.SetVisible(true); }},
        {"control added",
         [](Screen& s) { s.panel.Make<ui::Panel>("new").SetBounds(600, 400, 9, 9); }},
        {"panel hidden with its children", [](Screen& s) { s.panel.SetVisible(false); }},
    };
    return cases;
}

TEST(PaintKey, EveryVisibleChangeChangesTheKey) {
    // The first expectation checks the case itself: a case that left the picture alone could not
    // show that the key follows the picture.
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.name);
        Screen s;
        const ui::Bitmap before = s.Picture();
        const std::uint64_t key = s.app.WindowPaintKey();
        c.change(s);
        EXPECT_NE(s.Picture().pixels, before.pixels) << "the case must change the picture";
        EXPECT_NE(s.app.WindowPaintKey(), key);
    }
}

// The window paints again only the parts that changed: the result must be the picture a fresh
// painting of the changed window gives, pixel for pixel.
TEST(PaintKey, PaintingOnlyWhatChangedGivesTheWholePainting) {
    // painted is rendered once before the change, so its second render follows an earlier
    // painting. fresh is rendered only after the change, so its single render paints everything,
    // and the two pictures must agree.
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.name);
        Screen painted;
        painted.Picture();
        c.change(painted);
        Screen fresh;
        c.change(fresh);
        EXPECT_EQ(painted.Picture().pixels, fresh.Picture().pixels);
    }
}

TEST(PaintKey, AnUnchangedWindowKeepsItsKeyWhileTimersAndSlotsRun) {
    Screen s;
    int fired = 0;
    s.app.AddTimer("mizi", 15, true, [&] { ++fired; });
    s.app.SetIdleHandler([] { return true; });
    const std::uint64_t key = s.app.WindowPaintKey();
    s.app.RunUntil(2000);
    // More than 100 firings show that the loop ran many times, yet the key taken before the run
    // must still hold.
    EXPECT_GT(fired, 100);
    EXPECT_EQ(s.app.WindowPaintKey(), key);
}

TEST(PaintKey, WhatIsNotPaintedDoesNotCount) {
    Screen s;
    const ui::Bitmap before = s.Picture();
    const std::uint64_t key = s.app.WindowPaintKey();
    // Each change here touches only what is not drawn: a caption inside a hidden panel, a hint
    // that no pointer rests on, the cursor, and an onPaint replaced by itself with no new
    // revision.
    s.hiddenLabel.caption = "still hidden";  // inside a hidden panel
    s.label.hint = "a hint nobody rests on";
    s.label.cursor = ui::Cursor::Hand;
    s.custom.onPaint = s.custom.onPaint;  // same drawing, no new revision
    EXPECT_EQ(s.Picture().pixels, before.pixels);
    EXPECT_EQ(s.app.WindowPaintKey(), key);
}

TEST(PaintKey, TheCaretBlinkAndTheHintChangeTheKeyInTime) {
    Screen s;
    s.app.SetFocusControl(&s.edit);
    const std::uint64_t caretOn = s.app.WindowPaintKey();
    s.app.RunUntil(600);  // past one blink
    const std::uint64_t caretOff = s.app.WindowPaintKey();
    EXPECT_NE(caretOff, caretOn);

    s.picture.hint = "Time / seconds";
    // The point (104, 14) lies inside the picture at (100, 10, 8, 8), so its hint is the one
    // expected, and (105, 15) later also lies inside it.
    s.app.InjectMouseMove(104, 14);
    const std::uint64_t resting = s.app.WindowPaintKey();
    s.app.RunUntil(1200);  // the hint shows after half a second; the caret is back on
    ASSERT_EQ(s.app.ShownHint(), "Time / seconds");
    // Focus is dropped before hinted is taken, so that the last comparison rests on the hint
    // following the pointer rather than on the caret.
    s.app.SetFocusControl(nullptr);
    const std::uint64_t hinted = s.app.WindowPaintKey();
    EXPECT_NE(hinted, resting);
    s.app.InjectMouseMove(105, 15);  // the hint follows the pointer
    s.app.RunUntil(1800);
    ASSERT_EQ(s.app.ShownHint(), "Time / seconds");
    EXPECT_NE(s.app.WindowPaintKey(), hinted);
}

TEST(PaintKey, TheFingerprintSeesOrderAndBoundaries) {
    // Text is counted with its length, so moving a character between fields changes the key.
    ui::PaintKey a, b, c;
    // a and b both join to "abc" but split it differently, so only the lengths counted with each
    // string can tell them apart; c repeats a's sequence and must give the same value.
    a.Add(std::string("ab")), a.Add(std::string("c"));
    b.Add(std::string("a")), b.Add(std::string("bc"));
    c.Add(std::string("ab")), c.Add(std::string("c"));
    EXPECT_NE(a.Value(), b.Value());
    EXPECT_EQ(a.Value(), c.Value());
}

}  // namespace
