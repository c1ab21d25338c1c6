// Creation of the game window: the controls from the layer table, the components, the timers,
// the handlers bound to their events, the frame tick on the loop's idle turns; then FormCreate.
#include "app/game_window.h"

#include <algorithm>
#include <cstdio>

#include "app/game_window_parts.h"
#include "app/layer_table.h"
#include "app/mail_pictures.h"
#include "app/pause_picture.h"
#include "app/pedestrian_marker.h"
#include "app/start_up.h"
#include "app/window_builder.h"
#include "flow/credits_text.h"
#include "flow/game_start.h"
#include "flow/level_clock.h"
#include "flow/pad_buttons.h"
#include "flow/pause.h"
#include "flow/score_mail.h"
#include "flow/screens.h"
#include "flow/settings.h"
#include "flow/settings_speed.h"
#include "gfx/catalogue.h"
#include "gfx/frame_clip.h"
#include "gfx/input_states.h"
#include "platform/start_up_timeline.h"
#include "ui/canvas.h"
#include "world/frame_tick.h"
#include "world/game_state.h"

namespace {

struct TimerRow {
    const char* name;
    ui::Timer* GameControls::*field;
    int intervalMs;
    bool enabled;
    void (*handler)(GameControls&);
};

// The interval timers in the order the window creates them (ties of due time fire in this
// order), with their state at start.
const TimerRow kTimers[] = {
    {"Timer1", &GameControls::Timer1, 500, true, Timer1Timer},
    {"bombatimer", &GameControls::bombatimer, 2000, true, bombatimerTimer},
    {"mizi", &GameControls::mizi, 2, true, miziTimer},
    {"randomy", &GameControls::randomy, 1, false, randomyTimer},
    {"timercas", &GameControls::timercas, 1000, false, timercasTimer},
    {"explosion", &GameControls::explosion, 50, false, explosionTimer},
    {"scrolling", &GameControls::scrolling, 100, false, scrollingTimer},
    {"scroll2", &GameControls::scroll2, 20, false, scroll2Timer},
    {"baba2", &GameControls::baba2, 30, false, baba2Timer},
    {"oblast2timer", &GameControls::oblast2timer, 1000, false, oblast2timerTimer},
    {"introt", &GameControls::introt, 13000, false, skipClick},
};

// The key colour of the marker's pictures, as of the sprites.
constexpr std::uint32_t kMarkerKey = 0x00FF00;

// The part of the surface under the play view's client area.
gfx::Rect ViewedPart(const GameControls& w) {
    const gfx::DrawSurface& d = *w.DXDraw1;
    const ui::ScrollBox& view = *w.ScrollBox1;
    return gfx::ViewOnSurface(view.HorzPosition(), view.VertPosition(), view.ClientWidth(),
                              view.ClientHeight(), d.Left, d.Top, d.Width, d.Height,
                              d.SurfaceWidth(), d.SurfaceHeight());
}

// One of the program's own pictures; a missing one is named on the error output.
std::shared_ptr<const ui::Bitmap> LoadOwnPicture(const char* file) {
    std::string error;
    auto picture = kw::LoadEmbeddedPicture(file, error);
    if (!picture)
        std::fprintf(stderr, "kerbwhack: picture %s not loaded: %s\n", file, error.c_str());
    return picture;
}

// The extent of a scroll box's contents: the lowest bottom edge of its children.
int ContentsBottom(const ui::Control& box) {
    int bottom = 0;
    for (const auto& child : box.Children())
        bottom = std::max(bottom, child->Top() + child->Height());
    return bottom;
}

}  // namespace

GameWindow::GameWindow(ui::Application& app)
    : app_(app), owned_(std::make_unique<Owned>(app)), playViewShown_(!app.Headless()) {
    controls_.app = &app_;
    // The pictures are built into the program; one that is missing leaves its control empty
    // and is named on the error output, so a broken build is easy to tell. A real window puts
    // off those of the controls that are not showing, so its first frame comes sooner; a
    // headless run, which may draw at once, loads everything now.
    const bool defer = !app.Headless();
    std::vector<kw::PendingPicture> pending;
    for (const kw::MissingPicture& m : kw::BuildControls(
             app_.Root(), kw::WindowRows(), kw::LoadEmbeddedPicture, defer ? &pending : nullptr))
        std::fprintf(stderr, "kerbwhack: picture %s of %s not loaded: %s\n", m.file.c_str(),
                     m.control.c_str(), m.reason.c_str());
    platform::StartUpStep("controls built");
    kw::BindControls(kw::WindowRows(), app_.Root(), controls_);
    controls_.pausedPicture = &kw::AddPausePicture(app_.Root(), controls_.ScrollBox1->ScreenRect());
    controls_.mailStatus = &kw::AddMailStatusBand(*controls_.Panel11);
    controls_.sentNotice = &kw::AddSentNotice(*controls_.Panel1);
    ResetScoreMail(controls_);
    ConfigureControls();
    CreateComponents();
    if (defer) {
        owned_->later = kw::DeferredLoads(std::move(pending), &owned_->images);
    } else {
        gfx::BuildImageList(owned_->images);
        platform::StartUpStep("image list built");
    }
    platform::StartUpStep("components made");
    owned_->markerUp = LoadOwnPicture("markerup.bmp");
    owned_->markerDown = LoadOwnPicture("markerdown.bmp");
    BindWindowEvents();
    CreateTimers();
    controls_.DXTimer1->Loaded();
    app_.Dispatch([this] { FormCreate(controls_); });
    platform::StartUpStep("window created");
}

