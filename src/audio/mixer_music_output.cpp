// Music through the mixer's music hook: the device's callback copies the queued buffers out
// and reports each one done once its last byte has gone to the device.
#include "audio/mixer_music_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "audio/audio_error.h"

namespace audio {

// Owns the SDL audio stream and frees it exactly once; copying is deleted so that no second owner
// can free it again.
struct MixerMusicOutput::Converter {
    explicit Converter(SDL_AudioStream* s) : stream(s) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    SDL_AudioStream* stream;
    ~Converter() { SDL_FreeAudioStream(stream); }
};

namespace {

// C-linkage trampoline for the mixer: self is the object that Open registered with Mix_HookMusic.
void SDLCALL Hook(void* self, Uint8* stream, int len) {
    static_cast<MixerMusicOutput*>(self)->MixInto(stream, len);
}

}  // namespace

MixerMusicOutput::MixerMusicOutput(SoundDevice& device) : device_(device) {}

MixerMusicOutput::~MixerMusicOutput() {
    // Queued buffers are reported done before the hook is removed and the listener dropped.
    if (hooked_) {
        Reset();
        Close();
    }
}

// The queue and listener are set under the lock before the hook is installed, so the first
// callback already sees them.
void MixerMusicOutput::Open(const PcmFormat& format, Listener& listener) {
    if (!device_.HasDevice()) throw AudioError("No sound device");
    if (hooked_) throw AudioError("The music device is already open");
    if (format.channels < 1 || format.channels > 8 || format.sampleRate < 1 ||
        format.bitsPerSample != 16)
        throw AudioError("Unsupported music format");
    const SoundDevice::OutputFormat& out = device_.Output();
    // A converter is made only when the rate, the channel count or the device's sample format
    // differ; otherwise bytes are copied as they are.
    if (format.channels != out.channels || format.sampleRate != out.frequency ||
        out.format != AUDIO_S16LSB) {
        // Never played at the wrong pitch: resampled and remixed to the device.
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(format.channels), format.sampleRate,
                               out.format, static_cast<Uint8>(out.channels), out.frequency);
        if (!stream) throw AudioError(SDL_GetError());
        converter_ = std::make_unique<Converter>(stream);
    }
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        listener_ = &listener;
    }
    Mix_HookMusic(&Hook, this);
    hooked_ = true;
}

void MixerMusicOutput::Write(PcmBuffer* buffer) {
    Queued item{buffer, {}, 0};
    if (converter_) {
        // The stream can keep samples back for resampling, so an item may hold fewer bytes than
        // were put in, or none; the rest leave with a later Write.
        SDL_AudioStreamPut(converter_->stream, buffer->data.data(), buffer->length);
        item.bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(converter_->stream)));
        const int got = SDL_AudioStreamGet(converter_->stream, item.bytes.data(),
                                           static_cast<int>(item.bytes.size()));
        item.bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    } else {
        // Only the first length bytes are copied, so the queue never points into the caller's
        // buffer.
        item.bytes.assign(buffer->data.begin(), buffer->data.begin() + buffer->length);
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
}

void MixerMusicOutput::Reset() {
    std::deque<Queued> dropped;
    Listener* listener;
    {
        std::lock_guard lock(mutex_);
        // The listener is called after the lock is released, so BufferDone may call Write, which
        // takes the same non-recursive mutex, without deadlocking.
        dropped.swap(queue_);
        listener = listener_;
    }
    if (listener)
        for (const Queued& item : dropped) listener->BufferDone(item.buffer);
}

void MixerMusicOutput::Close() {
    if (hooked_) {
        // Taken under the device's lock: once this returns the callback no longer runs here.
        Mix_HookMusic(nullptr, nullptr);
        hooked_ = false;
    }
    Reset();
    {
        std::lock_guard lock(mutex_);
        listener_ = nullptr;
    }
    converter_.reset();
}

// The device's thread. Samples pass unchanged (full volume); an empty queue leaves the
// mixer's silence.
void MixerMusicOutput::MixInto(std::uint8_t* stream, int len) {
    // Unlike Reset, BufferDone is called here with the lock held, on the device's thread.
    std::lock_guard lock(mutex_);
    std::size_t want = static_cast<std::size_t>(len);
    while (want > 0 && !queue_.empty()) {
        Queued& front = queue_.front();
        // With len 4096 and 3000 bytes left in the front buffer, 3000 are copied, that buffer is
        // reported done, and 1096 come from the next one.
        const std::size_t n = std::min(want, front.bytes.size() - front.played);
        std::memcpy(stream, front.bytes.data() + front.played, n);
        stream += n;
        want -= n;
        front.played += n;
        // A buffer is reported done only once its last byte has been copied; an empty item is
        // reported at once.
        if (front.played == front.bytes.size()) {
            PcmBuffer* done = front.buffer;
            queue_.pop_front();
            if (listener_) listener_->BufferDone(done);
        }
    }
}

}  // namespace audio
