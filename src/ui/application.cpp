// The window and its message loop: real (SDL window, real clock, sleeping between events) or
// headless (virtual clock, nothing shown). Input is dispatched to the control tree here.
#include "ui/application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "ui/canvas.h"
#include "ui/codepage.h"
#include "ui/paint_key.h"
#include "ui/png_file.h"
#include "ui/timer_queue.h"

namespace ui {
namespace {

class RealClock final : public Clock {
  public:
    std::uint32_t NowMs() const override {
        auto d = std::chrono::steady_clock::now() - start_;
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

constexpr std::uint32_t kCaretBlinkMs = 530;
constexpr std::size_t kMaxKeptMessages = 256;  // a real window keeps the latest only
constexpr std::uint64_t kStalledSlots = 3600;  // a virtual minute without a frame tick
constexpr std::uint32_t kHintBackground = 0xFFFFE1;

// Whether child i is wholly covered by a later visible, opaque sibling.
bool Covered(const std::vector<std::unique_ptr<Control>>& children, std::size_t i) {
    const Control& c = *children[i];
    for (std::size_t j = children.size(); j-- > i + 1;) {
        const Control& o = *children[j];
        if (!o.Visible() || !o.Opaque()) continue;
        if (o.Left() <= c.Left() && o.Top() <= c.Top() &&
            o.Left() + o.Width() >= c.Left() + c.Width() &&
            o.Top() + o.Height() >= c.Top() + c.Height())
            return true;
    }
    return false;
}

void PaintTree(Control& c, Canvas& canvas) {
    if (!c.Visible()) return;
    const int ox = canvas.OriginX(), oy = canvas.OriginY();
    const Rect clip = canvas.Clip();
    canvas.Enter(c.Left(), c.Top(), c.Width(), c.Height());
    if (!canvas.Clip().Empty()) {
        const int cx = canvas.OriginX(), cy = canvas.OriginY();
        const Rect own = canvas.Clip();
        c.Paint(canvas);
        canvas.SetState(cx, cy, own);
        if (!c.Children().empty()) {
            Rect client = c.ClientRect();
            canvas.Enter(client.x, client.y, client.w, client.h);
            int dx = 0, dy = 0;
            c.ChildOffset(dx, dy);
            const Rect inner = canvas.Clip();
            const auto& children = c.Children();
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (Covered(children, i)) continue;
                canvas.SetState(cx + dx, cy + dy, inner);
                PaintTree(*children[i], canvas);
            }
        }
    }
    canvas.SetState(ox, oy, clip);
}

void LayoutTree(Control& c) {
    c.UpdateLayout();
    for (auto& child : c.Children()) LayoutTree(*child);
}

// The topmost visible control at (x, y) in c's own coordinates.
Control* HitTree(Control& c, int x, int y) {
    if (!c.Visible() || !c.HitTest(x, y)) return nullptr;
    if (c.ClientRect().Contains(x, y)) {
        int dx = 0, dy = 0;
        c.ChildOffset(dx, dy);
        const auto& children = c.Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            Control& child = *children[i];
            if (Control* hit = HitTree(child, x - dx - child.Left(), y - dy - child.Top()))
                return hit;
        }
    }
    return &c;
}

void CollectEdits(Control& c, std::vector<Edit*>& edits) {
    if (auto* e = dynamic_cast<Edit*>(&c)) edits.push_back(e);
    for (auto& child : c.Children()) CollectEdits(*child, edits);
}

}  // namespace

struct Application::Impl {
    explicit Impl(WindowOptions o)
        : options(std::move(o)),
          clock(options.headless ? std::unique_ptr<Clock>(new VirtualClock)
                                 : std::unique_ptr<Clock>(new RealClock)),
          timers(*clock),
          frame(options.width, options.height, kGameBackground) {
        root = std::make_unique<Panel>();
        root->bevel = Bevel::None;
        root->SetBounds(0, 0, options.width, options.height);
    }

    WindowOptions options;
    std::unique_ptr<Clock> clock;
    TimerQueue timers;
    std::unique_ptr<Panel> root;
    std::function<bool()> idle;
    std::function<void(bool)> activation;
    std::uint64_t frameTicks = 0;
    std::uint64_t lastSlot = 0;
    bool active = true;
    KeyboardState keyboard;
    Edit* focus = nullptr;
    std::uint32_t caretSince = 0;
    std::uint64_t shownKey = 0;  // the paint key of the picture last shown
    bool shownKeyValid = false;
    std::vector<std::string> messages;
    bool closed = false;

