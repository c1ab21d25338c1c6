// The one door through which everything from outside enters the game: while recording, every
// event the loops carry out (frame slots, timer firings, input, outside results) and every answer
// of the outside world (the seed, the hi-score file, the sound device...) is written to the
// journal; while replaying, the answers come from the journal instead of the world, and
// ReplayDriver feeds its events. Off (scripted runs, tests), every answer is asked of the world.
// Process-wide, like the game's own state; used on the window's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/clock.h"
#include "ui/display.h"
#include "ui/journal_format.h"

namespace ui {

// Fields of the game's state by name, in a fixed order, each value as text.
using JournalFields = std::vector<std::pair<std::string, std::string>>;

// What stopped a replay before its end: the journal and the game parted (a field, or what the
// game asked for), or the journal ran out.
struct ReplayTrouble {
    bool endedEarly = false;
    std::string field;
    std::string was;  // in the journal
    std::string now;  // in the replay
};

class Journal {
  public:
    enum class Mode { kOff, kRecord, kReplay };
    // Every this many frame ticks the journal holds a digest of the state.
    static constexpr std::uint64_t kDigestFrames = 60;

    static Journal& Get();

    Mode GetMode() const { return mode_; }
    bool Recording() const { return mode_ == Mode::kRecord; }
    bool Replaying() const { return mode_ == Mode::kReplay; }

    // The clock whose time the events carry; the window sets it.
    void SetClock(const Clock* clock) { clock_ = clock; }
    // The state a digest is made of; the game window sets it.
    void SetFieldSource(std::function<JournalFields()> source) { fields_ = std::move(source); }
    JournalFields CurrentFields() const { return fields_ ? fields_() : JournalFields{}; }

    // Recording: every line goes to `sink` (the header first). Nothing is written before this.
    void StartRecording(std::function<void(std::string_view)> sink);
    // Writes the final state and "end", and stops recording.
    void FinishRecording(std::uint64_t frame);

    // Replaying these entries (from ReadJournal).
    void StartReplay(std::vector<journal::Entry> entries);
    // Back to off (a replay's end, tests).
    void Stop();

    // Recording the events, each when it is carried out, at the clock's time.
    void Frame();
    void Timer(int number);
    void Input(const DisplayEvent& event);
    void BoxOpened();
    void BoxClosed();
    // After a frame tick: a digest every kDigestFrames ticks.
    void AfterFrameTick(std::uint64_t frameTicks);
    // A digest now: the fields changed since the last one (all of them the first time).
    void Digest(std::uint64_t frame);

    // An answer of the outside world: asked of it (and recorded) unless replaying, when it comes
    // from the journal and `ask` is never called.
    std::string Answer(std::string_view name, const std::function<std::string()>& ask);
    bool AnswerFlag(std::string_view name, const std::function<bool()>& ask);

    // An outside result that arrives as an event (the score e-mail's: "mail"): recorded now when
    // recording; while replaying the journal's "post NAME" events are handed to the handler of
    // NAME instead. The code that applies a result registers that handler, and calls Post on the
    // window's thread just before applying a result it got from the world.
    void Post(std::string_view name, std::string_view value);
    void SetPostHandler(const std::string& name, std::function<void(const std::string&)> handler);
    // False when no handler takes NAME.
    bool DeliverPost(const std::string& name, const std::string& value);

    // Replay: the entry next in turn (repeats unrolled), null at the end; taking moves on.
    const journal::Entry* Peek() const;
    void Take();
    // Something the game asked for that the journal did not hold; the driver stops there.
    const std::optional<ReplayTrouble>& Trouble() const { return trouble_; }
    void SetTrouble(ReplayTrouble trouble);
    // Runs the events of a message box's own loop until its "boxend"; the driver sets it.
    void SetBoxRunner(std::function<void()> runner) { boxRunner_ = std::move(runner); }
    // Replay: a message box opens. Returns false when the journal held no box here.
    bool ReplayBox();

  private:
    void Write(const journal::Entry& entry);
    void WriteEvent(journal::Entry entry);
    std::uint32_t Now() const { return clock_ ? clock_->NowMs() : 0; }

    Mode mode_ = Mode::kOff;
    const Clock* clock_ = nullptr;
    std::function<JournalFields()> fields_;
    std::function<void(std::string_view)> sink_;
    journal::LineWriter writer_;
    std::map<std::string, std::string> lastDigest_;

    std::vector<journal::Entry> entries_;
    std::size_t next_ = 0;
    std::uint32_t repeatsDone_ = 0;
    journal::Entry current_;  // entries_[next_] with its repeats unrolled
    std::optional<ReplayTrouble> trouble_;
    std::function<void()> boxRunner_;
    std::map<std::string, std::function<void(const std::string&)>> posts_;
};

// A description of an entry for the player ("frame", "timer 2", "answer seed"...).
std::string DescribeEntry(const journal::Entry& entry);

}  // namespace ui
