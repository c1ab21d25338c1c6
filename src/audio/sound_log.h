// The effects the game has asked for, by player name, in order: what a headless dump reports
// as `sounds`. Every Play appends to it, with or without a device.
#pragma once

#include <cstddef>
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

  private:
    std::deque<std::string> entries_;
};

}  // namespace audio
