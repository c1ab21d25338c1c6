// The window as a façade: builds its parts (one choice between a real and a headless window)
// and hands each call to the part whose job it is.
#include "ui/application.h"

#include <algorithm>
#include <cstdio>

#include "ui/codepage.h"
#include "ui/control_tree.h"
#include "ui/journal.h"
#include "ui/message_box_loop.h"
#include "ui/null_display.h"
#include "ui/painter.h"
#include "ui/png_file.h"
#include "ui/presenter.h"
#include "ui/real_loop.h"
#include "ui/sdl_display.h"
#include "ui/virtual_loop.h"

namespace ui {
namespace {

// The oldest messages are dropped only in ShowBox's path where the display showed the box; the
// replay path keeps them all.
constexpr std::size_t kMaxKeptMessages = 256;  // a real window keeps the latest only

struct Backend {
    std::unique_ptr<Display> display;
    std::unique_ptr<EventLoop> loop;
};

// The one place a headless run differs from a real one: what shows the window, and which clock
// and loop drive it.
Backend MakeBackend(const WindowOptions& o, EventLoop::Dispatcher dispatch, LoopWindow& window) {
    Backend b;
    if (o.headless) {
        b.display = std::make_unique<NullDisplay>();
        b.loop = std::make_unique<VirtualLoop>(std::move(dispatch));
    } else {
        // A real window may still run on a virtual clock; only RealLoop is given the display and
        // the window to pull frames and deliver events through.
        b.display = std::make_unique<SdlDisplay>(o.width, o.height, o.scale, o.fullscreen);
        if (o.virtualClock)
            b.loop = std::make_unique<VirtualLoop>(std::move(dispatch));
        else
            b.loop = std::make_unique<RealLoop>(std::move(dispatch), *b.display, window);
    }
    return b;
}

// The root panel has no bevel and spans the whole window at its logical width and height.
std::unique_ptr<Panel> MakeRoot(const WindowOptions& o) {
    auto root = std::make_unique<Panel>();
    root->bevel = Bevel::None;
    root->SetBounds(0, 0, o.width, o.height);
    return root;
}

}  // namespace

// Members are built in the order they are declared, and the initializer list depends on it:
// backend reads options, display and loop refer into backend, and router needs root, loop and
// display. Reordering the fields would hand out members that are not yet built.
struct Application::Impl final : LoopWindow {
    Impl(WindowOptions o, Application& app)
        : options(std::move(o)),
          backend(MakeBackend(options, DispatchThrough(app), *this)),
          display(*backend.display),
          loop(*backend.loop),
          root(MakeRoot(options)),
          router(*root, loop.GetClock(), display, DispatchThrough(app)),
          painter(options.width, options.height),
          box(options.messageBoxArt, options.width, options.height),
          dispatch(DispatchThrough(app)) {
        display.SetCaption(options.caption);
        display.SetIcons(options.icons);
        display.Show(true);
        // Every timer firing passes the journal's door, in the window's loop and the box's.
        Journal::Get().SetClock(&loop.GetClock());
        loop.Timers().SetFireObserver([](int number) { Journal::Get().Timer(number); });
    }
    // The journal's clock pointer is cleared because the clock belongs to the loop, which is
    // destroyed along with Impl.
    ~Impl() override { Journal::Get().SetClock(nullptr); }

    // Every handler the loop or the router runs passes through Application::Dispatch, which turns
    // an exception into an error box.
    static EventLoop::Dispatcher DispatchThrough(Application& app) {
        return [&app](const std::function<void()>& h) { app.Dispatch(h); };
    }

    // Every event, whether from the display, injected or replayed, reaches the journal first. A
    // quit event with no handler closes the loop; otherwise the handler runs through the
    // dispatcher.
    void Deliver(const DisplayEvent& event) override {
        Journal::Get().Input(event);
        if (event.kind != DisplayEvent::Kind::kQuit) return router.Deliver(event);
        if (!quit) return loop.Close();
        // A copy is run, so the handler may call SetQuitHandler without destroying the function
        // object that is running.
        auto handler = quit;
        dispatch(handler);
    }
    // The before-paint handler and the layout run before the key is taken, so it reflects what
    // Picture would paint.
    std::uint64_t PictureKey() override {
        PrepareToPaint();
        return Painter::Key(*root, router.Hint());
    }
    const Bitmap& Picture() override {
        PrepareToPaint();
        return painter.Paint(*root, router.Hint());
    }
    // PictureKey prepared the window just before; the game's handler is not run again here, as
    // it could open a message box, whose loop may resize the window and free the lent frame.
    bool PaintInto(const PixelView& frame, std::uint64_t generation) override {
        LayOut();
        return painter.PaintInto(*root, router.Hint(), frame, generation);
    }
    // The list passed in is replaced, not appended to, and the call always reports success.
    bool TakeChangedAreas(std::vector<Rect>& areas) override {
        areas = painter.TakeChangedAreas();
        return true;
    }
    void PrepareToPaint() {
        if (beforePaint) beforePaint();
        LayOut();
    }
    // The caret is placed after the layout, as the layout may have moved its control.
    void LayOut() {
        LayoutTree(*root);
        router.UpdateCaret();
    }

