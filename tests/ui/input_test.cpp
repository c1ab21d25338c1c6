// Pointer and keyboard input: hit testing, dispatch to the topmost visible control, clicks,
// capture, the track bar, edit boxes, hints and the hand cursor.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"

namespace {

// A small screen: a panel with a picture and a label over it, a hidden layer with a child, a
// scroll box with a child far inside its range, and a covering panel on top at the right.
struct Screen {
    ui::Application app{ui::WindowOptions{.headless = true}};
    ui::Panel& panel = app.Root().Make<ui::Panel>("panel");
    ui::Picture& picture = panel.Make<ui::Picture>("picture");
    ui::Label& label = panel.Make<ui::Label>("label");
    ui::Panel& hidden = app.Root().Make<ui::Panel>("hidden");
    ui::Picture& inHidden = hidden.Make<ui::Picture>("inHidden");
    ui::ScrollBox& box = app.Root().Make<ui::ScrollBox>("box");
    ui::Picture& inBox = box.Make<ui::Picture>("inBox");
    ui::Panel& cover = app.Root().Make<ui::Panel>("cover");
    std::vector<std::string> events;

    Screen() {
        panel.SetBounds(0, 0, 300, 200);
        picture.SetBounds(10, 10, 100, 100);
        label.SetBounds(20, 20, 40, 15);
        label.autoSize = false;
        hidden.SetBounds(0, 0, 300, 200);
        hidden.SetVisible(false);
        inHidden.SetBounds(0, 0, 300, 200);
        box.SetBounds(300, 0, 200, 200);
        box.horz.range = 1000;
        box.vert.range = 200;
        inBox.SetBounds(500, 50, 40, 40);
        cover.SetBounds(450, 150, 350, 450);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&panel, &picture, &label,
                                                                  &inHidden, &inBox, &cover}) {
            c->onClick = [this, c] { events.push_back("click " + c->Name()); };
        }
        label.onClick = nullptr;  // a label without a handler still takes the pointer
    }
};

TEST(Input, TopmostVisibleControlUnderThePointer) {
    Screen s;
    auto& overhang = s.panel.Make<ui::Picture>("overhang");
    overhang.SetBounds(250, 190, 40, 40);
    struct Case {
        const char* what;
        int x, y;
        const char* expected;  // "" for the window itself
    } cases[] = {
        {"picture inside panel", 80, 80, "picture"},
        {"label over picture takes the point", 25, 25, "label"},
        {"hidden layer and its child are skipped", 150, 150, "panel"},
        {"scroll box background", 310, 10, "box"},
        {"later sibling covers", 460, 160, "cover"},
        {"outside everything", 700, 50, ""},
        {"part of a child beyond its parent's edge is clipped", 260, 215, ""},
        {"the same child inside its parent", 260, 195, "overhang"},
    };
    for (const auto& c : cases) {
        ui::Control* hit = s.app.ControlAt(c.x, c.y);
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit == &s.app.Root() ? std::string() : hit->Name(), c.expected) << c.what;
    }
    // Showing the hidden layer puts its child on top.
    s.hidden.SetVisible(true);
    EXPECT_EQ(s.app.ControlAt(150, 150), &s.inHidden);
    EXPECT_EQ(s.app.ControlAt(25, 25), &s.inHidden);
}

TEST(Input, ScrollBoxOffsetsAndClipsItsChildren) {
    Screen s;
    // At scroll 0 the child (500..540 in the box) lies outside the 200-wide view: clipped away.
    EXPECT_EQ(s.app.ControlAt(300 + 199, 60), &s.box);
    s.box.SetHorzPosition(400);
    EXPECT_EQ(s.box.HorzPosition(), 400);
    // Now the child sits at 300 + 500 - 400 = 400 in the window.
    EXPECT_EQ(s.app.ControlAt(410, 60), &s.inBox);
    ui::Rect r = s.inBox.ScreenRect();
    EXPECT_EQ(r.x, 400);
    EXPECT_EQ(r.y, 50);
    // Part of it is under the covering panel's column? No: cover starts at y 150.
    EXPECT_EQ(s.app.ControlAt(399, 60), &s.box);
}

