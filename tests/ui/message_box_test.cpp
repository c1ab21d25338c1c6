// The message box drawn inside the window: what presses OK, its queue, its layout and paint, and
// its modal loop (timers on, input only to the box, the window's picture back at the end).
#include "ui/message_box.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ui/message_box_loop.h"
#include "ui/null_display.h"

namespace {

using ui::DisplayEvent;
using ui::MessageBox;

// Builds a key event; every field the test does not set keeps its default from DisplayEvent.
DisplayEvent KeyEvent(int scancode, bool down) {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kKey;
    e.scancode = scancode;
    e.down = down;
    return e;
}

// down defaults to false, so a move or a release only has to give the kind and position.
DisplayEvent Mouse(DisplayEvent::Kind kind, int x, int y, bool down = false) {
    DisplayEvent e;
    e.kind = kind;
    e.x = x, e.y = y;
    e.down = down;
    return e;
}

TEST(MessageBox, EnterSpaceAndEscPressOkOtherKeysDoNothing) {
    const struct {
        int scancode;
        bool dismisses;
    } cases[] = {{SDL_SCANCODE_RETURN, true}, {SDL_SCANCODE_KP_ENTER, true},
                 {SDL_SCANCODE_SPACE, true},  {SDL_SCANCODE_ESCAPE, true},
                 {SDL_SCANCODE_A, false},     {SDL_SCANCODE_UP, false},
                 {SDL_SCANCODE_TAB, false}};
    // Each case gets a fresh box with one message, so a dismissal shows as Open() turning false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scancode);
        MessageBox box;
        box.Push("Component is buisy");
        box.Key(c.scancode, false);  // a release alone never counts
        EXPECT_TRUE(box.Open());
        box.Key(c.scancode, true);
        EXPECT_EQ(box.Open(), !c.dismisses);
    }
}

TEST(MessageBox, AKeyHeldAsTheBoxOpensCountsOnlyWhenPressedAgain) {
    MessageBox box;
    box.Push("Cannot create file score.dat");
    // HoldOver marks Return as held when the box opens, so the next press counts as the keyboard's
    // repeat; only a press after a release dismisses the box.
    box.HoldOver(SDL_SCANCODE_RETURN);
    box.Key(SDL_SCANCODE_RETURN, true);  // the keyboard's repeat of the held key
    EXPECT_TRUE(box.Open());
    box.Key(SDL_SCANCODE_RETURN, false);
    box.Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(box.Open());
}

// OK is pressed only when both the press and the release land on the button; each of the other two
// cases keeps the box open.
TEST(MessageBox, OnlyAPressAndReleaseOnTheButtonPressOk) {
    const struct {
        const char* what;
        bool pressOnOk, releaseOnOk, dismisses;
    } cases[] = {{"press and release on OK", true, true, true},
                 {"pressed on OK, released beside it", true, false, false},
                 {"pressed beside it, released on OK", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBox box;
        box.Push("Image 'expl7' not found");
        const ui::Rect ok = box.OkBounds();
        const ui::Rect frame = box.Bounds();
        const int onX = ok.x + ok.w / 2, onY = ok.y + ok.h / 2;
        // Four pixels in from the box's corner is inside the box but away from the button, which
        // sits in the box's lower half.
        const int offX = frame.x + 4, offY = frame.y + 4;  // inside the box, not on OK
        box.MouseButton(c.pressOnOk ? onX : offX, c.pressOnOk ? onY : offY, true);
        box.MouseButton(c.releaseOnOk ? onX : offX, c.releaseOnOk ? onY : offY, false);
        EXPECT_EQ(box.Open(), !c.dismisses);
    }
}

// Messages are shown one at a time in the order they were pushed; dismissing one shows the next,
// and the box closes only when the queue is empty.
TEST(MessageBox, MessagesWaitTheirTurn) {
    MessageBox box;
    box.Push("first");
    box.Push("second");
    EXPECT_EQ(box.Text(), "first");
    box.Key(SDL_SCANCODE_SPACE, true);
    ASSERT_TRUE(box.Open());
    EXPECT_EQ(box.Text(), "second");
    box.Key(SDL_SCANCODE_SPACE, true);
    EXPECT_FALSE(box.Open());
}

TEST(MessageBox, ALongTextIsWrappedInsideTheWindowAndTheBoxIsCentred) {
    const std::string shortText = "Component is buisy";
    const std::string longText = "Cannot open file /home/player/games/kerbwhack/data/" +
                                 std::string(120, 'x') + "/score.dat and more words after it";
    MessageBox shortBox, longBox;
    shortBox.Push(shortText);
    longBox.Push(longText);
    const ui::Rect s = shortBox.Bounds(), l = longBox.Bounds();
    for (const ui::Rect& r : {s, l}) {
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 800);
        // These checks allow an odd leftover pixel: with w = 301, (800 - 301) % 2 = 1, so x = 249
        // satisfies 2 * 249 + 301 = 799.
        EXPECT_EQ(r.x * 2 + r.w, 800 - (800 - r.w) % 2);
        EXPECT_EQ(r.y * 2 + r.h, 600 - (600 - r.h) % 2);
    }
    // The width may grow to the text limit plus 60 pixels of margin; beyond that the long text is
    // wrapped onto more lines, which the height check below requires.
    EXPECT_LE(l.w, MessageBox::kMaxTextWidth + 60);
    EXPECT_GT(l.h, s.h + 20) << "the long text takes several lines";
    // The button sits inside the box, below its middle.
    const ui::Rect ok = longBox.OkBounds();
    EXPECT_GE(ok.x, l.x);
    EXPECT_LE(ok.x + ok.w, l.x + l.w);
    EXPECT_GT(ok.y, l.y + l.h / 2);
    EXPECT_LE(ok.y + ok.h, l.y + l.h);
}

