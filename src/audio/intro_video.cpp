// The intro video through libavformat/libavcodec/libswscale, its sound track resampled with
// libswresample and played through the mixer.
#include "audio/intro_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/media_path.h"

namespace audio {
namespace {

// A damaged stretch of the file is skipped; this many failures in a row end the video.
constexpr int kMaxDecodeFailures = 32;
// Longer sound tracks are cut; the intro lasts 13 seconds.
constexpr std::int64_t kMaxSoundSeconds = 300;
// Spare rows below the scaler's picture.
constexpr int kScratchRows = 4;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct FormatCloser {
    AVFormatContext*& ctx;
    ~FormatCloser() {
        if (ctx) avformat_close_input(&ctx);
    }
};

AVCodecContext* OpenDecoder(AVFormatContext* format, int stream, std::string& error) {
    const AVCodecParameters* par = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        error = "no decoder for the stream";
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    int r = avcodec_parameters_to_context(ctx, par);
    if (r >= 0) {
        ctx->thread_count = 1;  // the window's thread only
        r = avcodec_open2(ctx, codec, nullptr);
    }
    if (r < 0) {
        error = AvError(r);
        avcodec_free_context(&ctx);
    }
    return ctx;
}

}  // namespace

IntroVideo::IntroVideo(SoundDevice& device, int width, int height)
    : device_(device), width_(width), height_(height) {
    channel_ = device_.AllocateChannel();
}

IntroVideo::~IntroVideo() {
    Close();
}

int IntroVideo::VideoWidth() const {
    return codec_ ? codec_->width : 0;
}
int IntroVideo::VideoHeight() const {
    return codec_ ? codec_->height : 0;
}

void IntroVideo::Close() {
    if (chunk_) {
        Mix_HaltChannel(channel_);
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    sound_.clear();
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_freep(&scratch_);
    av_frame_free(&pending_);
    av_frame_free(&shown_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (format_) avformat_close_input(&format_);
    open_ = playing_ = false;
    pendingReady_ = endOfVideo_ = flushing_ = false;
    videoStream_ = -1;
    positionMs_ = 0;
    lastShownMs_ = -1;
    framesDecoded_ = 0;
}

bool IntroVideo::Open(const std::string& fileName) {
    Close();
    error_.clear();
    av_log_set_level(AV_LOG_FATAL);  // a damaged file is our business, not the terminal's
    const std::string path = LocalMediaPath(fileName);
    int r = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        error_ = path + ": " + AvError(r);
        format_ = nullptr;
        return false;
    }
    if ((r = avformat_find_stream_info(format_, nullptr)) < 0) {
        error_ = path + ": " + AvError(r);
        Close();
        return false;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) {
        error_ = path + ": no video stream";
        Close();
        return false;
    }
    codec_ = OpenDecoder(format_, videoStream_, error_);
    pending_ = av_frame_alloc();
    shown_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!codec_ || !pending_ || !shown_ || !packet_) {
        error_ = path + ": " + (error_.empty() ? "out of memory" : error_);
        Close();
        return false;
    }
    const AVStream* stream = format_->streams[videoStream_];
    streamStart_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        frameMs_ = std::max<std::int64_t>(
            1, av_rescale(1000, stream->avg_frame_rate.den, stream->avg_frame_rate.num));
    // The first picture must decode, or the file counts as broken and the panel stays black.
    if (!DecodeNext()) {
        error_ = path + ": no picture could be decoded";
        Close();
        return false;
    }
    const int audioStream = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioStream >= 0 && device_.HasDevice() && channel_ >= 0) {
        // Decoded whole, here at start-up, so playing it never costs the loop anything.
        if (!DecodeSoundTrack(audioStream)) sound_.clear();
    }
    open_ = true;
    return true;
}

