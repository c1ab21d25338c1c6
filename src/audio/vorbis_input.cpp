// The music decoder: libvorbisfile over a plain file, an 8192-byte buffer, looping.
#include "audio/vorbis_input.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/audio_error.h"

namespace audio {

struct VorbisInput::Decoder {
    OggVorbis_File file{};
};

namespace {

std::size_t ReadFile(void* ptr, std::size_t size, std::size_t count, void* source) {
    return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence);
}

long TellFile(void* source) {
    return static_cast<long>(ftello(static_cast<std::FILE*>(source)));
}

// The decoder owns the file: clearing it closes the stream.
int CloseFile(void* source) {
    return std::fclose(static_cast<std::FILE*>(source));
}

}  // namespace

VorbisInput::VorbisInput(std::string fileName, bool loop)
    : fileName_(std::move(fileName)), loop_(loop), decoder_(std::make_unique<Decoder>()) {}

VorbisInput::~VorbisInput() {
    if (decoderOpen_) ov_clear(&decoder_->file);
}

bool VorbisInput::OpenDecoder() {
    std::FILE* file = std::fopen(fileName_.c_str(), "rb");
    if (!file) return false;
    const ov_callbacks callbacks{ReadFile, SeekFile, CloseFile, TellFile};
    if (ov_open_callbacks(file, &decoder_->file, nullptr, 0, callbacks) != 0) {
        // Not an Ogg Vorbis stream: treated like an unreadable file, so the run ends quietly
        // instead of reading from a decoder that never opened.
        std::fclose(file);
        return false;
    }
    decoderOpen_ = true;
    comments_.clear();
    if (const vorbis_comment* vc = ov_comment(&decoder_->file, -1)) {
        for (int i = 0; i < vc->comments; ++i)
            comments_.emplace_back(vc->user_comments[i],
                                   static_cast<std::size_t>(vc->comment_lengths[i]));
    }
    const vorbis_info* info = ov_info(&decoder_->file, -1);
    channels_ = info ? info->channels : 0;
    sampleRate_ = info ? static_cast<int>(info->rate) : 0;
    const ogg_int64_t frames = ov_pcm_total(&decoder_->file, -1);
    size_ = frames > 0 ? static_cast<std::int64_t>(channels_) * frames * 2 : 0;
    const double seconds = ov_time_total(&decoder_->file, -1);
    totalTime_ = seconds > 0 ? static_cast<int>(std::lround(seconds)) : 0;
    return true;
}

void VorbisInput::OpenInput() {
    if (busy_) throw AudioError("The component is buisy");
    if (fileName_.empty()) throw AudioError("The file name is not assigned");
    if (openCount_ == 0) {
        endOfStream_ = false;
        section_ = 0;
        if (OpenDecoder()) ++openCount_;
    } else {
        ++openCount_;
    }
    busy_ = true;
    bufStart_ = 1;
    bufEnd_ = 0;
    position_ = 0;
}

void VorbisInput::CloseInput() {
    if (openCount_ == 1 && decoderOpen_) {
        ov_clear(&decoder_->file);
        decoderOpen_ = false;
    }
    if (openCount_ > 0) --openCount_;
    busy_ = false;
}

// Decodes until the buffer is full; a result of 0 (end) or below (a decoding error) ends the
// stream, so a damaged file plays up to the damage.
void VorbisInput::Fill() {
    while (bufEnd_ < kBufferSize) {
        long got = -1;
        if (decoderOpen_) {
            got = ov_read(&decoder_->file, reinterpret_cast<char*>(buffer_ + bufEnd_),
                          kBufferSize - bufEnd_, 0 /*little-endian*/, 2 /*16-bit*/, 1 /*signed*/,
                          &section_);
        }
        if (got <= 0) {
            endOfStream_ = true;
            return;
        }
        bufEnd_ += static_cast<int>(got);
    }
}

int VorbisInput::ReadPcm(std::uint8_t* buffer, int length) {
    if (!busy_) throw AudioError("The Stream is not opened");
    if (bufEnd_ < bufStart_) {
        bufStart_ = 1;
        bufEnd_ = 0;
        if (!endOfStream_) Fill();
        if (endOfStream_ && loop_) {
            // Back to the top: whatever was decoded just before the end and not yet handed out
            // is dropped with the buffer.
            CloseInput();
            OpenInput();
            endOfStream_ = false;
            Fill();
        }
    }
    const int n = std::max(0, std::min(length, bufEnd_ - bufStart_ + 1));
    std::memcpy(buffer, buffer_ + bufStart_ - 1, static_cast<std::size_t>(n));
    bufStart_ += n;
    position_ += n;
    return n;
}

}  // namespace audio
