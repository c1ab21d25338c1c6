// Sound effects through SDL2_mixer, with the continue-or-restart rule of Play.
#include "audio/media_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "audio/audio_error.h"
#include "audio/media_path.h"

namespace audio {
namespace {

// The file must be a sound SDL can decode; a device-less run checks it the same way.
bool DecodableWithoutDevice(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) return false;
    SDL_FreeWAV(data);
    return true;
}

}  // namespace

MediaPlayer::MediaPlayer(std::string name, std::string fileName, SoundDevice& device, SoundLog& log)
    : name_(std::move(name)), fileName_(std::move(fileName)), device_(device), log_(log) {}

MediaPlayer::~MediaPlayer() {
    Close();
}

void MediaPlayer::Close() {
    if (chunk_) {
        if (channel_ >= 0) Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    open_ = false;
}

void MediaPlayer::Open() {
    Close();
    const std::string path = LocalMediaPath(fileName_);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw MediaError(kFileNotFound, fileName_);
    if (device_.HasDevice()) {
        chunk_ = Mix_LoadWAV(path.c_str());
        if (!chunk_) throw MediaError(kInvalidFile, fileName_);
        if (channel_ < 0) channel_ = device_.AllocateChannel();
    } else if (!DecodableWithoutDevice(path)) {
        throw MediaError(kInvalidFile, fileName_);
    }
    open_ = true;
}

bool MediaPlayer::Playing() const {
    return chunk_ && channel_ >= 0 && Mix_Playing(channel_);
}

void MediaPlayer::Play() {
    log_.Append(name_);
    if (!open_) throw MediaError(kNotOpen, fileName_);
    if (!chunk_ || channel_ < 0) return;  // no device: nothing to hear
    // Still sounding: it just goes on. Finished: it starts again from the beginning.
    if (Mix_Playing(channel_)) return;
    Mix_PlayChannel(channel_, chunk_, 0);
}

void MediaPlayer::Stop() {
    if (!open_) throw MediaError(kNotOpen, fileName_);
    if (chunk_ && channel_ >= 0) Mix_HaltChannel(channel_);
}

}  // namespace audio
