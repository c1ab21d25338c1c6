// The music output's worker: decode, queue, release finished buffers, drain on stop.
#include "audio/audio_output.h"

#include <algorithm>

#include "audio/audio_error.h"
#include "ui/journal.h"

namespace audio {

const char* MusicStateName(MusicState state) {
    switch (state) {
        case MusicState::Playing:
            return "playing";
        case MusicState::Stopped:
            return "stopped";
        case MusicState::Idle:
            break;
    }
    return "idle";
}

AudioOutput::AudioOutput(VorbisInput* input, PcmOutput& output) : input_(input), output_(output) {
    finished_.reserve(4 * (kQueueTarget + 1));
    worker_ = std::thread([this] { WorkerMain(); });
}

AudioOutput::~AudioOutput() {
    {
        std::lock_guard lock(control_);
        terminate_ = true;
    }
    controlCv_.notify_all();
    {
        // A run that is draining its queue is cut short too: the program is ending.
        std::lock_guard lock(listMutex_);
        quitting_ = true;
    }
    listCv_.notify_all();
    worker_.join();
    // A run still in progress at the end of the program is cut short.
    if (busy_) {
        if (deviceOpen_) {
            output_.Reset();
            ReleaseFinished();
            output_.Close();
        }
        if (input_ && input_->Busy()) input_->CloseInput();
    }
    ReleaseFinished();
}

int AudioOutput::GetStatus() const {
    std::lock_guard lock(control_);
    if (!busy_) return kIdle;
    return suspended_ ? kPaused : kPlaying;
}

void AudioOutput::StartPlayback() {
    std::unique_lock lock(control_);
    // Whether the worker still drains a run depends on thread timing: it passes the journal.
    if (ui::Journal::Get().AnswerFlag("music busy", [this] { return busy_.load(); }))
        throw AudioError("Component is buisy");
    if (!input_) throw AudioError("Input is not assigned");
    state_ = MusicState::Playing;
    // Prepare; a run that cannot be prepared ends at once, quietly.
    try {
        input_->OpenInput();
        format_ = PcmFormat{input_->Channels(), input_->SampleRate(), input_->BitsPerSample()};
        if (format_.channels < 1 || format_.sampleRate < 1)
            throw AudioError("The stream has no playable format");
        output_.Open(format_, *this);
        deviceOpen_ = true;
    } catch (const std::exception&) {
        if (input_->Busy()) input_->CloseInput();
        return;
    }
    ReleaseFinished();
    {
        std::lock_guard list(listMutex_);
        queued_ = 0;
    }
    busy_ = true;
    stopRequest_ = false;
    mayOutput_ = true;
    suspended_ = false;
    lock.unlock();
    controlCv_.notify_all();
}

void AudioOutput::StopPlayback() {
    {
        std::lock_guard lock(listMutex_);  // a worker waiting for room sees it
        stopRequest_ = true;
    }
    state_ = MusicState::Stopped;
    listCv_.notify_all();
}

void AudioOutput::BufferDone(PcmBuffer* buffer) {
    {
        std::lock_guard lock(listMutex_);
        finished_.push_back(buffer);
        --queued_;
    }
    listCv_.notify_all();
}

void AudioOutput::WorkerMain() {
    std::unique_lock lock(control_);
    for (;;) {
        controlCv_.wait_for(lock, std::chrono::milliseconds(kWorkerDelayMs),
                            [this] { return terminate_; });
        controlCv_.wait(lock, [this] { return terminate_ || !suspended_; });
        if (terminate_) return;
        lock.unlock();
        bool more = true;
        bool failed = false;
        try {
            more = OutputRound(stopRequest_);
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed || !more) {
            if (!failed) stopRequest_ = false;
            FinishRun(failed);
        } else if (busy_ && mayOutput_) {
            WaitForRoom();
        }
        // A finished run suspended the worker in the same step that cleared busy, so a start
        // that comes in between is never lost.
        lock.lock();
    }
}

bool AudioOutput::OutputRound(bool stopRequested) {
    if (!busy_) return true;
    if (stopRequested || !mayOutput_) return false;
    ReleaseFinished();
    int queued;
    {
        std::lock_guard lock(listMutex_);
        queued = queued_;
    }
    if (queued <= kQueueTarget) {
        for (int i = kQueueTarget - queued + 1; i > 0; --i) {
            auto* buffer = new PcmBuffer;
            const int got = input_->ReadPcm(buffer->data.data(), kBufferSize);
            if (got < 1) {
                delete buffer;
                return false;  // the music has ended
            }
            buffer->length = got;
            {
                std::lock_guard lock(listMutex_);
                ++queued_;
            }
            output_.Write(buffer);
        }
    }
    return true;
}

// A full queue stays full until the device hands a buffer back (about every 46 ms of music at
// 44.1 kHz stereo): the worker sleeps until then, or until a stop or the end of the program,
// rather than waking every few milliseconds to find nothing to do.
void AudioOutput::WaitForRoom() {
    std::unique_lock lock(listMutex_);
    listCv_.wait(lock, [this] { return queued_ <= kQueueTarget || stopRequest_ || quitting_; });
}

std::chrono::milliseconds AudioOutput::DrainStallLimit() const {
    const int rate = std::max(1, format_.BytesPerSecond());
    const auto oneBuffer = std::chrono::milliseconds(1000LL * kBufferSize / rate);
    return std::max(stallTimeout_, 2 * oneBuffer);
}

// Ends a run: the queued audio plays out first, so no buffer is freed while the device still
// plays it. A device that stops reporting buffers (unplugged, its server gone) is given up on
// after a stall, so the output never stays busy for ever.
void AudioOutput::FinishRun(bool afterError) {
    if (!busy_) return;
    mayOutput_ = false;
    if (deviceOpen_) {
        bool drained = false;
        if (!afterError) {
            std::unique_lock lock(listMutex_);
            int last = queued_;
            while (queued_ > 0) {
                if (!listCv_.wait_for(
                        lock, DrainStallLimit(),
                        [&] { return queued_ == 0 || queued_ != last || quitting_; }) ||
                    quitting_) {
                    break;  // no progress for a whole stall period, or the program ends
                }
                last = queued_;
            }
            drained = queued_ == 0;
        }
        if (!drained) output_.Reset();
        ReleaseFinished();
        try {
            output_.Close();
        } catch (const std::exception&) {
        }
        deviceOpen_ = false;
    }
    try {
        if (input_->Busy()) input_->CloseInput();
    } catch (const std::exception&) {
    }
    std::lock_guard lock(control_);
    EndRunLocked();
}

void AudioOutput::EndRunLocked() {
    busy_ = false;
    if (suspendWhenIdle_) suspended_ = true;
}

void AudioOutput::ReleaseFinished() {
    std::vector<PcmBuffer*> done;
    {
        // Copied out rather than swapped, so the list keeps its room and the device's callback
        // never allocates.
        std::lock_guard lock(listMutex_);
        done.assign(finished_.begin(), finished_.end());
        finished_.clear();
    }
    for (PcmBuffer* buffer : done) delete buffer;
}

}  // namespace audio
