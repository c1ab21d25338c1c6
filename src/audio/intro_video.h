// The intro video `intro1`: a Motion-JPEG AVI decoded on the window's thread, frame by frame
// as its time comes, scaled into the caller's 32-bit XRGB8888 picture of the `video` panel;
// its PCM sound track, if any, plays on the shared sound device.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "audio/avi_reader.h"
#include "audio/jpeg_frame.h"
#include "audio/sound_device.h"

struct Mix_Chunk;

namespace audio {

class IntroVideo {
  public:
    static constexpr int kPanelWidth = 568;
    static constexpr int kPanelHeight = 196;
    // At most this many frames are decoded in one call, so a late caller catches up over a
    // few frames instead of stalling the loop.
    static constexpr int kMaxFramesPerCall = 4;

    explicit IntroVideo(SoundDevice& device, int width = kPanelWidth, int height = kPanelHeight);
    ~IntroVideo();
    IntroVideo(const IntroVideo&) = delete;
    IntroVideo& operator=(const IntroVideo&) = delete;

    // Opens the file ("data\intro.avi" style names are accepted). A file that is missing or
    // cannot be decoded gives false and leaves the player closed: nothing is ever drawn, and
    // LastError() says why. Never throws.
    bool Open(const std::string& fileName);
    // Starts (or continues) playing at the caller's clock reading nowMs; a video that has
    // played to its end starts again from the beginning. The sound track starts with it.
    void Play(std::uint32_t nowMs);
    // Stops at once, picture and sound; the video keeps its position.
    void Stop();

    // True when a new picture is due at nowMs (a cheap test: nothing is decoded).
    bool FrameDue(std::uint32_t nowMs);
    // Draws the latest picture due at nowMs into pixels (width x height, rows packed, each
    // pixel 0x00RRGGBB); true when the picture changed. Pictures that were missed are skipped.
    bool DecodeUpTo(std::uint32_t nowMs, std::span<std::uint32_t> pixels);

    bool IsOpen() const { return open_; }
    bool Playing() const { return playing_; }
    bool HasSoundTrack() const { return !sound_.empty(); }
    bool SoundPlaying() const;
    // Every picture has been shown (or the rest could not be decoded).
    bool Finished() const { return open_ && next_ >= avi_.video.frames.size(); }
    int VideoWidth() const;
    int VideoHeight() const;
    const std::string& LastError() const { return error_; }

  private:
    void Close();
    bool DecodeFrame(std::size_t index, std::string& error);  // into picture_
    bool DecodeFrameFrom(std::span<const std::uint8_t> file, std::size_t index, std::string& error);
    void Rewind();
    void StartSound(std::int64_t fromMs);
    std::int64_t Elapsed(std::uint32_t nowMs) const;
    std::int64_t FrameMs(std::size_t index) const;

    SoundDevice& device_;
    int width_, height_;
    std::string error_;
    bool open_ = false;
    bool playing_ = false;

    std::ifstream file_;  // each frame's bytes are read from it when the frame is shown
    std::vector<std::uint8_t> frameBytes_;  // the bytes of the frame last read
    AviContents avi_;
    JpegFrame picture_;     // the frame last decoded
    std::size_t next_ = 0;  // index in avi_.video.frames of the first frame not yet shown

    std::uint32_t startMs_ = 0;      // clock reading at which the video's time 0 lies
    std::int64_t positionMs_ = 0;    // video time where a Stop left it
    std::int64_t lastShownMs_ = -1;  // video time of the picture on show

    std::vector<std::uint8_t> sound_;  // the whole track in the device's format
    int soundBytesPerSecond_ = 0;
    int soundFrameBytes_ = 0;  // one sample of every channel
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
};

}  // namespace audio
