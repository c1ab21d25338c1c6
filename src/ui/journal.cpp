// The journal's door: recording events and answers, and answering from a journal in replays.
#include "ui/journal.h"

#include <stdexcept>

namespace ui {

using journal::Entry;

Journal& Journal::Get() {
    static Journal journal;
    return journal;
}

void Journal::StartRecording(std::function<void(std::string_view)> sink) {
    // Stopping first ends any replay. A fresh writer and an empty digest baseline keep the new
    // journal independent of an earlier one, and the header is sent first.
    Stop();
    sink_ = std::move(sink);
    writer_ = journal::LineWriter();
    lastDigest_.clear();
    mode_ = Mode::kRecord;
    sink_(journal::LineWriter::Header());
}

void Journal::FinishRecording(std::uint64_t frame) {
    if (!Recording()) return;
    Entry e;
    e.kind = Entry::Kind::kFinal;
    e.number = frame;
    Write(e);
    // Every current field is written here, not just changed ones, followed by the end marker; Stop
    // then drops the sink.
    for (auto& [name, value] : CurrentFields()) {
        Entry f;
        f.kind = Entry::Kind::kField;
        f.name = std::move(name);
        f.value = std::move(value);
        Write(f);
    }
    Entry end;
    end.kind = Entry::Kind::kEnd;
    Write(end);
    Stop();
}

void Journal::StartReplay(std::vector<Entry> entries) {
    Stop();
    entries_ = std::move(entries);
    next_ = 0;
    repeatsDone_ = 0;
    // With no entries, Peek returns null at once.
    if (!entries_.empty()) current_ = entries_[0];
    mode_ = Mode::kReplay;
}

void Journal::Stop() {
    // Post handlers survive this; the trouble and the box runner do not.
    mode_ = Mode::kOff;
    sink_ = nullptr;
    entries_.clear();
    next_ = 0;
    trouble_.reset();
    boxRunner_ = nullptr;
}

void Journal::Write(const Entry& entry) {
    if (!Recording()) return;
    const std::string line = writer_.Line(entry);
    // The writer may return an empty line, which never reaches the sink.
    if (!line.empty()) sink_(line);
}

void Journal::WriteEvent(Entry entry) {
    if (!Recording()) return;
    // Only events are stamped with the clock's time. Boxes opening, answers, digests and fields
    // keep the entry's default time.
    entry.t = Now();
    Write(entry);
}

void Journal::Frame() {
    if (!Recording()) return;
    Entry e;
    e.kind = Entry::Kind::kFrame;
    WriteEvent(std::move(e));
}

void Journal::Timer(int number) {
    if (!Recording()) return;
    Entry e;
    e.kind = Entry::Kind::kTimer;
    e.number = static_cast<std::uint64_t>(number);
    WriteEvent(std::move(e));
}

void Journal::Input(const DisplayEvent& event) {
    if (!Recording()) return;
    using Kind = DisplayEvent::Kind;
    // Empty and exposure events are not recorded.
    if (event.kind == Kind::kNone || event.kind == Kind::kExposed) return;
    Entry e;
    e.kind = Entry::Kind::kInput;
    e.event = event;
    WriteEvent(std::move(e));
}

void Journal::BoxOpened() {
    Entry e;
    e.kind = Entry::Kind::kBox;
    Write(e);
}

void Journal::BoxClosed() {
    if (!Recording()) return;
    Entry e;
    e.kind = Entry::Kind::kBoxEnd;
    WriteEvent(std::move(e));
}

void Journal::Post(std::string_view name, std::string_view value) {
    if (!Recording()) return;
    Entry e;
    e.kind = Entry::Kind::kPost;
    e.name = name;
    e.value = value;
    WriteEvent(std::move(e));
}

void Journal::SetPostHandler(const std::string& name,
                             std::function<void(const std::string&)> handler) {
    posts_[name] = std::move(handler);
}

bool Journal::DeliverPost(const std::string& name, const std::string& value) {
    auto it = posts_.find(name);
    if (it == posts_.end() || !it->second) return false;
    // The copy keeps the handler alive if it re-registers its name while running.
    auto handler = it->second;
    handler(value);
    return true;
}

void Journal::AfterFrameTick(std::uint64_t frameTicks) {
    // Ticks 0, 60, 120 and so on each write a digest.
    if (Recording() && frameTicks % kDigestFrames == 0) Digest(frameTicks);
}

void Journal::Digest(std::uint64_t frame) {
    if (!Recording()) return;
    Entry d;
    d.kind = Entry::Kind::kDigest;
    d.number = frame;
    Write(d);
    for (auto& [name, value] : CurrentFields()) {
        // A field seen for the first time is written. A known field is written only when its text
        // changed, and the baseline is updated to match.
        auto [it, added] = lastDigest_.try_emplace(name, value);
        if (!added && it->second == value) continue;
        it->second = value;
        Entry f;
        f.kind = Entry::Kind::kField;
        f.name = name;
        f.value = std::move(value);
        Write(f);
    }
}

std::string Journal::Answer(std::string_view name, const std::function<std::string()>& ask) {
    if (Replaying()) {
        const Entry* e = Peek();
        // Only an answer with the same name is consumed. Otherwise nothing is taken, the first
        // trouble is kept and an empty string is returned.
        if (e && e->kind == Entry::Kind::kAnswer && e->name == name) {
            std::string value = e->value;
            Take();
            return value;
        }
        if (!trouble_) {
            if (!e)
                SetTrouble({true, "", "", ""});
            else
                SetTrouble({false, "next", DescribeEntry(*e), "answer " + std::string(name)});
        }
        return "";
    }
    std::string value = ask();
    if (Recording()) {
        Entry e;
        e.kind = Entry::Kind::kAnswer;
        e.name = name;
        e.value = value;
        Write(e);
    }
    return value;
}

bool Journal::AnswerFlag(std::string_view name, const std::function<bool()>& ask) {
    // Flags are stored as 1 or 0; any other recorded text reads as false.
    return Answer(name, [&] { return std::string(ask() ? "1" : "0"); }) == "1";
}

const Entry* Journal::Peek() const {
    if (!Replaying() || next_ >= entries_.size()) return nullptr;
    return &current_;
}

void Journal::Take() {
    if (next_ >= entries_.size()) return;
    const Entry& e = entries_[next_];
    // An entry with repeats r is seen r+1 times, its time advancing by step each time. For
    // example, t 100 with repeats 2 and step 16 gives 100, 116 and 132, then the next entry.
    if (repeatsDone_ < e.repeats) {
        ++repeatsDone_;
        current_.t += e.step;
        return;
    }
    ++next_;
    repeatsDone_ = 0;
    if (next_ < entries_.size()) current_ = entries_[next_];
}

void Journal::SetTrouble(ReplayTrouble trouble) {
    if (!trouble_) trouble_ = std::move(trouble);
}

bool Journal::ReplayBox() {
    const Entry* e = Peek();
    if (!e || e->kind != Entry::Kind::kBox) {
        if (!e)
            SetTrouble({true, "", "", ""});
        else
            SetTrouble({false, "next", DescribeEntry(*e), "a message box"});
        return false;
    }
    // The box entry is consumed before the runner plays the box's own events up to its end.
    Take();
    if (boxRunner_) boxRunner_();
    return true;
}

std::string DescribeEntry(const Entry& e) {
    switch (e.kind) {
        case Entry::Kind::kFrame:
            return "a frame slot";
        case Entry::Kind::kTimer:
            return "timer " + std::to_string(e.number);
        case Entry::Kind::kInput:
            return "input";
        case Entry::Kind::kPost:
            return "result " + e.name;
        case Entry::Kind::kBoxEnd:
            return "the message box closing";
        case Entry::Kind::kBox:
            return "a message box";
        case Entry::Kind::kAnswer:
            return "answer " + e.name;
        case Entry::Kind::kDigest:
            return "digest " + std::to_string(e.number);
        case Entry::Kind::kField:
            return "field " + e.name;
        case Entry::Kind::kFinal:
            return "the final state";
        case Entry::Kind::kEnd:
            return "the end";
    }
    return "?";
}

}  // namespace ui
