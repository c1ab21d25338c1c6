// The input router on its own: display events routed to focus, capture, hover and activation,
// on a virtual clock, with the pointer's shape handed to a null display.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/input_router.h"
#include "ui/null_display.h"

namespace {

using Kind = ui::DisplayEvent::Kind;

// down defaults to false, so a kMouseButton event built without it is a release.
ui::DisplayEvent Pointer(Kind kind, int x, int y, bool down = false) {
    ui::DisplayEvent e;
    e.kind = kind;
    e.x = x, e.y = y, e.down = down;
    return e;
}

ui::DisplayEvent Event(Kind kind) {
    ui::DisplayEvent e;
    e.kind = kind;
    return e;
}

// Two buttons side by side (the right one with a hint and the hand cursor) and an edit box,
// each handler logging what it was given.
struct Rig {
    ui::VirtualClock clock;
    ui::NullDisplay display;
    // Members initialize in declaration order: the clock, the display and root exist before the
    // controls are made in root, and the router, declared last, takes references to all three.
    ui::Panel root;
    ui::Button& left = root.Make<ui::Button>("left");
    ui::Button& right = root.Make<ui::Button>("right");
    ui::Edit& edit = root.Make<ui::Edit>("edit");
    std::vector<std::string> log;
    // The dispatcher calls each handler at once, so handlers log during Deliver and the log
    // follows delivery order.
    ui::InputRouter router{root, clock, display, [this](const std::function<void()>& h) { h(); }};