    int mouseX = -1, mouseY = -1;
    Control* hover = nullptr;  // under the pointer, for hints and the cursor
    std::uint32_t hoverSince = 0;
    bool hintDismissed = false;
    Control* pressed = nullptr;  // has the mouse captured while the left button is held
    Cursor cursor = Cursor::Arrow;

    Bitmap frame;
    Bitmap shown;  // what the window last presented

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    SDL_Cursor* handCursor = nullptr;
    SDL_Surface* icon = nullptr;

    std::uint32_t Now() const { return clock->NowMs(); }
    VirtualClock& Virtual() { return static_cast<VirtualClock&>(*clock); }
};

std::uint64_t Application::FrameSlotAt(std::uint64_t ms) {
    return (kFrameSlotsPerSecond * (ms + 1) - 1) / 1000;
}

std::uint64_t Application::FrameSlotTime(std::uint64_t slot) {
    return slot * 1000 / kFrameSlotsPerSecond;
}

Application::Application(WindowOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    if (impl_->options.headless) return;
    Impl& d = *impl_;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    d.window = SDL_CreateWindow(d.options.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, d.options.width, d.options.height,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!d.window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open the window: " + why);
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (d.renderer)
        d.texture =
            SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              d.options.width, d.options.height);
    if (!d.renderer || !d.texture) {
        std::string why = SDL_GetError();
        if (d.renderer) SDL_DestroyRenderer(d.renderer);
        SDL_DestroyWindow(d.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot draw into the window: " + why);
    }
    // The icon: the largest of the sizes given.
    const Bitmap* best = nullptr;
    for (const auto& b : d.options.icons)
        if (b && !b->Empty() && (!best || b->width > best->width)) best = b.get();
    if (best) {
        d.icon = SDL_CreateRGBSurfaceWithFormat(0, best->width, best->height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        if (d.icon) {
            for (int y = 0; y < best->height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(
                    static_cast<std::uint8_t*>(d.icon->pixels) + y * d.icon->pitch);
                for (int x = 0; x < best->width; ++x) row[x] = best->Row(y)[x] | 0xFF000000u;
            }
            SDL_SetWindowIcon(d.window, d.icon);
        }
    }
    d.arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    d.handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (d.arrowCursor) SDL_SetCursor(d.arrowCursor);
}

Application::~Application() {
    Impl& d = *impl_;
    if (d.options.headless) return;
    if (d.handCursor) SDL_FreeCursor(d.handCursor);
    if (d.arrowCursor) SDL_FreeCursor(d.arrowCursor);
    if (d.texture) SDL_DestroyTexture(d.texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.icon) SDL_FreeSurface(d.icon);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also releases what its start-up took (the D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool Application::Headless() const {
    return impl_->options.headless;
}
const Clock& Application::GetClock() const {
    return *impl_->clock;
}
Control& Application::Root() {
    return *impl_->root;
}

Timer& Application::AddTimer(const std::string& name, int intervalMs, bool enabled,
                             std::function<void()> handler) {
    return impl_->timers.Add(name, intervalMs, enabled, std::move(handler));
}
Timer* Application::FindTimer(const std::string& name) {
    return impl_->timers.Find(name);
}
std::vector<Timer*> Application::Timers() {
    return impl_->timers.All();
}

void Application::SetIdleHandler(std::function<bool()> handler) {
    impl_->idle = std::move(handler);
}
std::uint64_t Application::FrameTicks() const {
    return impl_->frameTicks;
}
void Application::SetActivationHandler(std::function<void(bool active)> handler) {
    impl_->activation = std::move(handler);
}
bool Application::Active() const {
    return impl_->active;
}
KeyboardState& Application::Keyboard() {
    return impl_->keyboard;
}

void Application::SetFocusControl(Edit* edit) {
    Impl& d = *impl_;
    if (d.focus) d.focus->focused = false;
    d.focus = edit;
    if (edit) {
        edit->focused = true;
        edit->caret = std::min(edit->caret, edit->text.size());
    }
    d.caretSince = d.Now();
}
Edit* Application::FocusControl() const {
    return impl_->focus;
}

void Application::ShowMessage(const std::string& text) {
    ShowBox(text, false);
}

void Application::ShowBox(const std::string& text, bool error) {
    Impl& d = *impl_;
    d.messages.push_back(text);
    if (d.options.headless) return;  // recorded and dismissed at once
    if (d.messages.size() > kMaxKeptMessages) d.messages.erase(d.messages.begin());
    std::string utf8 = FromCodePage(text);
    SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             d.options.caption.c_str(), utf8.c_str(), d.window);
    // Keys released while the box had the keyboard never reached us.
    d.keyboard.ReleaseAll();
    d.pressed = nullptr;
}

std::vector<std::string> Application::TakeMessages() {
    std::vector<std::string> taken;
    taken.swap(impl_->messages);
    return taken;
}

void Application::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowBox(e.what(), true);
    } catch (...) {
        ShowBox("Unknown error", true);
    }
}

// Runs the idle handler for one frame slot.
void Application::RunSlot() {
    Impl& d = *impl_;
    if (!d.idle) return;
    bool ticked = false;
    auto handler = d.idle;
    Dispatch([&] { ticked = handler(); });
    if (ticked) ++d.frameTicks;
}

void Application::RunUntil(std::uint32_t ms) {
    Impl& d = *impl_;
    if (!d.options.headless) throw std::logic_error("RunUntil drives only a headless window");
    auto dispatcher = [this](const std::function<void()>& h) { Dispatch(h); };
    while (!d.closed) {
        std::uint32_t now = d.Now();
        if (ms < now) return;
        // At each instant the due timers fire first, then the frame slot.
        d.timers.FireDue(now, dispatcher);
        if (d.closed) return;
        std::uint64_t slot = FrameSlotAt(now);
        if (slot > d.lastSlot) {
            d.lastSlot = slot;
            RunSlot();
        }
        // Without an idle handler the slots have nothing to run: step from timer to timer.
        std::uint64_t next = d.idle ? FrameSlotTime(d.lastSlot + 1) : std::uint64_t{ms} + 1;
        std::int64_t timerIn = d.timers.MsUntilNextDue(now);
        if (timerIn >= 0)
            next = std::min<std::uint64_t>(next, now + std::max<std::int64_t>(timerIn, 1));
        if (next > ms) {
            d.Virtual().Set(ms);
            return;
        }
        d.Virtual().Set(static_cast<std::uint32_t>(next));
    }
}

void Application::RunFrames(std::uint64_t n) {
    Impl& d = *impl_;
    std::uint64_t target = d.frameTicks + n;
    std::uint64_t idleSlots = 0;
    while (!d.closed && d.frameTicks < target) {
        std::uint64_t before = d.frameTicks;
        RunUntil(static_cast<std::uint32_t>(FrameSlotTime(d.lastSlot + 1)));
        idleSlots = d.frameTicks == before ? idleSlots + 1 : 0;
        if (idleSlots >= kStalledSlots)
            throw std::runtime_error(
                "the frame tick has not run for a minute of virtual time (is the window "
                "inactive?)");
    }
}

void Application::Close() {
    impl_->closed = true;
}
bool Application::Closed() const {
    return impl_->closed;
}

void Application::Layout() {
    LayoutTree(*impl_->root);
}

Control* Application::ControlAt(int x, int y) {
    Layout();
    Control& root = *impl_->root;
    return HitTree(root, x - root.Left(), y - root.Top());
}

Cursor Application::CurrentCursor() const {
    return impl_->cursor;
}

std::string Application::ShownHint() const {
    const Impl& d = *impl_;
    if (!d.hover || d.hintDismissed || d.hover->hint.empty() || !d.hover->Showing()) return {};
    std::uint32_t rested = d.Now() - d.hoverSince;
    if (rested < kHintPauseMs || rested >= kHintPauseMs + kHintHideMs) return {};
    return d.hover->hint;
}

void Application::InjectKey(int scancode, bool down) {
    Impl& d = *impl_;
    d.keyboard.SetDown(scancode, down);
    if (!down) return;
    Dispatch([&] {
        if (scancode == SDL_SCANCODE_TAB) {
            // Tab moves the focus to the next edit box that can take it.
            std::vector<Edit*> edits;
            CollectEdits(*d.root, edits);
            std::vector<Edit*> usable;
            for (Edit* e : edits)
                if (e->Showing() && e->Usable()) usable.push_back(e);
            if (usable.empty()) return;
            auto it = std::find(usable.begin(), usable.end(), d.focus);
            SetFocusControl(it == usable.end() || ++it == usable.end() ? usable.front() : *it);
            return;
        }
        Edit* e = d.focus;
        if (!e || !e->Showing() || !e->Usable()) return;
        switch (scancode) {
            case SDL_SCANCODE_BACKSPACE:
                e->Backspace();
                break;
            case SDL_SCANCODE_DELETE:
                e->Delete();
                break;
            case SDL_SCANCODE_LEFT:
                e->MoveCaret(-1);
                break;
            case SDL_SCANCODE_RIGHT:
                e->MoveCaret(1);
                break;
            case SDL_SCANCODE_HOME:
                e->Home();
                break;
            case SDL_SCANCODE_END:
                e->End();
                break;
            default:
                return;
        }
        d.caretSince = d.Now();
    });
}

void Application::InjectText(const std::string& utf8) {
    Impl& d = *impl_;
    Edit* e = d.focus;
    if (!e || !e->Showing() || !e->Usable()) return;
    Dispatch([&] { e->Insert(ToCodePage(utf8)); });
    d.caretSince = d.Now();
}

void Application::InjectMouseMove(int x, int y) {
    Impl& d = *impl_;
    d.mouseX = x, d.mouseY = y;
    Control* hit = ControlAt(x, y);
    if (hit != d.hover) {
        d.hover = hit;
        d.hoverSince = d.Now();
        d.hintDismissed = false;
    }
    d.cursor = hit && hit->Usable() ? hit->cursor : Cursor::Arrow;
    if (!d.options.headless) {
        SDL_Cursor* c = d.cursor == Cursor::Hand ? d.handCursor : d.arrowCursor;
        if (c && SDL_GetCursor() != c) SDL_SetCursor(c);
    }
    // While the left button is held the pressed control has the mouse captured.
    Control* target = d.pressed ? d.pressed : hit;
    if (!target || !target->Usable()) return;
    Rect r = target->ScreenRect();
    int lx = x - r.x, ly = y - r.y;
    Dispatch([&] {
        if (auto* bar = dynamic_cast<TrackBar*>(target); bar && bar == d.pressed)
            bar->SetPosition(bar->PositionAt(lx));
        if (target->onMouseMove) {
            auto handler = target->onMouseMove;
            handler(lx, ly);
        }
    });
}

void Application::InjectMouseButton(int x, int y, bool down) {
    Impl& d = *impl_;
    if (x != d.mouseX || y != d.mouseY) InjectMouseMove(x, y);
    Control* hit = ControlAt(x, y);
    d.hintDismissed = true;  // a press hides the hint until the pointer enters another control
    if (down) {
        if (d.pressed) return;  // already held
        d.pressed = hit;
        if (!hit || !hit->Usable()) return;
        Rect r = hit->ScreenRect();
        Dispatch([&] {
            if (auto* edit = dynamic_cast<Edit*>(hit)) SetFocusControl(edit);
            if (auto* button = dynamic_cast<Button*>(hit)) button->pressed = true;
            if (auto* bar = dynamic_cast<TrackBar*>(hit))
                bar->SetPosition(bar->PositionAt(x - r.x));
        });
        return;
    }
    Control* pressed = d.pressed;
    d.pressed = nullptr;
    if (!pressed) return;
    if (auto* button = dynamic_cast<Button*>(pressed)) button->pressed = false;
    // A click is press and release on the same control.
    if (hit == pressed && pressed->Usable() && pressed->onClick) {
        auto handler = pressed->onClick;
        Dispatch(handler);
    }
}

void Application::InjectFocus(bool active) {
    Impl& d = *impl_;
    if (active == d.active) return;
    d.active = active;
    d.keyboard.SetFocus(active);
    if (!active) {
        d.keyboard.ReleaseAll();  // releases while away never reach the window
        if (auto* button = dynamic_cast<Button*>(d.pressed)) button->pressed = false;
        d.pressed = nullptr;
    }
    if (d.activation) {
        auto handler = d.activation;
        Dispatch([&] { handler(active); });
    }
}

void Application::UpdateCaretPhase() {
    Impl& d = *impl_;
    if (d.focus) d.focus->caretShown = ((d.Now() - d.caretSince) / kCaretBlinkMs) % 2 == 0;
}

std::uint64_t Application::WindowPaintKey() {
    Impl& d = *impl_;
    Layout();
    UpdateCaretPhase();
    PaintKey key;
    key.Add(TreePaintKey(*d.root));
    const std::string hint = ShownHint();
    key.Add(hint);
    if (!hint.empty()) {
        key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.mouseX)));
        key.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.mouseY)));
    }
    return key.Value();
}

