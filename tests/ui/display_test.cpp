// The null display of headless runs: what a headless window gives it, and its queued events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/null_display.h"

namespace {

// A headless option makes the Application use a NullDisplay. It keeps the caption and icons it was
// given, and it counts as shown without drawing anything.
TEST(NullDisplay, AHeadlessWindowGivesItsCaptionIconsAndMessageBoxes) {
    ui::WindowOptions o;
    o.headless = true;
    o.caption = "Test window";
    auto icon = std::make_shared<const ui::Bitmap>(16, 16, 0xFF0000);
    o.icons = {icon};
    ui::Application app(o);
    auto* display = dynamic_cast<ui::NullDisplay*>(&app.GetDisplay());
    ASSERT_NE(display, nullptr) << "a headless window shows nothing";
    EXPECT_EQ(display->Caption(), "Test window");
    ASSERT_EQ(display->Icons().size(), 1u);
    EXPECT_EQ(display->Icons()[0], icon);
    EXPECT_TRUE(display->Shown());

    app.ShowMessage("first");
    // An exception thrown inside Dispatch ends up as a message box with the exception's text,
    // queued after "first". TakeMessages hands back the same list in the same order.
    app.Dispatch([] { throw std::runtime_error("second"); });
    EXPECT_EQ(display->MessageBoxes(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(app.TakeMessages(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(display->PresentCount(), 0u) << "a headless run presents nothing";
}

TEST(NullDisplay, HandsOutQueuedEventsInOrderThenNone) {
    ui::NullDisplay display;
    ui::DisplayEvent e;
    // With an empty queue, WaitEvent returns false at once rather than sleeping out its 1000 ms.
    EXPECT_FALSE(display.WaitEvent(e, 1000)) << "nothing will come: no wait";
    const ui::DisplayEvent::Kind kinds[] = {ui::DisplayEvent::Kind::kFocusLost,
                                            ui::DisplayEvent::Kind::kQuit,
                                            ui::DisplayEvent::Kind::kExposed};
    for (auto kind : kinds) {
        ui::DisplayEvent q;
        q.kind = kind;
        display.QueueEvent(q);
    }
    // Queued events come out first in, first out, whether taken by WaitEvent or PollEvent, and
    // polling past the last one gives false.
    ASSERT_TRUE(display.WaitEvent(e, 0));
    EXPECT_EQ(e.kind, kinds[0]);
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.kind, kinds[1]);
    ASSERT_TRUE(display.PollEvent(e));
    EXPECT_EQ(e.kind, kinds[2]);
    EXPECT_FALSE(display.PollEvent(e));
}

}  // namespace