    Rig() {
        root.bevel = ui::Bevel::None;
        root.SetBounds(0, 0, 800, 600);
        left.SetBounds(0, 0, 100, 50);
        right.SetBounds(100, 0, 100, 50);
        right.hint = "Right";
        right.cursor = ui::Cursor::Hand;
        edit.SetBounds(0, 100, 100, 20);
        for (ui::Button* b : {&left, &right}) {
            b->onClick = [this, b] { log.push_back("click " + b->Name()); };
            b->onMouseMove = [this, b](int x, int y) {
                log.push_back("move " + b->Name() + " " + std::to_string(x) + "," +
                              std::to_string(y));
            };
        }
        router.SetActivationHandler(
            [this](bool active) { log.push_back(active ? "active" : "inactive"); });
    }
};

// A move is logged only when the pointer's position changes: a press and release at one spot log a
// single move, while a release at a new spot logs a move first.
TEST(Router, PointerEventsGoToTheControlUnderThePointerOrTheOneThatCapturedIt) {
    struct Case {
        const char* what;
        std::vector<ui::DisplayEvent> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click on one button",
         {Pointer(Kind::kMouseButton, 10, 10, true), Pointer(Kind::kMouseButton, 10, 10)},
         {"move left 10,10", "click left"}},
        {"a drag keeps the moves with the pressed button, in its coordinates",
         {Pointer(Kind::kMouseButton, 10, 10, true), Pointer(Kind::kMouseMove, 150, 20),
          Pointer(Kind::kMouseButton, 150, 20)},
         {"move left 10,10", "move left 150,20"}},
        {"released back on the pressed button still clicks",
         {Pointer(Kind::kMouseButton, 110, 10, true), Pointer(Kind::kMouseMove, 10, 10),
          Pointer(Kind::kMouseButton, 110, 10)},
         {"move right 10,10", "move right -90,10", "move right 10,10", "click right"}},
        {"losing the focus drops the capture",
         {Pointer(Kind::kMouseButton, 10, 10, true), Event(Kind::kFocusLost),
          Pointer(Kind::kMouseMove, 150, 20), Pointer(Kind::kMouseButton, 150, 20)},
         {"move left 10,10", "inactive", "move right 50,20"}},
        {"a second press while one is held is ignored",
         {Pointer(Kind::kMouseButton, 10, 10, true), Pointer(Kind::kMouseButton, 150, 10, true),
          Pointer(Kind::kMouseButton, 150, 10)},
         {"move left 10,10", "move left 150,10"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        for (const auto& e : c.events) rig.router.Deliver(e);
        EXPECT_EQ(rig.log, c.expected) << c.what;
        // Every case must leave both buttons unpressed, however it ended.
        EXPECT_FALSE(rig.left.pressed || rig.right.pressed) << c.what;
    }
}

TEST(Router, HoverSetsTheCursorOnTheDisplayAndTimesTheHint) {
    Rig rig;
    struct Step {
        const char* what;
        // Each step sets the clock first, so a kNone event only advances time for the hint's
        // timer.
        ui::DisplayEvent event;  // kNone: only the clock moves
        std::uint32_t at;
        ui::Cursor cursor;
        const char* hint;
    } steps[] = {
        {"over the plain button", Pointer(Kind::kMouseMove, 10, 10), 0, ui::Cursor::Arrow, ""},
        {"onto the hinted one", Pointer(Kind::kMouseMove, 110, 10), 100, ui::Cursor::Hand, ""},
        {"rested not long enough", Event(Kind::kNone), 599, ui::Cursor::Hand, ""},
        {"rested long enough", Event(Kind::kNone), 600, ui::Cursor::Hand, "Right"},
        {"moving inside keeps it", Pointer(Kind::kMouseMove, 120, 20), 700, ui::Cursor::Hand,
         "Right"},
        {"the pointer leaves the window", Event(Kind::kPointerLeft), 700, ui::Cursor::Hand, ""},
        {"back, the wait starts again", Pointer(Kind::kMouseMove, 110, 10), 800, ui::Cursor::Hand,
         ""},
        {"shown once more", Event(Kind::kNone), 1300, ui::Cursor::Hand, "Right"},
        {"a press hides it", Pointer(Kind::kMouseButton, 110, 10, true), 1300, ui::Cursor::Hand,
         ""},
        {"a release does not bring it back", Pointer(Kind::kMouseButton, 110, 10), 1300,
         ui::Cursor::Hand, ""},
        {"off the window's controls", Pointer(Kind::kMouseMove, 500, 500), 1400, ui::Cursor::Arrow,
         ""},
    };
    for (const auto& st : steps) {
        rig.clock.Set(st.at);
        rig.router.Deliver(st.event);
        EXPECT_EQ(rig.router.CurrentCursor(), st.cursor) << st.what;
        EXPECT_EQ(rig.display.CurrentCursor(), st.cursor) << st.what;
        EXPECT_EQ(rig.router.Hint().text, st.hint) << st.what;
    }
    // The hint keeps the last pointer position, here the final move's (500, 500).
    EXPECT_EQ(rig.router.Hint().pointerX, 500);
    EXPECT_EQ(rig.router.Hint().pointerY, 500);
}

TEST(Router, FocusActivationAndTheKeyboard) {
    Rig rig;
    ui::DisplayEvent key = Event(Kind::kKey);
    key.scancode = SDL_SCANCODE_A;
    key.down = true;
    ui::DisplayEvent text = Event(Kind::kText);
    text.text = "hi";

    // Text with no focused edit is dropped; the press and release at (10, 110) fall inside the
    // edit's bounds and give it the focus.
    rig.router.Deliver(text);
    EXPECT_EQ(rig.edit.text, "") << "no edit box has the focus yet";
    rig.router.Deliver(Pointer(Kind::kMouseButton, 10, 110, true));
    rig.router.Deliver(Pointer(Kind::kMouseButton, 10, 110));
    EXPECT_EQ(rig.router.FocusControl(), &rig.edit);
    rig.router.Deliver(text);
    EXPECT_EQ(rig.edit.text, "hi");

    rig.router.Deliver(key);
    EXPECT_TRUE(rig.router.Keyboard().IsDown(SDL_SCANCODE_A));
    // Losing the focus lets go of every held key and sends one "inactive"; the second loss below
    // sends nothing, so the log holds just one notice each way.
    rig.router.Deliver(Event(Kind::kFocusLost));
    EXPECT_FALSE(rig.router.Active());
    EXPECT_FALSE(rig.router.Keyboard().HasFocus());
    EXPECT_FALSE(rig.router.Keyboard().IsDown(SDL_SCANCODE_A)) << "released while away";
    rig.router.Deliver(Event(Kind::kFocusLost));  // no second notice
    rig.router.Deliver(Event(Kind::kFocusGained));
    EXPECT_TRUE(rig.router.Keyboard().HasFocus());
    EXPECT_EQ(rig.log, (std::vector<std::string>{"inactive", "active"}));

    // A modal box took the keyboard and the mouse: what was held is let go.
    rig.router.Deliver(key);
    rig.router.Deliver(Pointer(Kind::kMouseButton, 10, 10, true));
    // The held key and the pending press on the left button are both dropped, so the later release
    // finds nothing to click.
    rig.router.InputTakenAway();
    EXPECT_FALSE(rig.router.Keyboard().IsDown(SDL_SCANCODE_A));
    rig.log.clear();
    rig.router.Deliver(Pointer(Kind::kMouseButton, 10, 10));
    EXPECT_EQ(rig.log, std::vector<std::string>{}) << "the release of a lost press clicks nothing";
}

}  // namespace

namespace {

// Keys reach the window's key handler only when no edit box takes them; F11 and Alt+Enter
// switch fullscreen whatever has the focus and reach neither.
TEST(Router, KeysGoToTheFocusedEditBoxOrElseToTheKeyHandler) {
    // In every case the keys go through Key directly. A focused edit swallows P and Escape, while
    // F11 switches fullscreen whatever has the focus.
    struct Case {
        bool editFocused;
        std::vector<int> keys;  // pressed in order (each held until the end)
        std::vector<int> handled;
        bool fullscreen;
    } const cases[] = {
        {false, {SDL_SCANCODE_P}, {SDL_SCANCODE_P}, false},
        {true, {SDL_SCANCODE_P}, {}, false},
        {true, {SDL_SCANCODE_ESCAPE}, {}, false},
        {false, {SDL_SCANCODE_F11}, {}, true},
        {true, {SDL_SCANCODE_F11}, {}, true},
        {false, {SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN}, {SDL_SCANCODE_LALT}, true},
        {false, {SDL_SCANCODE_RETURN}, {SDL_SCANCODE_RETURN}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys) + (c.editFocused ? " into the edit box" : ""));
        Rig rig;
        std::vector<int> handled;
        rig.router.SetKeyHandler([&](int code) { handled.push_back(code); });
        if (c.editFocused) rig.router.SetFocusControl(&rig.edit);
        for (int key : c.keys) rig.router.Key(key, true);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(rig.display.Fullscreen(), c.fullscreen);
    }
}

}  // namespace