const Bitmap& Application::RenderWindow() {
    Impl& d = *impl_;
    Layout();
    UpdateCaretPhase();
    Canvas canvas(d.frame);
    PaintTree(*d.root, canvas);
    std::string hint = ShownHint();
    if (!hint.empty()) {
        // A tooltip below the pointer, kept inside the window.
        Font font;
        int tw = 0, th = 0;
        Canvas::MeasureText(hint, font, tw, th);
        Rect box{d.mouseX, d.mouseY + 20, tw + 6, th + 4};
        box.x = std::clamp(box.x, 0, std::max(0, d.frame.width - box.w));
        if (box.y + box.h > d.frame.height) box.y = d.mouseY - box.h - 2;
        Canvas top(d.frame);
        top.FillRect(box, kHintBackground);
        top.FillRect({box.x, box.y, box.w, 1}, kBlack);
        top.FillRect({box.x, box.y + box.h - 1, box.w, 1}, kBlack);
        top.FillRect({box.x, box.y, 1, box.h}, kBlack);
        top.FillRect({box.x + box.w - 1, box.y, 1, box.h}, kBlack);
        top.DrawText(hint, box.x + 3, box.y + 2, font);
    }
    return d.frame;
}

void Application::SaveScreenshot(const std::string& pngPath) {
    WritePng(RenderWindow(), pngPath);
}

