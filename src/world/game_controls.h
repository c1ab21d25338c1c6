// The window's named controls, timers and media players, as the window's designer named them:
// a plain struct of pointers that app/ fills when it builds the window, and the one thing the
// handlers of world/ and flow/ are given. Game variables are not here: they live in
// world/game_state.h (write `::score` where the label `score` is meant to be told apart).
#pragma once

#include "ui/control.h"
#include "ui/memo.h"
#include "ui/timer.h"

namespace ui {
class Application;
}
namespace gfx {
class FrameTimer;    // DXTimer1: the frame tick from the loop's idle turns
class DrawSurface;   // DXDraw1: the off-screen surface and Present
class ImageList;     // DXImageList1: the named pictures of the play view
class InputDevices;  // DXInput1: its Keyboard gives the four direction states
}  // namespace gfx
namespace audio {
class MediaPlayer;  // a sound effect: Play continues a sound still playing, restarts an ended one
class IntroVideo;   // intro1: the intro video drawn into the `video` panel
class AudioOutput;  // Audio: the looped background music
}  // namespace audio

struct GameControls {
    // The window itself: its message boxes, its clock, closing it.
    ui::Application* app = nullptr;

    // --- Layers, bottom to top ---
    ui::ScrollBox* ScrollBox1 = nullptr;          // play view, 700 x 601, holds the drawing surface
    ui::CustomControl* DXDraw1Control = nullptr;  // the drawing surface's place in ScrollBox1
    ui::Panel* Panel2 = nullptr;                  // heads-up panel at the right edge
    ui::Panel* Panel1 = nullptr;                  // main menu (holds hiscore)
    ui::Panel* nextlevel = nullptr;               // level transition overlay (holds Panel16)
    ui::Panel* credity = nullptr;                 // credits screen
    ui::Panel* Panel15 = nullptr;  // 3-pixel strip over the bottom edge on street levels
    ui::Panel* help = nullptr;     // help screen
    ui::Panel* intro = nullptr;    // intro video screen

    // --- Heads-up panel Panel2 ---
    ui::Picture* Image9 = nullptr;      // background picture
    ui::Panel* Panel8 = nullptr;        // game speed box
    ui::Picture* Image8 = nullptr;      // game speed title
    ui::TrackBar* TrackBar1 = nullptr;  // game speed 0..3
    ui::Label* gamesp = nullptr;        // speed name
    ui::Picture* Image6 = nullptr;
    ui::Label* uroven = nullptr;  // level number
    ui::Picture* Image11 = nullptr;
    ui::Label* score = nullptr;  // score
    ui::Picture* Image10 = nullptr;
    ui::Label* cihlicka = nullptr;  // hits of the level / quota
    ui::Picture* Image12 = nullptr;
    ui::Label* bombs = nullptr;  // bomb count
    ui::Picture* Image13 = nullptr;
    ui::Label* zivoty = nullptr;  // lives
    ui::Picture* Image14 = nullptr;
    ui::Label* cas = nullptr;  // seconds left
    ui::Picture* Image16 = nullptr;
    ui::Picture* lightsoff = nullptr;  // lights switch, off
    ui::Picture* lightson = nullptr;   // lights switch, on (covers lightsoff)
    ui::Label* Label4 = nullptr;       // "on"
    ui::Label* Label5 = nullptr;       // "off"
    ui::Picture* soundoff = nullptr;   // shown while the sound is on
    ui::Picture* soundon = nullptr;    // shown while the sound is off
    ui::Panel* Panel9 = nullptr;
    ui::Picture* quitsmall = nullptr;  // exit to the main menu
    ui::Panel* Panel10 = nullptr;
    ui::Label* Label2 = nullptr;   // the maker's web link
    ui::Label* Label3 = nullptr;   // the partner's web link
    ui::Label* Label19 = nullptr;  // version

    // --- Main menu Panel1 ---
    ui::Picture* Image7 = nullptr;  // title picture
    ui::Label* Label1 = nullptr;    // maker's notice
    ui::Panel* Panel3 = nullptr;
    ui::Panel* Panel4 = nullptr;
    ui::Panel* Panel5 = nullptr;
    ui::Panel* Panel6 = nullptr;
    ui::Panel* Panel7 = nullptr;
    ui::Picture* Image1 = nullptr;    // start, resting
    ui::Picture* startsb = nullptr;   // start, hover
    ui::Picture* Image2 = nullptr;    // hi-score, resting
    ui::Picture* scoresb = nullptr;   // hi-score, hover
    ui::Picture* Image3 = nullptr;    // help, resting
    ui::Picture* helpb = nullptr;     // help, hover
    ui::Picture* Image4 = nullptr;    // credits, resting
    ui::Picture* creditsb = nullptr;  // credits, hover
    ui::Picture* Image5 = nullptr;    // quit, resting
    ui::Picture* quitb = nullptr;     // quit, hover