bool IntroVideo::DecodeSoundTrack(int audioStream) {
    const SoundDevice::OutputFormat& out = device_.Output();
    AVSampleFormat outFormat;
    if (out.format == AUDIO_S16SYS)
        outFormat = AV_SAMPLE_FMT_S16;
    else if (out.format == AUDIO_F32SYS)
        outFormat = AV_SAMPLE_FMT_FLT;
    else
        return false;

    // A second reader of the same file, so the picture's reader keeps its place.
    AVFormatContext* format = nullptr;
    FormatCloser closer{format};
    if (avformat_open_input(&format, format_->url, nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    std::string error;
    AVCodecContext* codec = OpenDecoder(format, audioStream, error);
    if (!codec) return false;
    AVChannelLayout inLayout{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, codec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &codec->ch_layout);
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, out.channels);
    SwrContext* swr = nullptr;
    bool ok = swr_alloc_set_opts2(&swr, &outLayout, outFormat, out.frequency, &inLayout,
                                  codec->sample_fmt, codec->sample_rate, 0, nullptr) >= 0 &&
              swr_init(swr) >= 0;
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);

    soundFrameBytes_ = out.channels * av_get_bytes_per_sample(outFormat);
    soundBytesPerSecond_ = out.frequency * soundFrameBytes_;
    const std::size_t maxBytes =
        static_cast<std::size_t>(kMaxSoundSeconds) * static_cast<std::size_t>(soundBytesPerSecond_);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ok = ok && packet && frame;

    auto append = [&](const std::uint8_t** in, int inSamples) {
        const int room = swr_get_out_samples(swr, inSamples);
        if (room <= 0) return;
        const std::size_t at = sound_.size();
        sound_.resize(at + static_cast<std::size_t>(room) * soundFrameBytes_);
        std::uint8_t* out = sound_.data() + at;
        const int got = swr_convert(swr, &out, room, in, inSamples);
        sound_.resize(at + static_cast<std::size_t>(std::max(got, 0)) * soundFrameBytes_);
    };
    auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) >= 0) {
            append(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame);
        }
    };
    while (ok && sound_.size() < maxBytes && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == audioStream && avcodec_send_packet(codec, packet) >= 0) drain();
        av_packet_unref(packet);
    }
    if (ok) {
        avcodec_send_packet(codec, nullptr);
        drain();
        append(nullptr, 0);
        sound_.resize(std::min(sound_.size(), maxBytes) / soundFrameBytes_ * soundFrameBytes_);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    return ok && !sound_.empty();
}

bool IntroVideo::DecodeNext() {
    if (pendingReady_) return true;
    if (endOfVideo_) return false;
    int failures = 0;
    for (;;) {
        int r = avcodec_receive_frame(codec_, pending_);
        if (r >= 0) {
            const std::int64_t pts = pending_->best_effort_timestamp;
            pendingMs_ =
                pts == AV_NOPTS_VALUE
                    ? framesDecoded_ * frameMs_
                    : av_rescale_q(pts - streamStart_, format_->streams[videoStream_]->time_base,
                                   AVRational{1, 1000});
            ++framesDecoded_;
            pendingReady_ = true;
            return true;
        }
        const bool wantsInput = r == AVERROR(EAGAIN);
        if (r == AVERROR_EOF || (wantsInput && flushing_) ||
            (!wantsInput && ++failures > kMaxDecodeFailures)) {
            endOfVideo_ = true;
            return false;
        }
        if (!wantsInput) continue;  // a damaged picture: skip it
        if (av_read_frame(format_, packet_) < 0) {
            // The end of the file, or a read error: what the decoder holds still comes out.
            flushing_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == videoStream_) {
            if (avcodec_send_packet(codec_, packet_) >= 0)
                failures = 0;
            else
                ++failures;
        }
        av_packet_unref(packet_);
    }
}

bool IntroVideo::Rewind() {
    if (av_seek_frame(format_, videoStream_, streamStart_, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(codec_);
    av_frame_unref(pending_);
    pendingReady_ = endOfVideo_ = flushing_ = false;
    framesDecoded_ = 0;
    lastShownMs_ = -1;
    positionMs_ = 0;
    return true;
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
    if (Finished() && !Rewind()) return;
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
    if (!open_ || !playing_) return false;
    return DecodeNext() && pendingMs_ <= Elapsed(nowMs);
}

bool IntroVideo::DecodeUpTo(std::uint32_t nowMs, std::span<std::uint32_t> pixels) {
    if (!open_ || !playing_) return false;
    if (pixels.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return false;
    const std::int64_t elapsed = Elapsed(nowMs);
    bool changed = false;
    for (int i = 0; i < kMaxFramesPerCall; ++i) {
        if (!DecodeNext() || pendingMs_ > elapsed) break;
        av_frame_unref(shown_);
        av_frame_move_ref(shown_, pending_);
        pendingReady_ = false;
        lastShownMs_ = pendingMs_;
        changed = true;
    }
    if (!changed) return false;
    scaler_ = sws_getCachedContext(scaler_, shown_->width, shown_->height,
                                   static_cast<AVPixelFormat>(shown_->format), width_, height_,
                                   AV_PIX_FMT_0RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    if (!scratch_) {
        scratchStride_ = FFALIGN(width_ * 4, 64);
        scratch_ = static_cast<std::uint8_t*>(
            av_mallocz(static_cast<std::size_t>(scratchStride_) * (height_ + kScratchRows)));
        if (!scratch_) return false;
    }
    std::uint8_t* dst[4] = {scratch_, nullptr, nullptr, nullptr};
    int dstStride[4] = {scratchStride_, 0, 0, 0};
    sws_scale(scaler_, shown_->data, shown_->linesize, 0, shown_->height, dst, dstStride);
    // The padding byte of each pixel is 0, as in the rest of the game's pictures.
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(scratch_ + y * scratchStride_);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) out[x] = row[x] & 0x00FFFFFFu;
    }
    return true;
}

}  // namespace audio
