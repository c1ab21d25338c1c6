// A media player for one sound effect (`starts`, `explo`, `click`, `au`): opens its WAV once
// and plays it on a mixer channel of its own, alongside the music and the other effects.
#pragma once

#include <string>

#include "audio/sound_device.h"
#include "audio/sound_log.h"

struct Mix_Chunk;

namespace audio {

class MediaPlayer {
  public:
    // The texts of the media-device errors.
    static constexpr const char* kFileNotFound =
        "Cannot find the specified file. Make sure the path and filename are correct.";
    static constexpr const char* kInvalidFile =
        "The specified file cannot be played on the specified MCI device. The file may be "
        "corrupt, or not in the correct format.";
    static constexpr const char* kNotOpen = "No MCI device open";

    // name is the player's name as logged ("click"); fileName as the game writes it
    // ("data\click.wav"). Nothing is opened yet.
    MediaPlayer(std::string name, std::string fileName, SoundDevice& device, SoundLog& log);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Opens the file; throws MediaError when it is missing or not a playable sound, so the
    // start of the program stops. Without a device the file is still checked.
    void Open();
    // Logs the request; then continues the sound if it is still playing, or plays it again
    // from the beginning if it has finished. Never waits.
    void Play();
    // Stops the sound at once.
    void Stop();

    bool IsOpen() const { return open_; }
    bool Playing() const;
    const std::string& Name() const { return name_; }
    const std::string& FileName() const { return fileName_; }

  private:
    void Close();

    std::string name_;
    std::string fileName_;
    SoundDevice& device_;
    SoundLog& log_;
    bool open_ = false;
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
};

}  // namespace audio