    // --- Hi-score layer hiscore (in Panel1) and its e-mail form Panel11 ---
    ui::Panel* hiscore = nullptr;
    ui::Picture* Image20 = nullptr;
    ui::Label* highscore = nullptr;
    ui::Picture* Image21 = nullptr;   // close
    ui::ListBox* ListBox1 = nullptr;  // lines of data/score.dat, never shown
    ui::Panel* Panel11 = nullptr;
    ui::Picture* Image18 = nullptr;
    ui::Label* scorename = nullptr;
    ui::Label* scorenumber = nullptr;
    ui::Label* Label12 = nullptr;
    ui::Label* Label11 = nullptr;
    ui::Label* Label8 = nullptr;
    ui::Edit* mail = nullptr;  // the player's e-mail address
    ui::Label* Label10 = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Picture* Image19 = nullptr;  // send
    ui::Label* Label18 = nullptr;
    ui::Edit* smtp = nullptr;  // the player's SMTP server [":" port]
    ui::Label* Label9 = nullptr;
    ui::Label* Label13 = nullptr;
    ui::Label* Label6 = nullptr;

    // --- Transition overlay nextlevel and the game-over box Panel16 ---
    ui::Picture* Image15 = nullptr;
    ui::Label* completedlevel = nullptr;
    ui::Label* loadinglevel = nullptr;
    ui::Label* timenextlevel = nullptr;
    ui::Label* congrat01 = nullptr;
    ui::Label* congrat02 = nullptr;
    ui::Panel* Panel16 = nullptr;
    ui::Picture* Image24 = nullptr;
    ui::Label* Label16 = nullptr;
    ui::Label* Label20 = nullptr;
    ui::Label* Label21 = nullptr;
    ui::Edit* Edit1 = nullptr;  // name entry, at most 14 characters
    ui::Label* yourscore = nullptr;
    ui::Label* Label17 = nullptr;
    ui::Label* higscore = nullptr;
    ui::Button* save = nullptr;
    ui::Label* Label15 = nullptr;
    ui::Picture* Image25 = nullptr;  // close

    // --- Help layer help ---
    ui::Picture* Image26 = nullptr;  // close
    ui::Label* Label22 = nullptr;
    ui::Panel* Panel18 = nullptr;
    ui::Picture* Image27 = nullptr;  // Czech flag
    ui::Picture* Image28 = nullptr;  // English flag
    ui::Panel* Panel17 = nullptr;
    ui::Picture* czech = nullptr;
    ui::Picture* english = nullptr;

    // --- Credits layer credity ---
    ui::Picture* Image22 = nullptr;  // close
    ui::Label* Label14 = nullptr;
    ui::Panel* Panel12 = nullptr;
    ui::Panel* Panel13 = nullptr;
    ui::ScrollBox* creditssb = nullptr;
    ui::Picture* Image17 = nullptr;
    ui::Picture* Image23 = nullptr;
    ui::Memo* Memo1 = nullptr;  // the credits text
    ui::Panel* Panel14 = nullptr;

    // --- Intro layer intro ---
    ui::Label* skip = nullptr;           // "SKIP INTRO"
    ui::CustomControl* video = nullptr;  // where intro1 draws its frames

    // --- Added by this port: the picture over the play view while a level is paused, the
    // e-mail form's status band ("sending…" or why a send failed) over the bottom of Panel11,
    // and the "score sent" notice on the main menu ---
    ui::CustomControl* pausedPicture = nullptr;
    ui::CustomControl* mailStatus = nullptr;
    ui::CustomControl* sentNotice = nullptr;

    // --- Components ---
    gfx::FrameTimer* DXTimer1 = nullptr;
    gfx::DrawSurface* DXDraw1 = nullptr;  // its control is DXDraw1Control
    gfx::ImageList* DXImageList1 = nullptr;
    gfx::InputDevices* DXInput1 = nullptr;  // the game reads DXInput1->Keyboard
    audio::MediaPlayer* starts = nullptr;   // data/carstarst.wav
    audio::MediaPlayer* explo = nullptr;    // data/explosion.wav
    audio::MediaPlayer* click = nullptr;    // data/click.wav
    audio::MediaPlayer* au = nullptr;       // data/au.wav
    audio::IntroVideo* intro1 = nullptr;    // data/intro.avi into `video`
    audio::AudioOutput* Audio = nullptr;    // data/mainmusic.ogg, looped

    // --- Interval timers ---
    ui::Timer* Timer1 = nullptr;        // 500 ms
    ui::Timer* bombatimer = nullptr;    // 2000 ms
    ui::Timer* mizi = nullptr;          // 2 ms
    ui::Timer* randomy = nullptr;       // 1 ms, one-shot
    ui::Timer* timercas = nullptr;      // 1000 ms, the level clock
    ui::Timer* explosion = nullptr;     // 50 ms
    ui::Timer* scrolling = nullptr;     // 100 ms, credits
    ui::Timer* scroll2 = nullptr;       // 20 ms, the street
    ui::Timer* baba2 = nullptr;         // 30 ms, one-shot
    ui::Timer* oblast2timer = nullptr;  // 1000 ms, the street pause
    ui::Timer* introt = nullptr;        // 13000 ms, the intro's end
};