// A send still in flight is given up, never waited for.
GameWindow::~GameWindow() {
    CancelScoreSend(controls_);
}

// What the rows do not say: ranges, limits and the controls that paint through a component.
void GameWindow::ConfigureControls() {
    GameControls& w = controls_;
    w.TrackBar1->minimum = 0;
    w.TrackBar1->maximum = 3;
    w.TrackBar1->SetPosition(kSpeedStartPosition);
    w.TrackBar1->tickMarks = false;
    w.gamesp->alignBottom = true;

    w.Edit1->maxLength = 14;
    w.save->enabled = false;

    // The play view: no automatic ranges, thin black bars.
    w.ScrollBox1->horz.range = 3050;
    w.ScrollBox1->vert.range = 900;
    w.ScrollBox1->horz.thickness = w.ScrollBox1->vert.thickness = 1;
    w.ScrollBox1->horz.color = w.ScrollBox1->vert.color = ui::kBlack;

    // The credits: only a vertical bar, hidden under Panel14; the text sets the range.
    w.creditssb->horz.visible = false;
    w.creditssb->vert.thickness = 1;
    w.creditssb->vert.color = ui::kBlack;
    w.Memo1->lines.assign(CreditsLines().begin(), CreditsLines().end());
    w.Memo1->enabled = false;
    w.creditssb->vert.range = ContentsBottom(*w.creditssb) + 1;  // margin 1

    w.DXDraw1Control->opaque = true;
    w.video->opaque = true;
}

void GameWindow::BindWindowEvents() {
    GameControls& w = controls_;
    w.DXDraw1Control->onPaint = [this](ui::Canvas& canvas) { PresentPlayView(canvas); };
    w.video->onPaint = [this](ui::Canvas& canvas) { canvas.DrawBitmap(owned_->videoFrame, 0, 0); };

    app_.SetIdleHandler([this] { return IdleTurn(); });
    app_.SetBeforePaintHandler([this] {
        if (owned_->later.PendingShowing()) owned_->later.LoadAll();
    });
    // The window's close button and SIGTERM (which SDL turns into the same request) end the game
    // as the menu's quit button does.
    app_.SetQuitHandler([this] { quitbClick(controls_); });
    app_.SetKeyHandler(
        [this](int scancode) { PauseKeyDown(controls_, gfx::ScancodeToVirtualKey(scancode)); });
    app_.SetPadButtonHandler([this](int button) { PadButtonDown(controls_, button); });
    app_.SetActivationHandler([this](bool active) {
        if (active)
            controls_.DXTimer1->Activate();
        else
            controls_.DXTimer1->Deactivate();
    });
}

void GameWindow::CreateTimers() {
    for (const TimerRow& row : kTimers) {
        const auto handler = row.handler;
        controls_.*row.field = &app_.AddTimer(row.name, row.intervalMs, row.enabled,
                                              [this, handler] { handler(controls_); });
    }
}

// One idle turn of the loop: the intro's next picture when it is due, then the frame tick.
// Returns whether the frame tick ran.
bool GameWindow::IdleTurn() {
    GameControls& w = controls_;
    const std::uint32_t now = app_.GetClock().NowMs();
    Owned& o = *owned_;
    bool introPicture = false;
    if (o.intro.Playing() && o.intro.FrameDue(now) && o.intro.DecodeUpTo(now, o.videoScratch)) {
        std::copy_n(o.videoScratch.begin(), o.videoFrame.pixels.size(),
                    o.videoFrame.pixels.begin());
        if (w.video->revision == 0) platform::StartUpStep("first intro picture decoded");
        ++w.video->revision;
        introPicture = true;
    }
    LoadLater(introPicture);

    // The "score sent" notice goes after its few seconds.
    app_.Dispatch([&] { UpdateSentNotice(w, now); });

    // Only the frame tick of a running game draws on the play surface; an idle tick (the menu,
    // a finished game) leaves the play view as it was, and the window need not repaint it.
    // A paused level has no frame tick; leaving the level (the heads-up exit) ends the pause.
    app_.Dispatch([&] { EndPauseOutsideLevel(w); });
    if (app_.Paused()) return false;
    const bool mayDraw = gameRunning;
    bool ticked = true;  // stays true when the tick raised an error: it ran all the same
    TellShownPart();
    app_.Dispatch([&] { ticked = w.DXTimer1->Idle(); });
    if (ticked && mayDraw) ShowDrawnParts();

    // The name box takes the keyboard when the game-over box opens, so the player can type the
    // name at once.
    const ui::Edit* focus = app_.FocusControl();
    if (w.Panel16->Showing() && !(focus && focus->Showing())) app_.SetFocusControl(w.Edit1);

    // The frame tick resizes the surface on street levels; the control follows it.
    w.DXDraw1Control->SetBounds(w.DXDraw1->Left, w.DXDraw1->Top, w.DXDraw1->Width,
                                w.DXDraw1->Height);
    return ticked;
}

