// Gamepads on their own and through the input router: the dead zone, the d-pad and the stick
// merged into four directions, pads coming and going, and the focus rule.
#include "ui/pad_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ui/input_router.h"
#include "ui/null_display.h"

namespace {

using Kind = ui::DisplayEvent::Kind;
using ui::PadAxis;
using ui::PadButton;
using ui::PadDrive;

// button and axis get the same number because the kind decides which one is read; down is true for
// any non-zero value, so Button maps a press to 1 and a release to 0.
ui::DisplayEvent PadEvent(Kind kind, int pad, int what = 0, int value = 0) {
    ui::DisplayEvent e;
    e.kind = kind;
    e.pad = pad;
    e.button = e.axis = what;
    e.value = value;
    e.down = value != 0;
    return e;
}

ui::DisplayEvent Button(int pad, PadButton b, bool down) {
    return PadEvent(Kind::kPadButton, pad, static_cast<int>(b), down ? 1 : 0);
}

ui::DisplayEvent Axis(int pad, PadAxis a, int value) {
    return PadEvent(Kind::kPadAxis, pad, static_cast<int>(a), value);
}

// The dead zone reaches 8000 in either direction: 8000 is still at rest and 8001 counts. A
// negative Y means up.
TEST(PadStates, TheStickCountsOnlyBeyondTheDeadZone) {
    const struct {
        int x, y;
        PadDrive expected;
    } cases[] = {
        {0, 0, {}},
        {8000, -8000, {}},  // at the edge of the dead zone: still at rest
        {-8000, 8000, {}},
        {8001, 0, {.right = true}},
        {-8001, 0, {.left = true}},
        {0, -8001, {.up = true}},
        {0, 8001, {.down = true}},
        {32767, -32768, {.up = true, .right = true}},
        {-32768, 32767, {.down = true, .left = true}},
        {3000, 20000, {.down = true}},
    };
    for (const auto& c : cases) {
        ui::PadStates pads;
        // Pad 4 has to be connected before its axes are set; every case starts from a fresh
        // PadStates.
        pads.Connect(4);
        pads.SetAxis(4, static_cast<int>(PadAxis::kLeftX), c.x);
        pads.SetAxis(4, static_cast<int>(PadAxis::kLeftY), c.y);
        EXPECT_EQ(pads.Drive(), c.expected) << "stick at " << c.x << ", " << c.y;
    }
}

// Each d-pad button gives one direction and the face and menu buttons give none; releasing any of
// them returns to rest.
TEST(PadStates, TheDpadGivesTheFourDirectionsAndOtherButtonsNone) {
    const struct {
        PadButton button;
        PadDrive expected;
    } cases[] = {
        {PadButton::kDpadUp, {.up = true}},
        {PadButton::kDpadDown, {.down = true}},
        {PadButton::kDpadLeft, {.left = true}},
        {PadButton::kDpadRight, {.right = true}},
        {PadButton::kA, {}},
        {PadButton::kB, {}},
        {PadButton::kStart, {}},
        {PadButton::kBack, {}},
    };
    for (const auto& c : cases) {
        ui::PadStates pads;
        pads.Connect(0);
        pads.SetButton(0, static_cast<int>(c.button), true);
        EXPECT_EQ(pads.Drive(), c.expected) << "button " << static_cast<int>(c.button);
        pads.SetButton(0, static_cast<int>(c.button), false);
        EXPECT_EQ(pads.Drive(), PadDrive{});
    }
}

TEST(PadStates, NamesOfScriptsAndUnknownOnes) {
    EXPECT_EQ(ui::PadButtonForName("a"), PadButton::kA);
    EXPECT_EQ(ui::PadButtonForName("dpright"), PadButton::kDpadRight);
    EXPECT_EQ(ui::PadButtonForName("start"), PadButton::kStart);
    // Names are matched case-sensitively, so "Start" is unknown; "x" and "rightx" are names with
    // no mapping.
    EXPECT_EQ(ui::PadButtonForName("Start"), std::nullopt);
    EXPECT_EQ(ui::PadButtonForName("x"), std::nullopt);
    EXPECT_EQ(ui::PadAxisForName("lefty"), PadAxis::kLeftY);
    EXPECT_EQ(ui::PadAxisForName("rightx"), std::nullopt);
}

struct PadRig {
    ui::VirtualClock clock;
    ui::NullDisplay display;
    ui::Panel root;
    std::vector<int> pressed;
    // The router runs handlers directly; pressed records each button number passed to the pad
    // button handler.
    ui::InputRouter router{root, clock, display, [](const std::function<void()>& h) { h(); }};
    PadRig() {
        root.SetBounds(0, 0, 800, 600);
        router.SetPadButtonHandler([this](int b) { pressed.push_back(b); });
    }
};

TEST(PadRouting, TwoPadsMergeAndADisconnectedPadReleasesWhatItHeld) {
    PadRig rig;
    rig.router.Deliver(PadEvent(Kind::kPadAdded, 1));
    rig.router.Deliver(PadEvent(Kind::kPadAdded, 2));
    rig.router.Deliver(Button(1, PadButton::kDpadUp, true));
    rig.router.Deliver(Axis(2, PadAxis::kLeftX, -20000));
    // Directions from different pads combine: pad 1's d-pad up and pad 2's stick left together
    // give up and left.
    EXPECT_EQ(rig.router.Pads().Drive(), (PadDrive{.up = true, .left = true}));

    // Removing a pad releases only what that pad held.
    rig.router.Deliver(PadEvent(Kind::kPadRemoved, 1));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{.left = true});
    rig.router.Deliver(PadEvent(Kind::kPadRemoved, 2));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{});

    // Events of a pad that went away (or never came) change nothing.
    rig.pressed.clear();
    // Pad 1 was removed and pad 3 was never added, so neither changes the drive or reaches the
    // handler.
    rig.router.Deliver(Button(1, PadButton::kDpadDown, true));
    rig.router.Deliver(Button(3, PadButton::kStart, true));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{});
    EXPECT_TRUE(rig.pressed.empty());

    // Coming back, it starts with nothing held.
    rig.router.Deliver(PadEvent(Kind::kPadAdded, 1));
    // A pad that is added again starts with nothing held, even though its last d-pad press was
    // never released.
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{});
}

