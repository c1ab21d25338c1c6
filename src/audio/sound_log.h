// The effects the game has asked for, by player name, in order: what a headless dump reports
// as `sounds`. Every Play appends to it, with or without a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace audio {

class SoundLog {
  public:
    // A run that never drains keeps only the most recent requests.
    static constexpr std::size_t kMaxEntries = 65536;

    void Append(const std::string& playerName);
    // The requests since the last drain, oldest first; the log is then empty.
    std::vector<std::string> Drain();
    std::size_t Size() const { return entries_.size(); }
    // How many requests were appended since the start, drained or not, and the latest `n` of
    // those still kept (a journal's digest names the requests since the one before).
    std::uint64_t Appended() const { return appended_; }
    std::vector<std::string> Latest(std::size_t n) const;

  private:
    std::deque<std::string> entries_;
    std::uint64_t appended_ = 0;
};

}  // namespace audio