// The play view repaints where the frame changed the surface, when the surface knows where, and
// where the old lady's marker was and is; all of it otherwise.
void GameWindow::ShowDrawnParts() {
    GameControls& w = controls_;
    std::vector<gfx::Rect> drawn;
    const ui::Rect marker = MarkerArea();
    if (!w.DXDraw1->TakeChangedParts(drawn)) {
        ++w.DXDraw1Control->revision;
        shownMarker_ = marker;
        return;
    }
    // The surface lies centred in the control, as Present places it.
    const gfx::DrawSurface& d = *w.DXDraw1;
    const int dx = (d.Width - d.SurfaceWidth()) / 2, dy = (d.Height - d.SurfaceHeight()) / 2;
    std::vector<ui::Rect> parts;
    for (const gfx::Rect& r : drawn)
        parts.push_back({r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top});
    if (marker != shownMarker_) {
        parts.push_back(shownMarker_);
        parts.push_back(marker);
        shownMarker_ = marker;
    }
    std::erase_if(parts, [](const ui::Rect& r) { return r.Empty(); });
    w.DXDraw1Control->ChangeParts(parts);
}

// What the first frame did not need comes one piece in each idle turn that shows no new intro
// picture, and all of it before a game's frame tick draws.
void GameWindow::LoadLater(bool busyTurn) {
    kw::DeferredLoads& later = owned_->later;
    if (later.Done()) return;
    if (gameRunning)
        later.LoadAll();
    else if (!busyTurn)
        later.LoadNext();
}

void GameWindow::TellShownPart() {
    controls_.DXDraw1->SetShownPart(playViewShown_ ? ViewedPart(controls_) : gfx::Rect{});
}

// The play view shows the part of the off-screen surface under the scroll box's client area.
void GameWindow::PresentPlayView(ui::Canvas& canvas) {
    GameControls& w = controls_;
    const ui::PixelView& target = canvas.Target();
    gfx::PresentTarget t;
    t.pixels = target.pixels;
    t.pitch = target.pitch;
    t.width = target.width;
    t.height = target.height;
    const ui::Rect& clip = canvas.Clip();
    t.clip = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    t.origin_x = canvas.OriginX();
    t.origin_y = canvas.OriginY();
    w.DXDraw1->Present(t);
    DrawPedestrianMarker(canvas);
}

// While the old lady walks outside the view on an arena field, her marker on the view's edge
// shows the player where she is. Only the window's picture has it: the surface stays as drawn.
// Its place in the control; empty when it is not shown.
ui::Rect GameWindow::MarkerArea() const {
    const GameControls& w = controls_;
    const Owned& o = *owned_;
    if (!gameRunning || lifeLostPause || !o.markerUp || !o.markerDown) return {};
    const auto place = kw::PedestrianMarkerPlace(level, pedestrianX, pedestrianY, ViewedPart(w),
                                                 o.markerDown->width, o.markerDown->height);
    if (!place) return {};
    // The surface lies centred in the control, as Present places it.
    const gfx::DrawSurface& d = *w.DXDraw1;
    const ui::Bitmap& picture = place->above ? *o.markerUp : *o.markerDown;
    return {place->x + (d.Width - d.SurfaceWidth()) / 2,
            place->y + (d.Height - d.SurfaceHeight()) / 2, picture.width, picture.height};
}

void GameWindow::DrawPedestrianMarker(ui::Canvas& canvas) {
    const GameControls& w = controls_;
    const Owned& o = *owned_;
    if (!gameRunning || lifeLostPause || !o.markerUp || !o.markerDown) return;
    const auto place = kw::PedestrianMarkerPlace(level, pedestrianX, pedestrianY, ViewedPart(w),
                                                 o.markerDown->width, o.markerDown->height);
    if (!place) return;
    const ui::Rect at = MarkerArea();
    canvas.DrawBitmap(place->above ? *o.markerUp : *o.markerDown, at.x, at.y, true, kMarkerKey);
}
