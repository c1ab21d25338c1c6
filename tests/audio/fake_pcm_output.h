// A stand-in for the sound device that records every byte it is handed and reports buffers
// done either at once or when the test says so (from the test's thread, as a driver would).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "audio/audio_error.h"
#include "audio/pcm_output.h"

namespace audio::testing {

// In CompleteByHand mode, written buffers wait in pending_ until Complete or Reset passes them
// back through the listener's BufferDone. In CompleteAtOnce mode, Write reports each buffer done
// at once, on the writer's thread. Opens, closes and resets are counted so tests can check the
// device's life cycle.
class FakePcmOutput final : public PcmOutput {
  public:
    enum class Mode { CompleteAtOnce, CompleteByHand };
    explicit FakePcmOutput(Mode mode) : mode_(mode) {}

    // The count goes up before the failure check, so failed opens are counted too; a failed open
    // leaves the format, the listener and open_ as they were.
    void Open(const PcmFormat& format, Listener& listener) override {
        std::lock_guard lock(mutex_);
        ++opens_;
        if (failOpen_) throw AudioError("no device");
        format_ = format;
        listener_ = &listener;
        open_ = true;
    }
    // Records the first length bytes. BufferDone runs after the lock is released, so a listener
    // that writes again from within it does not deadlock on mutex_.
    void Write(PcmBuffer* buffer) override {
        {
            std::lock_guard lock(mutex_);
            captured_.insert(captured_.end(), buffer->data.begin(),
                             buffer->data.begin() + buffer->length);
            lengths_.push_back(buffer->length);
            if (mode_ == Mode::CompleteByHand) {
                pending_.push_back(buffer);
                return;
            }
        }
        listener_->BufferDone(buffer);
    }
    // Swaps pending_ out under the lock, then hands each buffer back, oldest first, outside it, so
    // the listener may call back in.
    void Reset() override {
        std::deque<PcmBuffer*> dropped;
        {
            std::lock_guard lock(mutex_);
            ++resets_;
            dropped.swap(pending_);
        }
        for (PcmBuffer* b : dropped) listener_->BufferDone(b);
    }
    // Buffers still pending set closedWhilePlaying_ but are not handed back.
    void Close() override {
        std::lock_guard lock(mutex_);
        ++closes_;
        if (!pending_.empty()) closedWhilePlaying_ = true;
        open_ = false;
    }

    // Reports up to n of the oldest queued buffers done; returns how many.
    int Complete(int n) {
        // Takes one buffer per lock, so the listener can queue new buffers between reports. It
        // stops when the queue is empty: with three pending, Complete(5) returns 3.
        int done = 0;
        for (; done < n; ++done) {
            PcmBuffer* b;
            {
                std::lock_guard lock(mutex_);
                if (pending_.empty()) break;
                b = pending_.front();
                pending_.pop_front();
            }
            listener_->BufferDone(b);
        }
        return done;
    }

    void SetFailOpen(bool fail) {
        std::lock_guard lock(mutex_);
        failOpen_ = fail;
    }
    std::vector<std::uint8_t> Captured() const {
        std::lock_guard lock(mutex_);
        return captured_;
    }
    std::size_t CapturedSize() const {
        std::lock_guard lock(mutex_);
        return captured_.size();
    }
    // Clears the bytes and lengths only; counters and pending buffers stay.
    void ClearCaptured() {
        std::lock_guard lock(mutex_);
        captured_.clear();
        lengths_.clear();
    }
    std::vector<int> Lengths() const {
        std::lock_guard lock(mutex_);
        return lengths_;
    }
    std::size_t Pending() const {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }
    PcmFormat Format() const {
        std::lock_guard lock(mutex_);
        return format_;
    }
    int Opens() const {
        std::lock_guard lock(mutex_);
        return opens_;
    }
    int Closes() const {
        std::lock_guard lock(mutex_);
        return closes_;
    }
    int Resets() const {
        std::lock_guard lock(mutex_);
        return resets_;
    }
    bool IsOpen() const {
        std::lock_guard lock(mutex_);
        return open_;
    }
    bool ClosedWhilePlaying() const {
        std::lock_guard lock(mutex_);
        return closedWhilePlaying_;
    }

  private:
    const Mode mode_;
    mutable std::mutex mutex_;
    Listener* listener_ = nullptr;
    PcmFormat format_;
    std::vector<std::uint8_t> captured_;
    std::vector<int> lengths_;
    std::deque<PcmBuffer*> pending_;
    bool failOpen_ = false;
    bool open_ = false;
    bool closedWhilePlaying_ = false;
    int opens_ = 0, closes_ = 0, resets_ = 0;
};

}  // namespace audio::testing
