// The music output `Audio`: a worker thread that decodes the input and keeps up to nine
// 8192-byte buffers queued on the output; the window's thread only starts and stops it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/pcm_output.h"
#include "audio/vorbis_input.h"

namespace audio {

// What the game last asked of the music, for the headless dump: "idle" before any start,
// "playing" after a start, "stopped" after a stop. It tells the request, not whether a
// speaker sounds (there may be no device or no file).
enum class MusicState { Idle, Playing, Stopped };
const char* MusicStateName(MusicState state);

class AudioOutput final : private PcmOutput::Listener {
  public:
    static constexpr int kQueueTarget = 8;  // keeps up to kQueueTarget + 1 buffers queued
    static constexpr int kBufferSize = 8192;
    static constexpr int kWorkerDelayMs = 6;

    // Output status: 0 playing, 1 paused (run in progress, worker suspended), 2 idle.
    enum Status { kPlaying = 0, kPaused = 1, kIdle = 2 };

    // The worker starts suspended. input may be null ("Input is not assigned" on start).
    AudioOutput(VorbisInput* input, PcmOutput& output);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Begins a run from the start of the file. Throws AudioError "Component is buisy" while a
    // run is still in progress (also while a stopped run drains its queue). A run that cannot
    // start (no device, bad format) ends at once without a message.
    void StartPlayback();
    // Asks the worker to end the run; returns at once. The queued audio still plays out.
    void StopPlayback();

    bool Busy() const { return busy_.load(); }
    int GetStatus() const;
    MusicState State() const { return state_.load(); }
    bool SuspendWhenIdle() const { return suspendWhenIdle_; }

    // How long finishing a run waits for the device to report another buffer before it gives
    // up on it (a device that stopped calling back); never less than two buffers' play time.
    void SetStallTimeout(std::chrono::milliseconds timeout) { stallTimeout_ = timeout; }

  private:
    void BufferDone(PcmBuffer* buffer) override;
    void WorkerMain();
    bool OutputRound(bool stopRequested);
    void WaitForRoom();
    void FinishRun(bool afterError);
    void EndRunLocked();
    void ReleaseFinished();
    std::chrono::milliseconds DrainStallLimit() const;

    VorbisInput* input_;
    PcmOutput& output_;
    const bool suspendWhenIdle_ = true;
    PcmFormat format_;
    std::chrono::milliseconds stallTimeout_{500};

    std::atomic<bool> busy_{false};
    std::atomic<bool> mayOutput_{false};
    std::atomic<bool> stopRequest_{false};
    std::atomic<MusicState> state_{MusicState::Idle};
    bool deviceOpen_ = false;  // worker's while busy, the window thread's otherwise

    // Suspension and termination of the worker.
    mutable std::mutex control_;
    std::condition_variable controlCv_;
    bool suspended_ = true;
    bool terminate_ = false;

    // Shared with the device's callback: the finished list and the queued count.
    std::mutex listMutex_;
    std::condition_variable listCv_;
    std::vector<PcmBuffer*> finished_;
    int queued_ = 0;
    bool quitting_ = false;  // the destructor runs

    std::thread worker_;
};

}  // namespace audio
