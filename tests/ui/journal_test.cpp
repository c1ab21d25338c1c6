// The journal: its text format (lines written, read back, refused), the door's answers, and a
// small window recorded and replayed by the replay driver.
#include "ui/journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/journal_format.h"
#include "ui/replay_driver.h"

namespace {

using ui::journal::Entry;
using ui::journal::ReadJournal;
using ui::journal::ReadResult;
using Status = ReadResult::Status;

// Escape must give a field with no space in it, and Unescape must turn it back into the same text.
// The texts cover empty text, a lone "-" and "^", a space, a backslash, CR/LF/tab, NUL, DEL and a
// high byte, and text that already looks like an escape.
TEST(JournalEscape, RoundTripsEveryKindOfText) {
    const std::vector<std::string> texts = {
        "",          "-",           "^",      "plain",
        "two words", "back\\slash", "\r\n\t", std::string("\0\x7f\xff", 3),
        "\\x41"};
    for (const std::string& text : texts) {
        const std::string field = ui::journal::Escape(text);
        EXPECT_EQ(field.find(' '), std::string::npos) << field;
        // "^" is how the writer marks an answer that repeats the previous one (see 327 and 355),
        // so a value that really is "^" must come out as some other field.
        if (text == "^") {
            EXPECT_NE(field, "^");
        }
        EXPECT_EQ(ui::journal::Unescape(field), text) << field;
    }
}

// Unescape refuses an empty field, a lone backslash, \x with one digit or a non-hex digit, an
// unknown escape letter, and a raw space or tab. Because the empty field is refused here, Escape
// of the empty text at 284 must be non-empty.
TEST(JournalEscape, RefusesMalformedFields) {
    for (const char* field : {"", "\\", "\\x4", "\\xg1", "\\y41", "a b", "tab\there"})
        EXPECT_FALSE(ui::journal::Unescape(field)) << field;
}

// The writer's lines read back as the same entries, repeats and repeated answers included.
TEST(JournalLines, WrittenEntriesReadBack) {
    // The entries in the order they are written. Each one is compared field by field with what the
    // reader gives back.
    std::vector<Entry> written;
    auto event = [&](std::uint32_t t, Entry::Kind kind, std::uint64_t number = 0) {
        Entry e;
        e.kind = kind, e.t = t, e.number = number;
        written.push_back(e);
    };
    auto input = [&](std::uint32_t t, ui::DisplayEvent ev) {
        Entry e;
        e.kind = Entry::Kind::kInput, e.t = t, e.event = ev;
        written.push_back(e);
    };
    // Named entries keep the default t; for them the time is not compared (373).
    auto named = [&](Entry::Kind kind, std::string name, std::string value) {
        Entry e;
        e.kind = kind, e.name = name, e.value = value;
        written.push_back(e);
    };
    using K = ui::DisplayEvent::Kind;
    event(16, Entry::Kind::kFrame);
    named(Entry::Kind::kAnswer, "hiscore", "1Old Hand\r\n150\r\n");
    event(33, Entry::Kind::kFrame);
    event(50, Entry::Kind::kFrame);
    // Each line's time is the difference from the previous event. The frame at 16 gives "16 f" and
    // the frame at 33 gives "17 f". The frames at 50 and 67 have the same kind and difference, so
    // they fold into "*2" (354), even with the answer line in between.
    event(67, Entry::Kind::kFrame);  // 17 ms after each other: one line, repeated twice
    named(Entry::Kind::kAnswer, "hiscore", "1Old Hand\r\n150\r\n");  // written as "^"
    event(80, Entry::Kind::kTimer, 2);
    // Builds a DisplayEvent of the given kind and lets the lambda fill in only the fields that
    // kind uses.
    auto ev = [](K kind, const std::function<void(ui::DisplayEvent&)>& set) {
        ui::DisplayEvent e;
        e.kind = kind;
        set(e);
        return e;
    };
    input(80, ev(K::kKey, [](auto& e) { e.scancode = 82, e.down = true; }));
    input(81, ev(K::kText, [](auto& e) { e.text = "Jan Novák"; }));
    input(90, ev(K::kMouseButton, [](auto& e) { e.x = 712, e.y = 573, e.down = true; }));
    input(91, ev(K::kFocusLost, [](auto&) {}));
    input(92, ev(K::kPadAxis, [](auto& e) { e.pad = 3, e.axis = 1, e.value = -32768; }));
    input(93, ev(K::kQuit, [](auto&) {}));
    named(Entry::Kind::kBox, "", "");
    event(95, Entry::Kind::kBoxEnd);
    named(Entry::Kind::kPost, "mail", "failed: no answer");
    // named leaves t unset, so the post's time is set here.
    written.back().t = 96;
    event(96, Entry::Kind::kDigest, 60);
    named(Entry::Kind::kField, "captions.score", "\"0000150\"");
    event(0, Entry::Kind::kEnd);

    // The text is the header, then one Line per entry in order, then Flush. This is the same text
    // a recording would produce.
    ui::journal::LineWriter writer;
    std::string text = writer.Header();
    for (const Entry& e : written) text += writer.Line(e);
    text += writer.Flush();
    EXPECT_NE(text.find("\n16 f\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n17 f\n*2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("= hiscore ^\n"), std::string::npos) << text;

    // The written kEnd entry makes the text end with the end line, so the read must be complete.
    const ReadResult r = ReadJournal(text);
    ASSERT_EQ(r.status, Status::kComplete) << r.error;
    // The repeat is one entry that happens once more.
    std::vector<Entry> read;
    for (const Entry& e : r.entries) {
        read.push_back(e);
        for (std::uint32_t i = 1; i <= e.repeats; ++i) {
            read.push_back(e);
            read.back().t = e.t + e.step * i;
            read.back().repeats = 0;
        }
    }
    // Equal sizes show that folding and expanding restore the written count exactly.
    ASSERT_EQ(read.size(), written.size()) << text;
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(read[i].kind, written[i].kind);
        // Only events carry a time in the text; answers and other named lines have none to
        // compare.
        if (written[i].IsEvent()) {
            EXPECT_EQ(read[i].t, written[i].t);
        }
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].value, written[i].value);
        EXPECT_EQ(read[i].number, written[i].number);
        EXPECT_EQ(read[i].event.kind, written[i].event.kind);
        EXPECT_EQ(read[i].event.scancode, written[i].event.scancode);
        EXPECT_EQ(read[i].event.text, written[i].event.text);
        EXPECT_EQ(read[i].event.x, written[i].event.x);
        EXPECT_EQ(read[i].event.down, written[i].event.down);
        EXPECT_EQ(read[i].event.value, written[i].event.value);
    }
}

