// The record of requested effects, drained by the headless dump.
#include "audio/sound_log.h"

#include <algorithm>

namespace audio {

// When full, the oldest request is dropped first, so at most kMaxEntries stay kept; appended_
// still counts every call.
void SoundLog::Append(const std::string& playerName) {
    if (entries_.size() == kMaxEntries) entries_.pop_front();
    entries_.push_back(playerName);
    ++appended_;
}

std::vector<std::string> SoundLog::Latest(std::size_t n) const {
    // Clamped to what is kept: asking for 5 with 3 kept returns those 3, oldest first.
    n = std::min(n, entries_.size());
    return {entries_.end() - static_cast<std::ptrdiff_t>(n), entries_.end()};
}

std::vector<std::string> SoundLog::Drain() {
    std::vector<std::string> out(std::make_move_iterator(entries_.begin()),
                                 std::make_move_iterator(entries_.end()));
    entries_.clear();
    return out;
}

}  // namespace audio
