// Creation of the game window: the controls from the layer table, the components, the timers,
// the handlers bound to their events, the frame tick on the loop's idle turns; then FormCreate.
#include "app/game_window.h"

#include <algorithm>
#include <cstdio>

#include "app/game_window_parts.h"
#include "app/layer_table.h"
#include "app/memo.h"
#include "app/window_builder.h"
#include "app/window_fields.h"
#include "flow/credits_text.h"
#include "ui/canvas.h"
#include "world/game_state.h"

namespace {

using Handler = void (GameWindow::*)();
using MoveHandler = void (GameWindow::*)(int, int);

struct ClickRow {
    const char* control;
    Handler handler;
};

// Which handler each control's click runs.
const ClickRow kClicks[] = {
    {"skip", &GameWindow::skipClick},           {"startsb", &GameWindow::startsbClick},
    {"scoresb", &GameWindow::scoresbClick},     {"helpb", &GameWindow::helpbClick},
    {"creditsb", &GameWindow::creditsbClick},   {"quitb", &GameWindow::quitbClick},
    {"Image21", &GameWindow::Image17Click},     {"Image19", &GameWindow::Image19Click},
    {"save", &GameWindow::saveClick},           {"Image25", &GameWindow::Image25Click},
    {"lightsoff", &GameWindow::lightsoffClick}, {"lightson", &GameWindow::lightsonClick},
    {"soundoff", &GameWindow::soundoffClick},   {"soundon", &GameWindow::soundonClick},
    {"quitsmall", &GameWindow::quitsmallClick}, {"Label2", &GameWindow::Label2Click},
    {"Label3", &GameWindow::Label3Click},       {"Image26", &GameWindow::Image26Click},
    {"Image27", &GameWindow::Image27Click},     {"Image28", &GameWindow::Image28Click},
    {"Image22", &GameWindow::Image22Click},
};

struct MoveRow {
    const char* control;
    MoveHandler handler;
};

// The menu's hover rules: the resting pictures and the free area of their button panels.
const MoveRow kMouseMoves[] = {
    {"Image1", &GameWindow::Image1MouseMove}, {"Image2", &GameWindow::Image2MouseMove},
    {"Image3", &GameWindow::Image3MouseMove}, {"Image4", &GameWindow::Image4MouseMove},
    {"Image5", &GameWindow::Image5MouseMove}, {"Panel3", &GameWindow::Panel3MouseMove},
    {"Panel4", &GameWindow::Panel4MouseMove}, {"Panel5", &GameWindow::Panel5MouseMove},
    {"Panel6", &GameWindow::Panel6MouseMove}, {"Panel7", &GameWindow::Panel7MouseMove},
};

struct TimerRow {
    const char* name;
    ui::Timer* GameWindow::*field;
    int intervalMs;
    bool enabled;
    Handler handler;
};

// The interval timers in the order the window creates them (ties of due time fire in this
// order), with their state at start.
const TimerRow kTimers[] = {
    {"Timer1", &GameWindow::Timer1, 500, true, &GameWindow::Timer1Timer},
    {"bombatimer", &GameWindow::bombatimer, 2000, true, &GameWindow::bombatimerTimer},
    {"mizi", &GameWindow::mizi, 2, true, &GameWindow::miziTimer},
    {"randomy", &GameWindow::randomy, 1, false, &GameWindow::randomyTimer},
    {"timercas", &GameWindow::timercas, 1000, false, &GameWindow::timercasTimer},
    {"explosion", &GameWindow::explosion, 50, false, &GameWindow::explosionTimer},
    {"scrolling", &GameWindow::scrolling, 100, false, &GameWindow::scrollingTimer},
    {"scroll2", &GameWindow::scroll2, 20, false, &GameWindow::scroll2Timer},
    {"baba2", &GameWindow::baba2, 30, false, &GameWindow::baba2Timer},
    {"oblast2timer", &GameWindow::oblast2timer, 1000, false, &GameWindow::oblast2timerTimer},
    {"introt", &GameWindow::introt, 13000, false, &GameWindow::skipClick},
};

// The extent of a scroll box's contents: the lowest bottom edge of its children.
int ContentsBottom(const ui::Control& box) {
    int bottom = 0;
    for (const auto& child : box.Children())
        bottom = std::max(bottom, child->Top() + child->Height());
    return bottom;
}

}  // namespace

GameWindow::GameWindow(ui::Application& app) : app_(app), owned_(std::make_unique<Owned>(app)) {
    // The pictures are built into the program; one that is missing leaves its control empty
    // and is named on the error output, so a broken build is easy to tell.
    for (const kw::MissingPicture& m :
         kw::BuildControls(app_.Root(), kw::WindowRows(), kw::LoadEmbeddedPicture))
        std::fprintf(stderr, "kerbwhack: picture %s of %s not loaded: %s\n", m.file.c_str(),
                     m.control.c_str(), m.reason.c_str());
    kw::BindFields(*this, app_.Root());
    ConfigureControls();
    CreateComponents();
    BindHandlers();
    CreateTimers();
    DXTimer1->Loaded();
    app_.Dispatch([this] { FormCreate(); });
}