struct ReadCase {
    const char* name;
    std::string text;
    Status status;
    std::size_t entries;  // read before the fault or the end
    std::size_t badLine;
};

// Lets gtest show a case by its name in failure output, rather than dumping the raw journal bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class JournalReading : public testing::TestWithParam<ReadCase> {};

TEST_P(JournalReading, GivesStatusEntriesAndLine) {
    const ReadCase& c = GetParam();
    const ReadResult r = ReadJournal(c.text);
    EXPECT_EQ(r.status, c.status) << r.error;
    if (c.status != Status::kBadLine) {
        EXPECT_EQ(r.entries.size(), c.entries);
    }
    EXPECT_EQ(r.badLine, c.badLine);
    // An error text appears exactly when the read is not complete. It never holds a newline, so it
    // fits on one report line.
    EXPECT_EQ(r.error.empty(), c.status == Status::kComplete);
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// Each case checks the status, the number of entries and the bad line. A header that is missing,
// unfinished or garbled is not a journal, and a different number is kVersion. A missing end line
// is kTruncated, keeping the entries read so far: the cut-off "17 k 8" counts nothing, and "*3"
// folds into its frame. Every other fault gives kBadLine at its line.
INSTANTIATE_TEST_SUITE_P(
    Table, JournalReading,
    testing::Values(
        ReadCase{"complete", "kwreplay 1\n16 f\n= seed 5\nend\n", Status::kComplete, 3, 0},
        ReadCase{"empty_file", "", Status::kNotJournal, 0, 0},
        ReadCase{"png", "\x89PNG\r\n\x1a\n", Status::kNotJournal, 0, 0},
        ReadCase{"header_unfinished", "kwreplay 1", Status::kNotJournal, 0, 0},
        ReadCase{"header_garbled", "kwreplay one\n", Status::kNotJournal, 0, 0},
        ReadCase{"other_version", "kwreplay 2\n16 f\nend\n", Status::kVersion, 0, 0},
        ReadCase{"no_end", "kwreplay 1\n16 f\n17 f\n", Status::kTruncated, 2, 0},
        ReadCase{"cut_mid_line", "kwreplay 1\n16 f\n17 k 8", Status::kTruncated, 1, 0},
        ReadCase{"cut_after_repeat", "kwreplay 1\n16 f\n*3\n", Status::kTruncated, 1, 0},
        ReadCase{"unknown_event", "kwreplay 1\n16 zz\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"unknown_word", "kwreplay 1\nhello\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"key_without_state", "kwreplay 1\n16 k 82\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"key_state_two", "kwreplay 1\n16 k 82 2\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"negative_delta", "kwreplay 1\n-16 f\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"delta_overflow", "kwreplay 1\n99999999999 f\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"bad_escape", "kwreplay 1\n16 x a\\q\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"repeat_first", "kwreplay 1\n*2\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"repeat_zero", "kwreplay 1\n16 f\n*0\nend\n", Status::kBadLine, 0, 3},
        ReadCase{"repeat_of_repeat", "kwreplay 1\n16 f\n*2\n*2\nend\n", Status::kBadLine, 0, 4},
        ReadCase{"repeat_of_answer", "kwreplay 1\n= seed 1\n*2\nend\n", Status::kBadLine, 0, 3},
        ReadCase{"same_answer_first", "kwreplay 1\n= seed ^\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"empty_line", "kwreplay 1\n\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"after_end", "kwreplay 1\nend\n16 f\n", Status::kBadLine, 0, 3},
        ReadCase{"digest_without_frame", "kwreplay 1\ndigest\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"field_without_value", "kwreplay 1\nv lives\nend\n", Status::kBadLine, 0, 2},
        ReadCase{"trailing_space", "kwreplay 1\n16 f \nend\n", Status::kBadLine, 0, 2}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A window with a timer and an idle tick, its state a counter of both and the keys held.
struct Window {
    ui::Application app{ui::WindowOptions{.headless = true}};
    int fired = 0, ticks = 0;
    std::string seed;

    // Journal::Get() is shared, and the field source captures this. Clearing it here keeps later
    // digests from calling into a destroyed Window.
    ~Window() { ui::Journal::Get().SetFieldSource(nullptr); }
    Window() {
        // A repeating 40 ms timer plus an idle tick give the state something that changes every
        // frame.
        app.AddTimer("beat", 40, true, [this] { ++fired; });
        app.SetIdleHandler([this] {
            ++ticks;
            return true;
        });
        // Goes through the journal's door. While recording, the lambda answers and "= seed 1234"
        // is written; during a replay the value comes from the journal instead.
        seed = ui::Journal::Get().Answer("seed", [] { return std::string("1234"); });
        // These become the "v name value" lines that are compared at each digest. "up" follows
        // whether scancode 82 is held.
        ui::Journal::Get().SetFieldSource([this] {
            return ui::JournalFields{{"fired", std::to_string(fired)},
                                     {"ticks", std::to_string(ticks)},
                                     {"up", app.Keyboard().IsDown(82) ? "1" : "0"}};
        });
    }
};

// Recording starts before the Window is built, so its seed answer lands in the text. The inner
// scope destroys the Window, clearing the field source, before the text is returned.
std::string Record(const std::function<void(ui::Application&)>& play) {
    std::string text;
    ui::Journal::Get().StartRecording([&](std::string_view line) { text += line; });
    {
        Window w;
        ui::Journal::Get().Digest(0);
        play(w.app);
        ui::Journal::Get().FinishRecording(w.app.FrameTicks());
    }
    return text;
}

// Only kBadLine fails the expectation here; a truncated journal still replays (545). StartReplay
// must come before the Window so its seed is taken from the entries. Stop leaves the shared
// journal off for the next test.
ui::ReplayOutcome Replay(const std::string& text, std::string* seed = nullptr) {
    ReadResult r = ReadJournal(text);
    EXPECT_NE(r.status, Status::kBadLine) << r.error;
    ui::Journal::Get().StartReplay(std::move(r.entries));
    Window w;
    if (seed) *seed = w.seed;
    ui::ReplayDriver driver(w.app);
    ui::ReplayOutcome outcome = driver.Run();
    ui::Journal::Get().Stop();
    return outcome;
}

// Holds key 82 for 70 frames between 500 ms and the release. The digest at frame 60 falls inside
// that hold, which 515 relies on.
void Play(ui::Application& app) {
    app.RunUntil(500);
    app.InjectKey(82, true);
    app.RunFrames(70);
    app.InjectKey(82, false);
    app.RunUntil(3000);
}

TEST(JournalReplay, ARecordedWindowReplaysAndMatches) {
    const std::string text = Record(Play);
    EXPECT_NE(text.find("= seed 1234\n"), std::string::npos);
    EXPECT_NE(text.find("digest 120\n"), std::string::npos);
    std::string seed;
    // The replay never asks the world: the seed comes from the journal.
    const ui::ReplayOutcome outcome = Replay(text, &seed);
    EXPECT_EQ(outcome.Line(), "replay matches");
    EXPECT_EQ(outcome.ExitCode(), 0);
    EXPECT_EQ(seed, "1234");
}

TEST(JournalReplay, ADigestThatDiffersNamesFrameAndField) {
    std::string text = Record(Play);
    // The search starts after this digest so that only its own "up" field is changed.
    const std::size_t at = text.find("digest 60\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t field = text.find("v up 1\n", at);
    ASSERT_NE(field, std::string::npos) << text;
    // 7 is the length of "v up 1\n".
    text.replace(field, 7, "v up 0\n");
    const ui::ReplayOutcome outcome = Replay(text);
    // The report names the frame, the field, the recorded value and the current value. This kind
    // of outcome has exit code 3.
    EXPECT_EQ(outcome.Line(), "replay diverged at frame 60: up was 0, now 1");
    EXPECT_EQ(outcome.ExitCode(), 3);
}

TEST(JournalReplay, AFieldAddedAfterTheRecordingIsNotComparedButADroppedOneIs) {
    // A journal recorded before the state had the field "up": every line of it taken out.
    const std::string full = Record(Play);
    std::string older;
    std::size_t from = 0;
    while (from < full.size()) {
        const std::size_t end = full.find('\n', from);
        const std::string line = full.substr(from, end - from + 1);
        // rfind with position 0 is a prefix test. Every line except the "up" fields is kept.
        if (line.rfind("v up ", 0) != 0) older += line;
        from = end + 1;
    }
    ASSERT_NE(older.size(), full.size());
    EXPECT_EQ(Replay(older).Line(), "replay matches");

    // A field the journal holds and the game no longer has is a change.
    std::string dropped = full;
    const std::size_t at = dropped.find("digest 60\n");
    ASSERT_NE(at, std::string::npos);
    // 10 is the length of "digest 60\n", so the made-up field joins that digest's fields.
    dropped.insert(at + 10, "v gone 1\n");
    EXPECT_EQ(Replay(dropped).Line(), "replay diverged at frame 60: gone was 1, now absent");
}

TEST(JournalReplay, AJournalCutShortEndsEarlyAtItsLastFrame) {
    const std::string text = Record(Play);
    // Cutting just before digest 120 leaves no end line, so the reader reports kTruncated and the
    // replay stops early with exit code 0.
    const std::size_t cut = text.find("digest 120\n");
    ASSERT_NE(cut, std::string::npos);
    const ui::ReplayOutcome outcome = Replay(text.substr(0, cut));
    EXPECT_EQ(outcome.Line(), "replay ended early at frame 120");
    EXPECT_EQ(outcome.ExitCode(), 0);
}

TEST(JournalReplay, AnAnswerTheGameDoesNotAskForDiverges) {
    std::string text = Record(Play);
    const std::size_t seed = text.find("= seed 1234\n");
    ASSERT_NE(seed, std::string::npos);
    // 12 is the length of "= seed 1234\n". The journal now offers an answer the window never asks
    // for, and the replay diverges at frame 0.
    text.replace(seed, 12, "= hiscore 0\n");
    const ui::ReplayOutcome outcome = Replay(text);
    EXPECT_EQ(outcome.kind, ui::ReplayOutcome::Kind::kDiverged);
    EXPECT_EQ(outcome.Line(),
              "replay diverged at frame 0: next was answer hiscore, now answer seed");
}

// An outside result that arrives as an event (the score e-mail's): recorded where the window's
// thread took it, handed to the code that applies results in the replay, at the same frame.
TEST(JournalReplay, AnOutsideResultComesBackToItsHandler) {
    // The post at 700 ms falls in frame 42, the frame named in the expected report at 582.
    auto play = [](ui::Application& app) {
        app.RunUntil(700);
        ui::Journal::Get().Post("mail", "sent");
        app.RunUntil(1500);
    };
    const std::string text = Record(play);
    EXPECT_NE(text.find(" post mail sent\n"), std::string::npos) << text;

    std::vector<std::string> taken;
    ui::Journal::Get().SetPostHandler("mail", [&](const std::string& r) { taken.push_back(r); });
    EXPECT_EQ(Replay(text).Line(), "replay matches");
    EXPECT_EQ(taken, std::vector<std::string>{"sent"});

    // With no handler, the recorded result has no one to take it, and the replay diverges with
    // "not taken".
    ui::Journal::Get().SetPostHandler("mail", nullptr);
    EXPECT_EQ(Replay(text).Line(),
              "replay diverged at frame 42: result mail was sent, now not taken");
}

// With the journal stopped, each Answer calls its lambda once, and AnswerFlag passes the lambda's
// value through.
TEST(JournalDoor, OffAsksTheWorldAndRecordsNothing) {
    ui::Journal::Get().Stop();
    int asked = 0;
    EXPECT_EQ(ui::Journal::Get().Answer("seed", [&] { return std::to_string(++asked); }), "1");
    EXPECT_TRUE(ui::Journal::Get().AnswerFlag("sound device", [] { return true; }));
    EXPECT_EQ(asked, 1);
}

}  // namespace