TEST(PadRouting, ThePadCountsOnlyWhileTheWindowHasTheFocus) {
    PadRig rig;
    rig.router.Deliver(PadEvent(Kind::kPadAdded, 0));
    rig.router.Deliver(Button(0, PadButton::kDpadRight, true));
    rig.router.Deliver(Button(0, PadButton::kStart, true));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{.right = true});
    // Every press goes to the handler, including d-pad buttons, while only the d-pad affects the
    // drive.
    EXPECT_EQ(rig.pressed, (std::vector<int>{static_cast<int>(PadButton::kDpadRight),
                                             static_cast<int>(PadButton::kStart)}));

    rig.router.Deliver(PadEvent(Kind::kFocusLost, 0));
    // Losing the focus clears the drive, because the window would never receive the releases.
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{});  // its release would never come
    rig.router.Deliver(Button(0, PadButton::kStart, true));
    rig.router.Deliver(Axis(0, PadAxis::kLeftY, -30000));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{});
    // Presses and stick moves made while unfocused neither reach the handler nor change the drive.
    EXPECT_EQ(rig.pressed.size(), 2u);

    rig.router.Deliver(PadEvent(Kind::kFocusGained, 0));
    // After the focus comes back, the stick must be moved again before it counts: -30000 on Y
    // gives up.
    rig.router.Deliver(Axis(0, PadAxis::kLeftY, -30000));
    EXPECT_EQ(rig.router.Pads().Drive(), PadDrive{.up = true});
    rig.router.Deliver(Button(0, PadButton::kStart, false));  // releases call no handler
    EXPECT_EQ(rig.pressed.size(), 2u);
}

}  // namespace
