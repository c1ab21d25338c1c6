// The window's components: made with the window, opened in the order the window loads them.
// A media file or picture that cannot be opened stops the start (the caller shows why).
#include "app/game_window_parts.h"
#include "app/start_options.h"
#include "audio/audio_error.h"
#include "gfx/catalogue.h"
#include "platform/start_up_timeline.h"
#include "ui/journal.h"
#include "world/frame_tick.h"

GameWindow::Owned::Owned(ui::Application& app)
    : device(app.Headless() || ui::Journal::Get().Replaying() ? audio::SoundDevice::Mode::Silent
                                                              : audio::SoundDevice::Mode::Open),
      frameTimer(app.GetClock()),
      input(app.Keyboard(), &app.Pads()) {}

void GameWindow::CreateComponents() {
    GameControls& w = controls_;
    Owned& o = *owned_;
    w.starts = &o.starts;
    w.explo = &o.explo;
    w.click = &o.click;
    w.au = &o.au;
    w.intro1 = &o.intro;
    w.Audio = &o.music;
    w.DXTimer1 = &o.frameTimer;
    w.DXDraw1 = &o.draw;
    w.DXImageList1 = &o.images;
    w.DXInput1 = &o.input;
    // Whether a sound device opened, for the journal: a replay is silent whatever it says.
    ui::Journal::Get().AnswerFlag("sound device", [&] { return o.device.HasDevice(); });

    // The players open their files in the order they sit in the window, the video last.
    for (audio::MediaPlayer* p : {w.starts, w.explo, w.click, w.au}) p->Open();
    platform::StartUpStep("effects opened");
    const std::string intro = kw::DataFile("intro.avi");
    if (!w.intro1->Open(intro)) throw audio::MediaError(w.intro1->LastError(), intro);
    platform::StartUpStep("intro opened");

    w.DXDraw1->Initialize();

    // Stored as the window's designer left it; FormCreate sets the interval to 0.
    w.DXTimer1->SetActiveOnly(true);
    w.DXTimer1->SetInterval(1);
    w.DXTimer1->OnTimer = [this](gfx::FrameTimer&, int lagCount) {
        DXTimer1Timer(controls_, lagCount);
    };
}
