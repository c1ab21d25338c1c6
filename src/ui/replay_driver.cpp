// The replay of a journal: its events in order, its digests compared.
#include "ui/replay_driver.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <chrono>

namespace ui {

using journal::Entry;

std::string ReplayOutcome::Line() const {
    switch (kind) {
        case Kind::kMatches:
            return "replay matches";
        case Kind::kDiverged:
            return "replay diverged at frame " + std::to_string(frame) + ": " + field + " was " +
                   was + ", now " + now;
        case Kind::kEndedEarly:
            return "replay ended early at frame " + std::to_string(frame);
        case Kind::kStopped:
            return "replay stopped at frame " + std::to_string(frame);
    }
    return "";
}

ReplayDriver::ReplayDriver(Application& app) : app_(app), journal_(Journal::Get()) {
    journal_.SetBoxRunner([this] { RunBox(); });
}

ReplayDriver::~ReplayDriver() {
    journal_.SetBoxRunner(nullptr);
}

std::string ReplayDriver::TimerName(std::uint64_t number) {
    const std::vector<Timer*> timers = app_.Timers();
    return number < timers.size() ? timers[number]->Name() : std::to_string(number);
}

void ReplayDriver::Diverged(std::uint64_t frame, std::string field, std::string was,
                            std::string now) {
    if (done_) return;
    done_ = true;
    outcome_ = {ReplayOutcome::Kind::kDiverged, frame, std::move(field), std::move(was),
                std::move(now)};
}

void ReplayDriver::Finish(ReplayOutcome::Kind kind, std::uint64_t frame) {
    if (done_) return;
    done_ = true;
    outcome_.kind = kind;
    outcome_.frame = frame;
}

// The fields of a digest or of the final state, then the state compared with the replay's. A
// digest cut short by the journal's end is not compared: its fields are not all there. A field
// the journal never held was added to the state after it was recorded (fields are only ever
// added), so it is not compared; one the journal holds must still be there.
void ReplayDriver::CompareState(std::uint64_t frame, bool full) {
    if (full) recorded_.clear();
    for (const Entry* e = journal_.Peek(); e && e->kind == Entry::Kind::kField;
         e = journal_.Peek()) {
        recorded_[e->name] = e->value;
        journal_.Take();
    }
    if (!journal_.Peek()) return Finish(ReplayOutcome::Kind::kEndedEarly, app_.FrameTicks());
    if (app_.FrameTicks() != frame)
        return Diverged(frame, "frame", std::to_string(frame), std::to_string(app_.FrameTicks()));
    const JournalFields now = journal_.CurrentFields();
    std::map<std::string, std::string> seen;
    for (const auto& [name, value] : now) {
        auto it = recorded_.find(name);
        if (it == recorded_.end()) continue;
        if (it->second != value) return Diverged(frame, name, it->second, value);
        seen.emplace(name, value);
    }
    for (const auto& [name, value] : recorded_)
        if (!seen.contains(name)) return Diverged(frame, name, value, "absent");
}

// What went wrong while the game asked the journal for an answer ends the replay there.
void ReplayDriver::TakeTrouble() {
    const auto& trouble = journal_.Trouble();
    if (!trouble) return;
    if (trouble->endedEarly)
        Finish(ReplayOutcome::Kind::kEndedEarly, app_.FrameTicks());
    else
        Diverged(app_.FrameTicks(), trouble->field, trouble->was, trouble->now);
}

bool ReplayDriver::Step() {
    TakeTrouble();  // from the window's start, before the first event
    if (done_) return false;
    const Entry* next = journal_.Peek();
    if (!next) {
        Finish(ReplayOutcome::Kind::kEndedEarly, app_.FrameTicks());
        return false;
    }
    const Entry e = *next;
    if (e.IsEvent()) {
        if (pace_ && !pace_(e.t)) {
            Finish(ReplayOutcome::Kind::kStopped, app_.FrameTicks());
            return false;
        }
        app_.ReplayTime(e.t);
    }
    journal_.Take();
    switch (e.kind) {
        case Entry::Kind::kFrame:
            app_.ReplaySlot();
            if (afterSlot_) afterSlot_();
            break;
        case Entry::Kind::kTimer:
            if (!app_.ReplayTimer(static_cast<int>(e.number)))
                Diverged(app_.FrameTicks(), "timer " + TimerName(e.number), "firing", "stopped");
            // No frame comes while a message box is open; the timers still change the window.
            if (inBox_ && afterSlot_) afterSlot_();
            break;
        case Entry::Kind::kInput:
            app_.ReplayEvent(e.event);
            break;
        case Entry::Kind::kPost:
            if (e.name == "window" && e.value == "close")
                app_.Close();
            else if (!journal_.DeliverPost(e.name, e.value))
                Diverged(app_.FrameTicks(), "result " + e.name, e.value, "not taken");
            break;
        case Entry::Kind::kBoxEnd:
            if (inBox_)
                boxEnded_ = true;
            else
                Diverged(app_.FrameTicks(), "message box", "closing", "none open");
            break;
        case Entry::Kind::kBox:
            Diverged(app_.FrameTicks(), "message box", "opened", "none");
            break;
        case Entry::Kind::kAnswer:
            Diverged(app_.FrameTicks(), "answer " + e.name, e.value, "not asked");
            break;
        case Entry::Kind::kField:
            Diverged(app_.FrameTicks(), e.name, "a field outside a digest", "-");
            break;
        case Entry::Kind::kDigest:
        case Entry::Kind::kFinal:
            CompareState(e.number, e.kind == Entry::Kind::kFinal);
            break;
        case Entry::Kind::kEnd:
            Finish(ReplayOutcome::Kind::kMatches, app_.FrameTicks());
            break;
    }
    TakeTrouble();
    return !done_;
}

// The events of the message box's own loop, up to its closing.
void ReplayDriver::RunBox() {
    const bool outer = inBox_;
    inBox_ = true;
    boxEnded_ = false;
    while (!boxEnded_ && Step()) {
    }
    boxEnded_ = false;
    inBox_ = outer;
}

ReplayOutcome ReplayDriver::Run() {
    while (Step()) {
    }
    return outcome_;
}

ReplayOutcome ReplayDriver::RunFilm() {
    using Steady = std::chrono::steady_clock;
    Display& display = app_.GetDisplay();
    int speed = 1;
    bool paused = false;
    bool exposed = true;
    double filmAt = 0;  // the journal's time at syncedAt
    Steady::time_point syncedAt = Steady::now();
    Steady::time_point presentedAt = syncedAt;
    auto filmNow = [&] {
        if (paused) return filmAt;
        const std::chrono::duration<double, std::milli> real = Steady::now() - syncedAt;
        return filmAt + real.count() * speed;
    };
    auto resync = [&] {
        filmAt = filmNow();
        syncedAt = Steady::now();
    };
    // The film's own keys; false when the viewer ends it.
    auto handle = [&](const DisplayEvent& ev) {
        switch (ev.kind) {
            case DisplayEvent::Kind::kQuit:
                return false;
            case DisplayEvent::Kind::kExposed:
                exposed = true;
                break;
            case DisplayEvent::Kind::kKey:
                if (!ev.down) break;
                if (ev.scancode == SDL_SCANCODE_ESCAPE) return false;
                resync();
                if (ev.scancode == SDL_SCANCODE_SPACE) paused = !paused;
                if (ev.scancode == SDL_SCANCODE_1) speed = 1;
                if (ev.scancode == SDL_SCANCODE_2) speed = 2;
                if (ev.scancode == SDL_SCANCODE_4) speed = 4;
                break;
            default:
                break;  // the game never sees the viewer's input
        }
        return true;
    };
    pace_ = [&](std::uint32_t t) {
        for (;;) {
            const double ahead = t - filmNow();
            if (ahead <= 0) return true;
            if (exposed) {
                app_.PresentWindow(true);
                exposed = false;
            }
            const int wait = paused ? 50 : std::clamp(static_cast<int>(ahead / speed), 1, 50);
            DisplayEvent ev;
            if (!display.WaitEvent(ev, wait)) continue;
            do {
                if (!handle(ev)) return false;
            } while (display.PollEvent(ev));
        }
    };
    afterSlot_ = [&] {
        const auto now = Steady::now();
        if (now - presentedAt < std::chrono::milliseconds(15) && !exposed) return;
        app_.PresentWindow(exposed);
        exposed = false;
        presentedAt = now;
    };
    while (Step()) {
    }
    pace_ = nullptr;
    afterSlot_ = nullptr;
    return outcome_;
}

}  // namespace ui
