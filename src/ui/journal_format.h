// The journal's text format: one entry a line, readable with `less` and diffable.
//
//   kwreplay 1                 the first line: the format and its version
//   12 f                       an event: milliseconds since the previous event, then what:
//                                f frame slot, t N timer N (creation order) fired,
//                                k SCANCODE 1|0 key, x TEXT typed, m X Y pointer, b X Y 1|0 left
//                                button, fo 1|0 focus, pl pointer left, q close asked,
//                                pa|pr PAD pad came|went, pb PAD BUTTON 1|0, px PAD AXIS VALUE,
//                                post NAME VALUE an outside result (the score e-mail's), boxend
//                                the message box closed
//   *5                         the event line before happens 5 more times
//   = NAME VALUE               an answer of the outside world the game read (seed, hiscore...);
//                              the VALUE "^" repeats the last answer of that NAME
//   box                        a message box opened: its own loop ran until "boxend"
//   digest FRAME               after frame FRAME: the fields below changed since the last digest
//   v NAME VALUE               one field of a digest or of the final state
//   final FRAME                the full state at the end follows as v lines
//   end                        the journal is complete
//
// Texts are escaped so that no field holds a space, a control byte or a backslash: \xNN for
// those bytes, \\ for the backslash; an empty text is written "-" (a text "-" as \x2d, "^" as
// \x5e).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/display.h"

namespace ui::journal {

inline constexpr std::string_view kMagic = "kwreplay";
inline constexpr int kVersion = 1;

struct Entry {
    enum class Kind {
        kFrame,   // a frame slot ran (t)
        kTimer,   // timer `number` fired (t)
        kInput,   // `event` was delivered to the window (t)
        kPost,    // an outside result `name` = `value` arrived (t)
        kBoxEnd,  // the message box closed (t)
        kBox,     // a message box opened
        kAnswer,  // the outside world answered `name` with `value`
        kDigest,  // the changed fields of frame `number` follow
        kField,   // `name` = `value`
        kFinal,   // the full state after frame `number` follows
        kEnd,     // the journal is complete
    };
    Kind kind = Kind::kFrame;
    std::uint32_t t = 0;       // events: the game clock's time, milliseconds
    std::uint64_t number = 0;  // timer number, or the frame of a digest or the final state
    DisplayEvent event;        // kInput
    std::string name;
    std::string value;
    // Events read from a "*N" line: the event happens `repeats` more times, each `step`
    // milliseconds after the one before.
    std::uint32_t repeats = 0;
    std::uint32_t step = 0;

    bool IsEvent() const { return kind <= Kind::kBoxEnd; }
};

std::string Escape(std::string_view text);
// Nullopt for a malformed escape.
std::optional<std::string> Unescape(std::string_view field);

// Writes entries as lines, keeping the time of the last event so that each line holds only the
// milliseconds since then, and folding repeats of an event line into "*N".
class LineWriter {
  public:
    // The first line of every journal.
    static std::string Header();
    // The text of one entry as a line (with its newline); "" while an event line repeats the one
    // before (the repeat is told by Flush or the next different line).
    std::string Line(const Entry& entry);
    // The pending "*N" of a repeated event line, or "".
    std::string Flush();

  private:
    std::uint32_t lastT_ = 0;
    std::map<std::string, std::string> lastAnswers_;  // by name
    std::string lastEvent_;                           // the last event line written
    std::uint64_t repeats_ = 0;
};

struct ReadResult {
    enum class Status {
        kComplete,    // ends with "end"
        kTruncated,   // stops early: the entries up to the last whole line are kept
        kNotJournal,  // the first line does not name the format
        kVersion,     // another version of the format
        kBadLine,     // a line that cannot be understood
    };
    Status status = Status::kComplete;
    std::vector<Entry> entries;
    std::size_t badLine = 0;  // kBadLine: its number, from 1
    std::string error;        // one line saying what is wrong, for every status but kComplete
};

// Reads a whole journal. A last line without its newline is an unfinished write and is dropped.
ReadResult ReadJournal(std::string_view text);

}  // namespace ui::journal
