// The music decoder `VorbisIn1`: 16-bit PCM out of an Ogg Vorbis file through libvorbisfile,
// handed out in pieces of its 8192-byte buffer, restarting from the top when looping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class VorbisInput {
  public:
    static constexpr int kBufferSize = 8192;

    explicit VorbisInput(std::string fileName = "data/mainmusic.ogg", bool loop = true);
    ~VorbisInput();
    VorbisInput(const VorbisInput&) = delete;
    VorbisInput& operator=(const VorbisInput&) = delete;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string name) { fileName_ = std::move(name); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Opens the file for a playback run and empties the buffer. A missing or unreadable file
    // leaves the decoder unopened, so reading ends at once. Throws when already open.
    void OpenInput();
    // Copies up to length bytes of PCM; returns the count, 0 at the end of the music.
    int ReadPcm(std::uint8_t* buffer, int length);
    void CloseInput();

    bool Busy() const { return busy_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int BitsPerSample() const { return 16; }
    std::int64_t Size() const { return size_; }   // bytes of PCM in the whole stream
    int TotalTime() const { return totalTime_; }  // seconds, rounded
    const std::vector<std::string>& Comments() const { return comments_; }
    std::int64_t Position() const { return position_; }  // bytes handed out since the open
    int OpenCount() const { return openCount_; }

  private:
    bool OpenDecoder();
    void Fill();

    std::string fileName_;
    bool loop_;

    bool busy_ = false;
    int openCount_ = 0;
    struct Decoder;  // libvorbisfile's state, kept out of this header
    std::unique_ptr<Decoder> decoder_;
    bool decoderOpen_ = false;
    int section_ = 0;
    std::uint8_t buffer_[kBufferSize]{};
    int bufStart_ = 1;  // 1-based index of the next unread byte
    int bufEnd_ = 0;    // count of valid bytes; empty when bufEnd_ < bufStart_
    bool endOfStream_ = false;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t size_ = 0;
    int totalTime_ = 0;
    std::vector<std::string> comments_;
    std::int64_t position_ = 0;
};

}  // namespace audio