// Shows the window's picture if it changed since it was last shown. Painting the whole window
// to find out costs far more than the paint key, so an unchanged key skips it.
void Application::Present(bool force) {
    Impl& d = *impl_;
    const std::uint64_t key = WindowPaintKey();
    if (!force && d.shownKeyValid && key == d.shownKey) return;
    d.shownKey = key;
    d.shownKeyValid = true;
    const Bitmap& frame = RenderWindow();
    if (!force && d.shown.pixels == frame.pixels) return;
    d.shown = frame;
    SDL_UpdateTexture(d.texture, nullptr, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderClear(d.renderer);
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
}

int Application::Run() {
    Impl& d = *impl_;
    if (d.options.headless) throw std::logic_error("Run needs a real window; use RunUntil");
    auto dispatcher = [this](const std::function<void()>& h) { Dispatch(h); };
    bool exposed = true;
    d.lastSlot = FrameSlotAt(d.Now());
    while (!d.closed) {
        std::uint32_t now = d.Now();
        d.timers.FireDue(now, dispatcher);
        if (d.closed) break;
        std::uint64_t slot = FrameSlotAt(now);
        if (slot > d.lastSlot) {
            // One idle turn per slot, however late: slots missed are not made up.
            d.lastSlot = slot;
            RunSlot();
            if (d.closed) break;
            Present(exposed);
            exposed = false;
        }
        now = d.Now();
        std::int64_t wait = static_cast<std::int64_t>(FrameSlotTime(d.lastSlot + 1)) - now;
        std::int64_t timerIn = d.timers.MsUntilNextDue(now);
        if (timerIn >= 0) wait = std::min(wait, timerIn);
        wait = std::clamp<std::int64_t>(wait, 0, 1000);
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, static_cast<int>(wait))) continue;
        do {
            switch (e.type) {
                case SDL_QUIT:
                    Close();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InjectFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
                    if (e.window.event == SDL_WINDOWEVENT_LEAVE) d.hover = nullptr;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
                    break;
                case SDL_TEXTINPUT:
                    InjectText(e.text.text);
                    break;
                case SDL_MOUSEMOTION:
                    InjectMouseMove(e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        InjectMouseButton(e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                default:
                    break;
            }
        } while (!d.closed && SDL_PollEvent(&e));
    }
    return 0;
}

}  // namespace ui
