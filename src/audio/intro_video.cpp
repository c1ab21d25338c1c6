// The intro video: the AVI's frames found at start-up, each read and decoded when it is shown, the
// sound track converted once and played through the mixer.
#include "audio/intro_video.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/frame_scaler.h"
#include "audio/media_path.h"
#include "audio/pcm_convert.h"

namespace audio {

IntroVideo::IntroVideo(SoundDevice& device, int width, int height)
    : device_(device), width_(width), height_(height) {
    channel_ = device_.AllocateChannel();
}

IntroVideo::~IntroVideo() {
    Close();
}

int IntroVideo::VideoWidth() const {
    return open_ ? avi_.video.width : 0;
}
int IntroVideo::VideoHeight() const {
    return open_ ? avi_.video.height : 0;
}

void IntroVideo::Close() {
    if (chunk_) {
        Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    sound_.clear();
    file_.close();
    file_.clear();
    frameBytes_ = {};
    avi_ = AviContents{};
    picture_ = JpegFrame{};
    open_ = playing_ = false;
    next_ = 0;
    positionMs_ = 0;
    lastShownMs_ = -1;
}

bool IntroVideo::Open(const std::string& fileName) {
    Close();
    error_.clear();
    const std::string path = LocalMediaPath(fileName);
    // The whole file is read once to find its frames; afterwards only the frame being shown is
    // read, so the file's bytes are not kept for as long as the game runs.
    std::vector<std::uint8_t> whole;
    try {
        whole = ReadAviFile(path);
        avi_ = ParseAvi(whole);
    } catch (const std::exception& e) {
        error_ = path + ": " + e.what();
        Close();
        return false;
    }
    // The first picture must decode, or the file counts as broken and the panel stays black.
    if (std::string why; !DecodeFrameFrom(whole, 0, why)) {
        error_ = path + ": no picture could be decoded (" + why + ")";
        Close();
        return false;
    }
    file_.open(path, std::ios::binary);
    if (!file_) {
        error_ = path + ": cannot open the file";
        Close();
        return false;
    }
    if (avi_.sound && device_.HasDevice() && channel_ >= 0) {
        // Converted whole, here at start-up, so playing it never costs the loop anything.
        const SoundDevice::OutputFormat& out = device_.Output();
        sound_ = ConvertPcm(JoinSoundBlocks(whole, *avi_.sound), *avi_.sound, out);
        soundFrameBytes_ = out.channels * int(SDL_AUDIO_BITSIZE(out.format)) / 8;
        soundBytesPerSecond_ = out.frequency * soundFrameBytes_;
        if (soundFrameBytes_ <= 0) sound_.clear();
    }
    open_ = true;
    return true;
}

bool IntroVideo::DecodeFrameFrom(std::span<const std::uint8_t> file, std::size_t index,
                                 std::string& error) {
    const AviChunk& c = avi_.video.frames[index].chunk;
    if (c.offset > file.size() || c.size > file.size() - c.offset) {
        error = "the frame lies beyond the end of the file";
        return false;
    }
    return DecodeJpegFrame(file.subspan(c.offset, c.size), kMaxAviSide, picture_, error);
}

bool IntroVideo::DecodeFrame(std::size_t index, std::string& error) {
    const AviChunk& c = avi_.video.frames[index].chunk;
    frameBytes_.resize(c.size);
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(c.offset));
    if (!file_.read(reinterpret_cast<char*>(frameBytes_.data()),
                    static_cast<std::streamsize>(c.size))) {
        error = "the frame cannot be read from the file";
        return false;
    }
    return DecodeJpegFrame(frameBytes_, kMaxAviSide, picture_, error);
}

std::int64_t IntroVideo::FrameMs(std::size_t index) const {
    return avi_.video.PositionMs(avi_.video.frames[index].position);
}

void IntroVideo::Rewind() {
    next_ = 0;
    lastShownMs_ = -1;
    positionMs_ = 0;
}

std::int64_t IntroVideo::Elapsed(std::uint32_t nowMs) const {
    return static_cast<std::uint32_t>(nowMs - startMs_);
}

void IntroVideo::StartSound(std::int64_t fromMs) {
    if (sound_.empty() || channel_ < 0) return;
    if (chunk_) {
        Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    const std::size_t offset =
        static_cast<std::size_t>(fromMs * soundBytesPerSecond_ / 1000 / soundFrameBytes_) *
        soundFrameBytes_;
    if (offset >= sound_.size()) return;
    chunk_ = Mix_QuickLoad_RAW(sound_.data() + offset, static_cast<Uint32>(sound_.size() - offset));
    if (chunk_) Mix_PlayChannel(channel_, chunk_, 0);
}

bool IntroVideo::SoundPlaying() const {
    return chunk_ && channel_ >= 0 && Mix_Playing(channel_);
}

void IntroVideo::Play(std::uint32_t nowMs) {
    if (!open_ || playing_) return;
    if (Finished()) Rewind();
    startMs_ = nowMs - static_cast<std::uint32_t>(positionMs_);
    playing_ = true;
    StartSound(positionMs_);
}

void IntroVideo::Stop() {
    if (chunk_) Mix_HaltChannel(channel_);
    if (!playing_) return;
    playing_ = false;
    positionMs_ = std::max<std::int64_t>(lastShownMs_, 0);
}

bool IntroVideo::FrameDue(std::uint32_t nowMs) {
    if (!open_ || !playing_ || Finished()) return false;
    return FrameMs(next_) <= Elapsed(nowMs);
}

bool IntroVideo::DecodeUpTo(std::uint32_t nowMs, std::span<std::uint32_t> pixels) {
    if (!open_ || !playing_) return false;
    if (pixels.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return false;
    // Every frame is a whole picture, so the missed ones are passed over without decoding;
    // a late caller still catches up by at most kMaxFramesPerCall frames a call.
    const std::int64_t elapsed = Elapsed(nowMs);
    std::size_t due = next_;
    for (int i = 0;
         i < kMaxFramesPerCall && due < avi_.video.frames.size() && FrameMs(due) <= elapsed; ++i)
        ++due;
    if (due == next_) return false;
    next_ = due;
    lastShownMs_ = FrameMs(due - 1);
    // A damaged frame leaves the picture before it on show.
    if (std::string why; !DecodeFrame(due - 1, why)) return false;
    ScaleFrame(picture_, pixels, width_, height_);
    return true;
}

}  // namespace audio