    WindowOptions options;
    Backend backend;
    Display& display;
    EventLoop& loop;
    std::unique_ptr<Panel> root;
    InputRouter router;
    Painter painter;
    std::vector<std::string> messages;
    // Counts every message ever shown; unlike messages, it is neither trimmed nor emptied by
    // TakeMessages.
    std::uint64_t messagesShown = 0;
    std::unique_ptr<Presenter> filmPresenter;  // a replay shown as a film presents itself
    MessageBox box;
    bool boxShowing = false;  // the box's loop runs: a new message waits in its queue
    EventLoop::Dispatcher dispatch;
    std::function<void()> quit;
    std::function<void()> beforePaint;
};

Application::Application(WindowOptions options)
    : impl_(std::make_unique<Impl>(std::move(options), *this)) {}

Application::~Application() = default;

bool Application::Headless() const {
    return impl_->options.headless;
}
// The clock of whichever loop MakeBackend chose, virtual or real.
const Clock& Application::GetClock() const {
    return impl_->loop.GetClock();
}
Display& Application::GetDisplay() {
    return impl_->display;
}
Control& Application::Root() {
    return *impl_->root;
}

Timer& Application::AddTimer(const std::string& name, int intervalMs, bool enabled,
                             std::function<void()> handler) {
    return impl_->loop.Timers().Add(name, intervalMs, enabled, std::move(handler));
}
Timer* Application::FindTimer(const std::string& name) {
    return impl_->loop.Timers().Find(name);
}
std::vector<Timer*> Application::Timers() {
    return impl_->loop.Timers().All();
}

void Application::SetIdleHandler(std::function<bool()> handler) {
    impl_->loop.SetIdleHandler(std::move(handler));
}
void Application::SetBeforePaintHandler(std::function<void()> handler) {
    impl_->beforePaint = std::move(handler);
}
std::uint64_t Application::FrameTicks() const {
    return impl_->loop.FrameTicks();
}
void Application::SetActivationHandler(std::function<void(bool active)> handler) {
    impl_->router.SetActivationHandler(std::move(handler));
}
bool Application::Active() const {
    return impl_->router.Active();
}
void Application::SetQuitHandler(std::function<void()> handler) {
    impl_->quit = std::move(handler);
}
void Application::SetKeyHandler(std::function<void(int scancode)> handler) {
    impl_->router.SetKeyHandler(std::move(handler));
}
// Pauses only the timers; the loop keeps running and delivering input.
void Application::SetPaused(bool paused) {
    impl_->loop.Timers().SetPaused(paused);
}
bool Application::Paused() const {
    return impl_->loop.Timers().Paused();
}
const PadStates& Application::Pads() const {
    return impl_->router.Pads();
}

void Application::SetPadButtonHandler(std::function<void(int button)> handler) {
    impl_->router.SetPadButtonHandler(std::move(handler));
}

KeyboardState& Application::Keyboard() {
    return impl_->router.Keyboard();
}
void Application::SetFocusControl(Edit* edit) {
    impl_->router.SetFocusControl(edit);
}
Edit* Application::FocusControl() const {
    return impl_->router.FocusControl();
}

void Application::ShowMessage(const std::string& text) {
    ShowBox(text, false);
}

// Every message is stored and counted first, even one the display dismisses at once or one shown
// only while replaying.
void Application::ShowBox(const std::string& text, bool error) {
    Impl& d = *impl_;
    d.messages.push_back(text);
    ++d.messagesShown;
    Journal& journal = Journal::Get();
    if (journal.Replaying()) {
        // The box's own loop ran in the recorded window: its events come from the journal. The
        // box is only shown (a film draws it over the window) until they are over.
        d.box.Push(text);
        if (d.boxShowing) return;  // the message joined the open box's queue
        d.boxShowing = true;
        // ReplayBox reports whether the recorded box's loop ran; only then is the router told that
        // input was taken away, as in the recorded run.
        const bool ran = journal.ReplayBox();
        d.box.DismissAll();
        d.boxShowing = false;
        if (ran) d.router.InputTakenAway();
        return;
    }
    if (!d.display.ShowMessageBox(text, error)) return;  // recorded and dismissed at once
    // Removes only the oldest message, and only in this path, once the count passes
    // kMaxKeptMessages.
    if (d.messages.size() > kMaxKeptMessages) d.messages.erase(d.messages.begin());
    // Echoed, so the text is never lost, even if nobody looks at the window.
    std::fprintf(stderr, "kerbwhack: %s\n", FromCodePage(text).c_str());
    d.box.Push(text);
    // A message raised while the box's loop runs, from a timer or a handler inside it, only joins
    // the queue; the outer RunMessageBox goes on to show it.
    if (d.boxShowing) return;
    d.boxShowing = true;
    // BoxOpened and BoxClosed mark in the journal where the box's nested loop starts and ends.
    journal.BoxOpened();
    // Blocks until the box is done, running its own loop on the window's display, timers and
    // latched clock, with handlers still passing through Dispatch. Closing the window from the box
    // posts a close event to the journal and closes the main loop.
    RunMessageBox(d.box, {d.display, d.loop.Timers(), d.loop.LatchedClock(),
                          Impl::DispatchThrough(*this), d, d.router.Keyboard(), [&d] {
                              Journal::Get().Post("window", "close");
                              d.loop.Close();
                          }});
    journal.BoxClosed();
    // Cleared only after the box ends, so the next message opens a new box instead of queueing.
    d.boxShowing = false;
    d.router.InputTakenAway();
}

// The swap leaves the stored list empty; MessagesShown is not changed.
std::vector<std::string> Application::TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(impl_->messages);
    return taken;
}