GameWindow::~GameWindow() = default;

void GameWindow::Close() {
    app_.Close();
}

// What the rows do not say: ranges, limits and the controls that paint through a component.
void GameWindow::ConfigureControls() {
    TrackBar1->minimum = 0;
    TrackBar1->maximum = 3;
    TrackBar1->SetPosition(1);
    TrackBar1->tickMarks = false;
    gamesp->alignBottom = true;

    Edit1->maxLength = 14;
    save->enabled = false;

    // The play view: no automatic ranges, thin black bars.
    ScrollBox1->horz.range = 3050;
    ScrollBox1->vert.range = 900;
    ScrollBox1->horz.thickness = ScrollBox1->vert.thickness = 1;
    ScrollBox1->horz.color = ScrollBox1->vert.color = ui::kBlack;

    // The credits: only a vertical bar, hidden under Panel14; the text sets the range.
    creditssb->horz.visible = false;
    creditssb->vert.thickness = 1;
    creditssb->vert.color = ui::kBlack;
    Memo1->lines.assign(CreditsLines().begin(), CreditsLines().end());
    Memo1->enabled = false;
    creditssb->vert.range = ContentsBottom(*creditssb) + 1;  // margin 1

    DXDraw1Control->opaque = true;
    video->opaque = true;
}

void GameWindow::BindHandlers() {
    for (const ClickRow& row : kClicks) {
        ui::Control* c = app_.Find(row.control);
        const Handler h = row.handler;
        c->onClick = [this, h] { (this->*h)(); };
    }
    for (const MoveRow& row : kMouseMoves) {
        ui::Control* c = app_.Find(row.control);
        const MoveHandler h = row.handler;
        c->onMouseMove = [this, h](int x, int y) { (this->*h)(x, y); };
    }
    TrackBar1->onChange = [this] { TrackBar1Change(); };

    DXDraw1Control->onPaint = [this](ui::Canvas& canvas) { PresentPlayView(canvas); };
    video->onPaint = [this](ui::Canvas& canvas) { canvas.DrawBitmap(owned_->videoFrame, 0, 0); };

    app_.SetIdleHandler([this] { return IdleTurn(); });
    app_.SetActivationHandler([this](bool active) {
        if (active)
            DXTimer1->Activate();
        else
            DXTimer1->Deactivate();
    });
}

void GameWindow::CreateTimers() {
    for (const TimerRow& row : kTimers) {
        const Handler h = row.handler;
        this->*row.field =
            &app_.AddTimer(row.name, row.intervalMs, row.enabled, [this, h] { (this->*h)(); });
    }
}

// One idle turn of the loop: the intro's next picture when it is due, then the frame tick.
// Returns whether the frame tick ran.
bool GameWindow::IdleTurn() {
    const std::uint32_t now = app_.GetClock().NowMs();
    Owned& o = *owned_;
    if (o.intro.Playing() && o.intro.FrameDue(now) && o.intro.DecodeUpTo(now, o.videoScratch)) {
        std::copy_n(o.videoScratch.begin(), o.videoFrame.pixels.size(),
                    o.videoFrame.pixels.begin());
        ++video->revision;
    }

    // Only the frame tick of a running game draws on the play surface; an idle tick (the menu,
    // a finished game) leaves the play view as it was, and the window need not repaint it.
    const bool mayDraw = gameRunning;
    bool ticked = true;  // stays true when the tick raised an error: it ran all the same
    app_.Dispatch([&] { ticked = DXTimer1->Idle(); });
    if (ticked && mayDraw) ++DXDraw1Control->revision;

    // The name box takes the keyboard when the game-over box opens, so the player can type the
    // name at once.
    const ui::Edit* focus = app_.FocusControl();
    if (Panel16->Showing() && !(focus && focus->Showing())) app_.SetFocusControl(Edit1);

    // The frame tick resizes the surface on street levels; the control follows it.
    DXDraw1Control->SetBounds(DXDraw1->Left, DXDraw1->Top, DXDraw1->Width, DXDraw1->Height);
    return ticked;
}

// The play view shows the part of the off-screen surface under the scroll box's client area.
void GameWindow::PresentPlayView(ui::Canvas& canvas) {
    ui::Bitmap& target = canvas.Target();
    gfx::PresentTarget t;
    t.pixels = target.pixels.data();
    t.pitch = static_cast<std::ptrdiff_t>(target.width) * sizeof(std::uint32_t);
    t.width = target.width;
    t.height = target.height;
    const ui::Rect& clip = canvas.Clip();
    t.clip = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    t.origin_x = canvas.OriginX();
    t.origin_y = canvas.OriginY();
    DXDraw1->Present(t);
}