TEST(Input, ClickIsPressAndReleaseOnTheSameControl) {
    Screen s;
    struct Case {
        const char* what;
        int downX, downY, upX, upY;
        std::vector<std::string> expected;
    } cases[] = {
        {"press and release on the picture", 80, 80, 90, 90, {"click picture"}},
        {"released elsewhere", 80, 80, 200, 150, {}},
        {"label without handler swallows the click", 25, 25, 26, 26, {}},
        {"covering panel", 460, 160, 470, 170, {"click cover"}},
        {"pressed outside, released on picture", 200, 150, 80, 80, {}},
    };
    for (const auto& c : cases) {
        s.events.clear();
        s.app.InjectMouseButton(c.downX, c.downY, true);
        s.app.InjectMouseMove(c.upX, c.upY);
        s.app.InjectMouseButton(c.upX, c.upY, false);
        EXPECT_EQ(s.events, c.expected) << c.what;
    }
}

TEST(Input, DisabledControlTakesThePointerButRunsNoHandler) {
    Screen s;
    s.picture.enabled = false;
    s.app.InjectMouseButton(80, 80, true);
    s.app.InjectMouseButton(80, 80, false);
    EXPECT_TRUE(s.events.empty());
    s.picture.enabled = true;
    s.panel.enabled = false;  // a disabled parent disables its children
    s.app.InjectMouseButton(80, 80, true);
    s.app.InjectMouseButton(80, 80, false);
    EXPECT_TRUE(s.events.empty());
}

TEST(Input, MouseMoveGoesToTheControlUnderThePointerInItsCoordinates) {
    Screen s;
    std::vector<std::string> moves;
    s.picture.onMouseMove = [&](int x, int y) {
        moves.push_back("picture " + std::to_string(x) + "," + std::to_string(y));
    };
    s.panel.onMouseMove = [&](int x, int y) {
        moves.push_back("panel " + std::to_string(x) + "," + std::to_string(y));
    };
    s.app.InjectMouseMove(50, 60);
    s.app.InjectMouseMove(150, 160);
    s.app.InjectMouseMove(25, 25);  // over the label: neither handler
    EXPECT_EQ(moves, (std::vector<std::string>{"picture 40,50", "panel 150,160"}));
    // While the button is held the pressed control keeps the moves.
    s.app.InjectMouseMove(50, 60);
    moves.clear();
    s.app.InjectMouseButton(50, 60, true);
    s.app.InjectMouseMove(150, 160);
    s.app.InjectMouseButton(150, 160, false);
    EXPECT_EQ(moves, (std::vector<std::string>{"picture 140,150"}));
}

TEST(Input, ExceptionInAClickHandlerIsShownAndInputGoesOn) {
    Screen s;
    s.picture.onClick = [] { throw std::runtime_error("No MCI device open"); };
    s.app.InjectMouseButton(80, 80, true);
    s.app.InjectMouseButton(80, 80, false);
    EXPECT_EQ(s.app.TakeMessages(), std::vector<std::string>{"No MCI device open"});
    s.app.InjectMouseButton(460, 160, true);
    s.app.InjectMouseButton(460, 160, false);
    EXPECT_EQ(s.events, std::vector<std::string>{"click cover"});
}

