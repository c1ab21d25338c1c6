// Feeds a journal's events to the window in the journal's order, on the window's virtual clock,
// and compares the state at each digest: as fast as it can (headless), or as a film in a real
// window, paced by real time (space pauses, 1, 2 and 4 set the speed, Esc ends it; these keys
// never reach the game).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/application.h"
#include "ui/journal.h"

namespace ui {

struct ReplayOutcome {
    enum class Kind { kMatches, kDiverged, kEndedEarly, kStopped };
    Kind kind = Kind::kMatches;
    std::uint64_t frame = 0;
    std::string field, was, now;  // kDiverged

    static constexpr int kDivergedExit = 3;
    // "replay matches", "replay diverged at frame N: FIELD was A, now B", ...
    std::string Line() const;
    int ExitCode() const { return kind == Kind::kDiverged ? kDivergedExit : 0; }
};

class ReplayDriver {
  public:
    // The journal's door must be replaying; the window's loop must run on a virtual clock.
    explicit ReplayDriver(Application& app);
    ~ReplayDriver();
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    ReplayOutcome Run();
    ReplayOutcome RunFilm();

  private:
    // Carries out the next entry; false once the replay is over (outcome_ says how).
    bool Step();
    void RunBox();
    void TakeTrouble();
    std::string TimerName(std::uint64_t number);
    void CompareState(std::uint64_t frame, bool full);
    void Diverged(std::uint64_t frame, std::string field, std::string was, std::string now);
    void Finish(ReplayOutcome::Kind kind, std::uint64_t frame);

    Application& app_;
    Journal& journal_;
    std::map<std::string, std::string> recorded_;  // the state as the digests so far tell it
    bool done_ = false;
    bool inBox_ = false;
    bool boxEnded_ = false;
    ReplayOutcome outcome_;
    // A film's pacing before each event, and its presenting after each frame slot.
    std::function<bool(std::uint32_t t)> pace_;
    std::function<void()> afterSlot_;
};

}  // namespace ui