TEST(MessageBox, PaintDimsTheWindowDrawsTheBoxAndLightsTheButtonUnderThePointer) {
    // Art: a frame keyed at its corners, two buttons of one colour each.
    auto frame = std::make_shared<ui::Bitmap>(48, 48, 0x280403);
    frame->Row(0)[0] = ui::kMessageBoxKey;
    auto ok = std::make_shared<ui::Bitmap>(80, 26, 0x112233);
    auto lit = std::make_shared<ui::Bitmap>(80, 26, 0x445566);
    MessageBox box({frame, ok, lit});
    box.Push("Cannot open file score.dat");
    ui::Bitmap picture(800, 600, 0x808080);
    // The paint state is taken before hovering so the comparison below can show that moving onto
    // the button changes it.
    const std::uint64_t resting = box.PaintState();
    box.Paint(picture);
    const ui::Rect r = box.Bounds(), button = box.OkBounds();
    // The window starts at 0x808080, so a blue byte below 0x80 means it was dimmed.
    EXPECT_LT(picture.Row(5)[5] & 0xFF, 0x80u) << "the window beneath is dimmed";
    EXPECT_EQ(picture.Row(r.y)[r.x], picture.Row(5)[5]) << "the keyed corner shows the window";
    // One row below the box's top edge, in the middle, shows the frame's plate colour.
    EXPECT_EQ(picture.Row(r.y + 1)[r.x + r.w / 2], 0x280403u);
    EXPECT_EQ(picture.Row(button.y + 1)[button.x + 1], 0x112233u);
    // Two rows below the box's bottom edge must be darker than the dimmed window further away.
    EXPECT_LT(picture.Row(r.y + r.h + 2)[r.x + r.w / 2] & 0xFF, picture.Row(5)[5] & 0xFF)
        << "the box's shadow falls on the window below it";
    int shadowed = 0, lettered = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            // The plate's red byte is 0x28, so any pixel inside the box with a lower red byte
            // counts as shadow; pixels exactly 0xF6F0E4 count as text.
            shadowed += (picture.Row(y)[x] >> 16) < 0x28u;  // darker than the plate
            lettered += picture.Row(y)[x] == 0xF6F0E4u;
        }
    EXPECT_GT(lettered, 20) << "the text in the game's white";
    EXPECT_GT(shadowed, 20) << "with its shadow";

    // Moving the pointer over OK switches the button to the lit bitmap, 0x445566.
    box.MouseMove(button.x + 2, button.y + 2);
    EXPECT_NE(box.PaintState(), resting);
    ui::Bitmap hovered(800, 600, 0x808080);
    box.Paint(hovered);
    EXPECT_EQ(hovered.Row(button.y + 1)[button.x + 1], 0x445566u);
}

// A display that hands out its events at set times of a virtual clock it advances while the loop
// waits, and keeps what it was given to show.
class ScriptedDisplay final : public ui::Display {
  public:
    // The clock is shared with the test's TimerQueue, so time that passes while the loop waits
    // also makes the timers fire.
    explicit ScriptedDisplay(ui::VirtualClock& clock) : clock_(clock) {}
    // Events must be added in time order, because only the front of the queue is ever checked.
    void At(std::uint32_t ms, DisplayEvent e) { events_.emplace_back(ms, std::move(e)); }
    void Present(const ui::Bitmap& picture) override { shown.push_back(picture); }
    bool WaitEvent(DisplayEvent& e, int timeoutMs) override {
        // When no event falls due within the timeout, the clock moves on by the timeout, or by at
        // least 1 ms when the timeout is zero, so even a zero-timeout wait moves time toward the
        // next event.
        if (events_.empty() || events_.front().first > clock_.NowMs() + timeoutMs) {
            clock_.Advance(static_cast<std::uint32_t>(std::max(timeoutMs, 1)));
            return false;
        }
        // The clock jumps to the event's time but never goes backwards, so the event is due when
        // PollEvent checks it.
        clock_.Set(std::max(clock_.NowMs(), events_.front().first));
        return PollEvent(e);
    }
    bool PollEvent(DisplayEvent& e) override {
        // Only an event whose time has come is handed out; a later one stays at the front until
        // the clock reaches it.
        if (events_.empty() || events_.front().first > clock_.NowMs()) return false;
        e = std::move(events_.front().second);
        events_.pop_front();
        return true;
    }
    void SetCursor(ui::Cursor) override {}
    void SetCaption(const std::string&) override {}
    void SetIcons(const std::vector<std::shared_ptr<const ui::Bitmap>>&) override {}
    void Show(bool) override {}
    bool ShowMessageBox(const std::string&, bool) override { return true; }
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    int WindowScale() const override { return 1; }