TEST(Input, TrackBarFollowsClickAndDragAndReportsChanges) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& bar = app.Root().Make<ui::TrackBar>("TrackBar1");
    bar.SetBounds(100, 100, 92, 23);
    bar.maximum = 3;
    bar.SetPosition(1);
    std::vector<int> changes;
    bar.onChange = [&] { changes.push_back(bar.Position()); };
    // Press at the far right end, drag past the left edge, release.
    app.InjectMouseButton(100 + 91, 110, true);
    EXPECT_EQ(bar.Position(), 3);
    app.InjectMouseMove(100 + bar.ThumbCentre(2), 150);  // vertical distance does not matter
    app.InjectMouseMove(0, 110);
    app.InjectMouseButton(0, 110, false);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(changes, (std::vector<int>{3, 2, 0}));
    // Moving after the release changes nothing.
    app.InjectMouseMove(100 + 91, 110);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(Input, EditBoxTakesTypedTextAndEditingKeys) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& edit = app.Root().Make<ui::Edit>("Edit1");
    edit.SetBounds(10, 10, 113, 21);
    edit.maxLength = 5;
    auto& other = app.Root().Make<ui::Edit>("mail");
    other.SetBounds(10, 40, 113, 21);
    app.InjectText("ignored");  // no focus yet
    EXPECT_EQ(edit.text, "");
    app.InjectMouseButton(20, 20, true);  // a press gives it the focus
    app.InjectMouseButton(20, 20, false);
    EXPECT_EQ(app.FocusControl(), &edit);
    struct Step {
        const char* text;  // typed, or null
        int key;           // pressed otherwise
        const char* expected;
        std::size_t caret;
    } steps[] = {
        {"abc", 0, "abc", 3},
        {nullptr, SDL_SCANCODE_LEFT, "abc", 2},
        {"XYZ", 0, "abXYc", 4},  // only two fit under the limit of 5
        {"Q", 0, "abXYc", 4},    // full: refused
        {nullptr, SDL_SCANCODE_BACKSPACE, "abXc", 3},
        {nullptr, SDL_SCANCODE_HOME, "abXc", 0},
        {nullptr, SDL_SCANCODE_BACKSPACE, "abXc", 0},
        {nullptr, SDL_SCANCODE_DELETE, "bXc", 0},
        {nullptr, SDL_SCANCODE_END, "bXc", 3},
        {nullptr, SDL_SCANCODE_DELETE, "bXc", 3},
        {nullptr, SDL_SCANCODE_RIGHT, "bXc", 3},
        {"\t\n", 0, "bXc", 3},  // control characters are not text
    };
    for (const auto& st : steps) {
        if (st.text)
            app.InjectText(st.text);
        else
            app.InjectKey(st.key, true), app.InjectKey(st.key, false);
        EXPECT_EQ(edit.text, st.expected) << (st.text ? st.text : "key");
        EXPECT_EQ(edit.caret, st.caret) << (st.text ? st.text : "key");
    }
    // Keys still reach the keyboard state; Tab moves the focus on.
    app.InjectKey(SDL_SCANCODE_A, true);
    EXPECT_TRUE(app.Keyboard().IsDown(SDL_SCANCODE_A));
    app.InjectKey(SDL_SCANCODE_TAB, true);
    EXPECT_EQ(app.FocusControl(), &other);
    // A hidden edit with the focus takes nothing.
    other.SetVisible(false);
    app.InjectText("zz");
    EXPECT_EQ(other.text, "");
}

TEST(Input, HintAfterThePointerRestsAndHandCursor) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& icon = app.Root().Make<ui::Picture>("Image6");
    icon.SetBounds(10, 10, 30, 30);
    icon.hint = "Level";
    icon.cursor = ui::Cursor::Hand;
    auto& plain = app.Root().Make<ui::Picture>("plain");
    plain.SetBounds(50, 10, 30, 30);
    app.InjectMouseMove(20, 20);
    EXPECT_EQ(app.CurrentCursor(), ui::Cursor::Hand);
    EXPECT_EQ(app.ShownHint(), "");
    app.RunUntil(499);
    EXPECT_EQ(app.ShownHint(), "");
    app.InjectMouseMove(21, 21);  // moving within the control keeps the wait
    app.RunUntil(500);
    EXPECT_EQ(app.ShownHint(), "Level");
    app.RunUntil(500 + ui::Application::kHintHideMs);
    EXPECT_EQ(app.ShownHint(), "") << "the hint goes after a while";
    app.InjectMouseMove(60, 20);
    EXPECT_EQ(app.CurrentCursor(), ui::Cursor::Arrow);
    app.InjectMouseMove(20, 20);
    app.RunUntil(app.GetClock().NowMs() + 600);
    EXPECT_EQ(app.ShownHint(), "Level");
    app.InjectMouseButton(20, 20, true);  // a press hides it
    EXPECT_EQ(app.ShownHint(), "");
}

}  // namespace
