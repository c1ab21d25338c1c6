// The components the game window owns: sound device and players, music, intro video, drawing
// surface, image list, keyboard and frame timer. Only app/ sees this; handlers reach the
// components through the window's fields.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/deferred_loads.h"
#include "app/game_window.h"
#include "app/start_options.h"
#include "audio/audio_output.h"
#include "audio/intro_video.h"
#include "audio/media_player.h"
#include "audio/mixer_music_output.h"
#include "audio/sound_device.h"
#include "audio/sound_log.h"
#include "audio/vorbis_input.h"
#include "gfx/draw_surface.h"
#include "gfx/frame_timer.h"
#include "gfx/image_list.h"
#include "gfx/input_states.h"
#include "ui/bitmap.h"

struct GameWindow::Owned {
    explicit Owned(ui::Application& app);

    // Headless runs have no sound device; the players still open their files and log requests.
    audio::SoundDevice device;
    audio::SoundLog sounds;
    audio::VorbisInput musicInput{kw::DataFile("mainmusic.ogg"), true};
    audio::MixerMusicOutput musicOutput{device};
    audio::AudioOutput music{&musicInput, musicOutput};
    audio::MediaPlayer starts{"starts", kw::DataFile("carstarst.wav"), device, sounds};
    audio::MediaPlayer explo{"explo", kw::DataFile("explosion.wav"), device, sounds};
    audio::MediaPlayer click{"click", kw::DataFile("click.wav"), device, sounds};
    audio::MediaPlayer au{"au", kw::DataFile("au.wav"), device, sounds};
    audio::IntroVideo intro{device};

    gfx::FrameTimer frameTimer;
    gfx::DrawSurface draw;
    gfx::ImageList images;
    gfx::InputDevices input;

    // The old lady's marker at the play view's edge, pointing up and down; null when missing.
    std::shared_ptr<const ui::Bitmap> markerUp;
    std::shared_ptr<const ui::Bitmap> markerDown;

    // In a real window, what the first frame does not need comes after it.
    kw::DeferredLoads later;

    ui::Bitmap videoFrame{audio::IntroVideo::kPanelWidth, audio::IntroVideo::kPanelHeight};
    // The decoder's scaler may write a little past the last row of its target, so it draws
    // into this padded copy first.
    std::vector<std::uint32_t> videoScratch =
        std::vector<std::uint32_t>(videoFrame.pixels.size() + 4 * audio::IntroVideo::kPanelWidth);
};
