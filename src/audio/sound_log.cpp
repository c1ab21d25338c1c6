// The record of requested effects, drained by the headless dump.
#include "audio/sound_log.h"

namespace audio {

void SoundLog::Append(const std::string& playerName) {
    if (entries_.size() == kMaxEntries) entries_.pop_front();
    entries_.push_back(playerName);
}

std::vector<std::string> SoundLog::Drain() {
    std::vector<std::string> out(std::make_move_iterator(entries_.begin()),
                                 std::make_move_iterator(entries_.end()));
    entries_.clear();
    return out;
}

}  // namespace audio