// A handler that throws is not let out: its message, or "Unknown error" for anything that is not a
// std::exception, is shown in an error box. ShowBox may run the box's loop, whose handlers come
// back through here, so calls can nest.
void Application::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowBox(e.what(), true);
    } catch (...) {
        ShowBox("Unknown error", true);
    }
}

std::shared_ptr<PostedEvents> Application::Posted() const {
    return impl_->loop.Posted();
}
void Application::RunPosted() {
    impl_->loop.RunPosted();
}

int Application::Run() {
    return impl_->loop.Run();
}
void Application::RunUntil(std::uint32_t ms) {
    impl_->loop.RunUntil(ms);
}
void Application::RunFrames(std::uint64_t n) {
    impl_->loop.RunFrames(n);
}
void Application::Close() {
    impl_->loop.Close();
}
bool Application::Closed() const {
    return impl_->loop.Closed();
}

void Application::ReplayTime(std::uint32_t ms) {
    impl_->loop.ReplayTime(ms);
}
void Application::ReplaySlot() {
    impl_->loop.ReplaySlot();
}
bool Application::ReplayTimer(int number) {
    return impl_->loop.ReplayTimer(number);
}
// Replayed events go through Deliver, so the journal sees them just as it sees live input.
void Application::ReplayEvent(const DisplayEvent& event) {
    impl_->Deliver(event);
}
// The presenter is made on the first call. While the box is open, BoxOverWindow is presented, so
// the film shows the box drawn over the window.
void Application::PresentWindow(bool exposed) {
    Impl& d = *impl_;
    if (!d.filmPresenter) d.filmPresenter = std::make_unique<Presenter>(d.display);
    if (!d.box.Open()) return d.filmPresenter->Present(d, exposed);
    BoxOverWindow over(d, d.box);
    d.filmPresenter->Present(over, exposed);
}
std::uint64_t Application::MessagesShown() const {
    return impl_->messagesShown;
}
// n is cut to the number kept: with 3 messages and n = 5 all 3 are returned, oldest first.
std::vector<std::string> Application::LatestMessages(std::size_t n) const {
    const auto& all = impl_->messages;
    n = std::min(n, all.size());
    return {all.end() - static_cast<std::ptrdiff_t>(n), all.end()};
}

// Injected input goes the way of the display's events, through the journal's door too.
void Application::InjectKey(int scancode, bool down) {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kKey;
    e.scancode = scancode;
    e.down = down;
    impl_->Deliver(e);
}
void Application::InjectText(const std::string& utf8) {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kText;
    e.text = utf8;
    impl_->Deliver(e);
}
void Application::InjectMouseMove(int x, int y) {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kMouseMove;
    e.x = x, e.y = y;
    impl_->Deliver(e);
}
void Application::InjectMouseButton(int x, int y, bool down) {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kMouseButton;
    e.x = x, e.y = y, e.down = down;
    impl_->Deliver(e);
}
void Application::InjectFocus(bool active) {
    DisplayEvent e;
    e.kind = active ? DisplayEvent::Kind::kFocusGained : DisplayEvent::Kind::kFocusLost;
    impl_->Deliver(e);
}
void Application::InjectPointerLeave() {
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::kPointerLeft;
    impl_->Deliver(e);
}
void Application::InjectPadEvent(const DisplayEvent& event) {
    impl_->Deliver(event);
}

// Goes through Picture, so the before-paint handler and the layout run first, as for a frame.
const Bitmap& Application::RenderWindow() {
    return impl_->Picture();
}
std::uint64_t Application::WindowPaintKey() {
    return impl_->PictureKey();
}
void Application::SaveScreenshot(const std::string& pngPath) {
    WritePng(RenderWindow(), pngPath);
}

// Only the layout runs here; the before-paint handler is not called and the caret is not moved,
// unlike in the paint path.
void Application::Layout() {
    LayoutTree(*impl_->root);
}
Control* Application::ControlAt(int x, int y) {
    return impl_->router.ControlAt(x, y);
}
Cursor Application::CurrentCursor() const {
    return impl_->router.CurrentCursor();
}
std::string Application::ShownHint() const {
    return impl_->router.Hint().text;
}

}  // namespace ui