    // Every picture presented, in order; the test compares the first and last of them.
    std::vector<ui::Bitmap> shown;

  private:
    ui::VirtualClock& clock_;
    std::deque<std::pair<std::uint32_t, DisplayEvent>> events_;
};

// The window beneath: a flat picture, and the events that reached it.
class Beneath final : public ui::LoopWindow {
  public:
    void Deliver(const DisplayEvent& e) override { delivered.push_back(e.kind); }
    // The constant key and flat picture never change, so any difference in what is shown comes
    // from the box.
    std::uint64_t PictureKey() override { return 7; }
    const ui::Bitmap& Picture() override { return picture; }
    ui::Bitmap picture{800, 600, 0x808080};
    std::vector<DisplayEvent::Kind> delivered;
};

TEST(MessageBoxLoop, TimersGoOnInputGoesOnlyToTheBoxAndTheWindowComesBack) {
    ui::VirtualClock clock;
    ScriptedDisplay display(clock);
    ui::TimerQueue timers(clock);
    ui::KeyboardState keyboard;
    Beneath window;
    MessageBox box;
    int ticks = 0;
    timers.Add("timercas", 100, true, [&] { ++ticks; });
    bool quit = false;
    // Runs each handler at once, so a timer's effects are visible as soon as it fires.
    auto direct = [](const std::function<void()>& h) { h(); };

    DisplayEvent focus;
    focus.kind = DisplayEvent::Kind::kFocusLost;
    display.At(150, KeyEvent(SDL_SCANCODE_UP, true));  // the game's keys reach nothing
    display.At(200, Mouse(DisplayEvent::Kind::kMouseButton, 5, 5, true));
    display.At(210, Mouse(DisplayEvent::Kind::kMouseButton, 5, 5, false));
    display.At(300, focus);  // activation notices still reach the window
    display.At(1050, KeyEvent(SDL_SCANCODE_ESCAPE, true));

    box.Push("Component is buisy");
    ui::RunMessageBox(box,
                      {display, timers, clock, direct, window, keyboard, [&] { quit = true; }});

    EXPECT_FALSE(box.Open());
    EXPECT_FALSE(quit);
    EXPECT_GE(clock.NowMs(), 1050u);
    // The interval timer fires at 100, 200 … 1000 ms; Escape at 1050 closes the box before 1100,
    // which makes 10 ticks.
    EXPECT_EQ(ticks, 10) << "the interval timer fired every 100 ms beneath the box";
    // Of all the scripted events, only the focus notice reaches the window; the Up key and the
    // click go to the box or to nothing.
    EXPECT_EQ(window.delivered, std::vector<DisplayEvent::Kind>{DisplayEvent::Kind::kFocusLost});
    ASSERT_GE(display.shown.size(), 2u);
    // The first picture shown has the box drawn over the window; the last is the window's own
    // picture again.
    EXPECT_NE(display.shown.front().pixels, window.picture.pixels) << "the box was shown";
    EXPECT_EQ(display.shown.back().pixels, window.picture.pixels) << "and then taken away";
}

TEST(MessageBoxLoop, ClosingTheWindowEndsTheBoxAndAsksTheWindowToQuit) {
    ui::VirtualClock clock;
    ScriptedDisplay display(clock);
    ui::TimerQueue timers(clock);
    ui::KeyboardState keyboard;
    // Return is already down in the keyboard state, so the repeat at 10 ms must not dismiss the
    // first message.
    keyboard.SetDown(SDL_SCANCODE_RETURN, true);  // still held from the key that caused it
    Beneath window;
    MessageBox box;
    bool quit = false;
    DisplayEvent close;
    close.kind = DisplayEvent::Kind::kQuit;
    display.At(10, KeyEvent(SDL_SCANCODE_RETURN, true));  // its repeat: the box stays
    display.At(500, close);
    box.Push("one");
    box.Push("two");
    ui::RunMessageBox(box, {display, timers, clock, [](const std::function<void()>& h) { h(); },
                            window, keyboard, [&] { quit = true; }});
    EXPECT_TRUE(quit);
    // Two messages were queued and none was dismissed, yet the box is closed: the quit event ends
    // the box, not only its current message.
    EXPECT_FALSE(box.Open());
    EXPECT_GE(clock.NowMs(), 500u);
}

}  // namespace
