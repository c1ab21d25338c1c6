// The window's components: made with the window, opened in the order the window loads them.
// A media file or picture that cannot be opened stops the start (the caller shows why).
#include "app/game_window_parts.h"
#include "audio/audio_error.h"
#include "gfx/catalogue.h"

GameWindow::Owned::Owned(ui::Application& app)
    : device(app.Headless() ? audio::SoundDevice::Mode::Silent : audio::SoundDevice::Mode::Open),
      frameTimer(app.GetClock()),
      input(app.Keyboard()) {}

void GameWindow::CreateComponents() {
    Owned& o = *owned_;
    starts = &o.starts;
    explo = &o.explo;
    click = &o.click;
    au = &o.au;
    intro1 = &o.intro;
    Audio = &o.music;
    DXTimer1 = &o.frameTimer;
    DXDraw1 = &o.draw;
    DXImageList1 = &o.images;
    DXInput1 = &o.input;

    // The players open their files in the order they sit in the window, the video last.
    for (audio::MediaPlayer* p : {starts, explo, click, au}) p->Open();
    if (!intro1->Open("data\\intro.avi"))
        throw audio::MediaError(intro1->LastError(), "data\\intro.avi");

    DXDraw1->Initialize();
    gfx::BuildImageList(*DXImageList1);

    // Stored as the window's designer left it; FormCreate sets the interval to 0.
    DXTimer1->SetActiveOnly(true);
    DXTimer1->SetInterval(1);
    DXTimer1->OnTimer = [this](gfx::FrameTimer&, int lagCount) { DXTimer1Timer(lagCount); };
}
