// The one window of the game: a façade over its parts (the display, the message loop, input
// routing and the painter) with the control tree, the interval timers, the idle hook that drives
// the frame tick, activation notices, message boxes, keyboard, mouse and text input. Runs in a
// real SDL window on the real clock, or headless on a virtual clock for scripted runs
// (ScriptRunner drives it then).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/clock.h"
#include "ui/control.h"
#include "ui/display.h"
#include "ui/event_loop.h"
#include "ui/input_router.h"
#include "ui/keyboard_state.h"
#include "ui/message_box.h"
#include "ui/posted_events.h"
#include "ui/timer.h"

namespace ui {

struct WindowOptions {
    std::string caption = "Kerbwhack";
    int width = 800;
    int height = 600;
    bool headless = false;      // no display: virtual clock, nothing shown, message boxes recorded
    int scale = 0;              // the window opens at this many times the picture; 0: the default
    bool fullscreen = false;    // opens fullscreen
    bool virtualClock = false;  // a real window on a virtual clock: a replay shown as a film
    std::vector<std::shared_ptr<const Bitmap>> icons{};  // the window icon in its sizes
    MessageBoxArt messageBoxArt{};                       // the pictures of the message box
};

class Application {
  public:
    // A real application opens its window at once (throws std::runtime_error when there is no
    // display) and runs on the real clock; a headless one touches no display or sound device and
    // runs on a virtual clock that only RunUntil and RunFrames advance.
    explicit Application(WindowOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool Headless() const;
    const Clock& GetClock() const;
    // What shows the window: the SDL window, or in a headless run a NullDisplay.
    Display& GetDisplay();

    // The window's client area: the root of the control tree, 800 x 600 at (0, 0).
    Control& Root();
    Control* Find(const std::string& name) { return Root().Find(name); }

    // Timers, fired in order of due time; ties in the order they were created.
    Timer& AddTimer(const std::string& name, int intervalMs, bool enabled,
                    std::function<void()> handler);
    Timer* FindTimer(const std::string& name);
    std::vector<Timer*> Timers();

    // Called on idle turns of the loop, at most 60 times a second (on the virtual clock at
    // n * 1000 / 60 ms exactly); it returns whether a frame tick happened, which the loop counts.
    void SetIdleHandler(std::function<bool()> handler);
    // Called before the window's picture is painted (to be shown, for a screenshot or under a
    // message box), so that whatever it shows is complete.
    void SetBeforePaintHandler(std::function<void()> handler);
    std::uint64_t FrameTicks() const;
    // Activation notices: the window gained or lost the foreground (keyboard focus).
    void SetActivationHandler(std::function<void(bool active)> handler);
    bool Active() const;
    // Keys pressed while no edit box has the focus (an edit box takes its keys as text), by SDL
    // scancode, after the keyboard state has them.
    void SetKeyHandler(std::function<void(int scancode)> handler);
    // A paused window: no timer fires and the timers' time stands, so each keeps its phase.
    void SetPaused(bool paused);
    bool Paused() const;
    // What the window's close button (and SIGTERM) does; without a handler it closes the window.
    void SetQuitHandler(std::function<void()> handler);

    KeyboardState& Keyboard();
    // The gamepads connected and what they hold.
    const PadStates& Pads() const;
    // Gamepad buttons pressed while the window has the focus, by PadButton.
    void SetPadButtonHandler(std::function<void(int button)> handler);
    // The edit box with the focus, which takes typed text and editing keys; null for none.
    void SetFocusControl(Edit* edit);
    Edit* FocusControl() const;

    // A message box: drawn inside a real window and modal (timers go on, the frame tick waits
    // for OK), its text echoed on standard error; recorded in headless runs.
    void ShowMessage(const std::string& text);
    // Texts of the message boxes shown since the last call.
    std::vector<std::string> TakeMessages();

    // Runs a handler as the window's event dispatcher does: an exception it raises ends the
    // handler and its text is shown in a message box; the program goes on.
    void Dispatch(const std::function<void()>& handler);

    // The queue through which other threads hand handlers to the window's thread (a worker's
    // result, say). A real window runs them on its next turn; a headless run only in RunPosted.
    std::shared_ptr<PostedEvents> Posted() const;
    // Runs the handlers posted so far, in order, as the dispatcher runs any handler.
    void RunPosted();

    // Real window: runs the message loop until Close(). Returns the process exit code.
    int Run();
    // Headless: runs timers and frames until the virtual clock reads `ms`.
    void RunUntil(std::uint32_t ms);
    // Headless: runs until `n` more frame ticks have happened; throws std::runtime_error when
    // the frame tick has not run for a minute of virtual time (the window inactive, say).
    void RunFrames(std::uint64_t n);
    void Close();
    bool Closed() const;

    // Replays (on a virtual clock): the clock moves on to `ms`; then a frame slot runs, a timer
    // fires (false when it cannot), an event of the display is delivered as the real loop
    // delivers it (the close request included).
    void ReplayTime(std::uint32_t ms);
    void ReplaySlot();
    bool ReplayTimer(int number);
    void ReplayEvent(const DisplayEvent& event);
    // Shows the window's picture now (a replay shown as a film); `exposed`: all of it.
    void PresentWindow(bool exposed);
    // How many message boxes have been shown since the start, and the texts of the latest
    // `n` of them still kept (a digest names those since the one before).
    std::uint64_t MessagesShown() const;
    std::vector<std::string> LatestMessages(std::size_t n) const;

    // Input as the real window would deliver it (used by scripted runs and tests).
    void InjectKey(int scancode, bool down);
    void InjectText(const std::string& utf8);
    void InjectMouseMove(int x, int y);
    void InjectMouseButton(int x, int y, bool down);
    void InjectFocus(bool active);
    void InjectPointerLeave();
    // A gamepad event (kPadAdded, kPadRemoved, kPadButton, kPadAxis) as the display gives it.
    void InjectPadEvent(const DisplayEvent& event);

    // The window exactly as the player sees it.
    const Bitmap& RenderWindow();
    // Changes whenever RenderWindow would paint something different: the controls, the caret's
    // blink, the hint. The real window repaints only when it changes.
    std::uint64_t WindowPaintKey();
    // Throws std::runtime_error when the file cannot be written.
    void SaveScreenshot(const std::string& pngPath);

    // Brings auto-sized and bottom-aligned labels up to date (painting and input do it too).
    void Layout();
    // The topmost visible control under the window point (x, y), or null outside the window.
    Control* ControlAt(int x, int y);
    // The pointer's shape and the hint shown at the moment ("" for none).
    Cursor CurrentCursor() const;
    std::string ShownHint() const;
    // When the pointer must rest on a control before its hint shows, and how long it then stays.
    static constexpr std::uint32_t kHintPauseMs = InputRouter::kHintPauseMs;
    static constexpr std::uint32_t kHintHideMs = InputRouter::kHintHideMs;
    // The frame slots: at most 60 a second, slot n at n * 1000 / 60 ms.
    static constexpr int kFrameSlotsPerSecond = EventLoop::kFrameSlotsPerSecond;
    // The last frame slot at or before `ms`.
    static std::uint64_t FrameSlotAt(std::uint64_t ms) { return EventLoop::FrameSlotAt(ms); }
    static std::uint64_t FrameSlotTime(std::uint64_t slot) {
        return EventLoop::FrameSlotTime(slot);
    }

  private:
    struct Impl;
    void ShowBox(const std::string& text, bool error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
