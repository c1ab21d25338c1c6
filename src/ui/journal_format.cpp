// Writing and reading the journal's lines.
#include "ui/journal_format.h"

#include <charconv>

namespace ui::journal {
namespace {

using Kind = DisplayEvent::Kind;

// Lowercase hex digits that Escape indexes by each half of a byte to write its \xNN form.
constexpr char kHex[] = "0123456789abcdef";

// True for the space and every control byte below it, for 0x7f and every byte above it, and for
// the backslash. Escape writes these bytes as escapes, and Unescape rejects a field that holds one
// raw.
bool NeedsEscape(unsigned char c) {
    return c <= ' ' || c >= 0x7f || c == '\\';
}

// Splits at every single space, so two spaces in a row give an empty field and a trailing space
// gives an empty last field. An empty line gives one empty field, so f[0] always exists. For "12
// f" the loop pushes "12", then "f", and then start becomes 5, which ends it.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// The whole field must be a number of type T, so an empty field, trailing text or a value outside
// T's range gives nullopt. Leading zeros are accepted, so "007" gives 7.
template <typename T>
std::optional<T> Number(std::string_view s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Only the exact texts "1" and "0" are flags, so "01" or "true" gives nullopt.
std::optional<bool> Flag(std::string_view s) {
    if (s == "1") return true;
    if (s == "0") return false;
    return std::nullopt;
}

// Builds the fields after the time of an input event, in the codes ParseInput reads back. Text
// goes through Escape so that a space in it cannot split the line.
std::string EventFields(const DisplayEvent& e) {
    auto n = [](int v) { return std::to_string(v); };
    auto f = [](bool v) { return std::string(v ? "1" : "0"); };
    switch (e.kind) {
        case Kind::kKey:
            return "k " + n(e.scancode) + " " + f(e.down);
        case Kind::kText:
            return "x " + Escape(e.text);
        case Kind::kMouseMove:
            return "m " + n(e.x) + " " + n(e.y);
        case Kind::kMouseButton:
            return "b " + n(e.x) + " " + n(e.y) + " " + f(e.down);
        case Kind::kFocusGained:
            return "fo 1";
        case Kind::kFocusLost:
            return "fo 0";
        case Kind::kPointerLeft:
            return "pl";
        case Kind::kQuit:
            return "q";
        case Kind::kPadAdded:
            return "pa " + n(e.pad);
        case Kind::kPadRemoved:
            return "pr " + n(e.pad);
        case Kind::kPadButton:
            return "pb " + n(e.pad) + " " + n(e.button) + " " + f(e.down);
        case Kind::kPadAxis:
            return "px " + n(e.pad) + " " + n(e.axis) + " " + n(e.value);
        default:
            return "";
    }
}

// The event of an input line's fields after the time; false when they do not make one.
bool ParseInput(const std::vector<std::string_view>& f, DisplayEvent& e) {
    // ParseEvent has already checked for at least two fields, so f[1] is the code. Each code wants
    // an exact count of fields after it, and a wrong count falls to the final else. The event in
    // `e` is set only after all of a code's fields parse.
    const std::string_view code = f[1];
    const std::size_t n = f.size() - 2;  // fields after the code
    auto num = [&](std::size_t i) { return Number<int>(f[i]); };
    auto flag = [&](std::size_t i) { return Flag(f[i]); };
    // For example, "k 40 1" has n = 2 and gives scancode 40, pressed.
    if (code == "k" && n == 2) {
        auto sc = num(2);
        auto down = flag(3);
        if (!sc || !down) return false;
        e.kind = Kind::kKey, e.scancode = *sc, e.down = *down;
    } else if (code == "x" && n == 1) {
        auto text = Unescape(f[2]);
        if (!text) return false;
        e.kind = Kind::kText, e.text = *text;
    } else if (code == "m" && n == 2) {
        auto x = num(2), y = num(3);
        if (!x || !y) return false;
        e.kind = Kind::kMouseMove, e.x = *x, e.y = *y;
    } else if (code == "b" && n == 3) {
        auto x = num(2), y = num(3);
        auto down = flag(4);
        if (!x || !y || !down) return false;
        e.kind = Kind::kMouseButton, e.x = *x, e.y = *y, e.down = *down;
    } else if (code == "fo" && n == 1) {
        auto in = flag(2);
        if (!in) return false;
        // One code carries both focus kinds, and its flag picks which one.
        e.kind = *in ? Kind::kFocusGained : Kind::kFocusLost;
    } else if (code == "pl" && n == 0) {
        e.kind = Kind::kPointerLeft;
    } else if (code == "q" && n == 0) {
        e.kind = Kind::kQuit;
    } else if ((code == "pa" || code == "pr") && n == 1) {
        auto pad = num(2);
        if (!pad) return false;
        e.kind = code == "pa" ? Kind::kPadAdded : Kind::kPadRemoved, e.pad = *pad;
    } else if (code == "pb" && n == 3) {
        auto pad = num(2), button = num(3);
        auto down = flag(4);
        if (!pad || !button || !down) return false;
        e.kind = Kind::kPadButton, e.pad = *pad, e.button = *button, e.down = *down;
    } else if (code == "px" && n == 3) {
        auto pad = num(2), axis = num(3), value = num(4);
        if (!pad || !axis || !value) return false;
        e.kind = Kind::kPadAxis, e.pad = *pad, e.axis = *axis, e.value = *value;
    } else {
        return false;
    }
    return true;
}

// An event line: "DELTA CODE ...". `t` is the time of the event before.
bool ParseEvent(const std::vector<std::string_view>& f, std::uint32_t t, Entry& entry) {
    auto delta = Number<std::uint32_t>(f[0]);
    // The delta is checked first because f[0] always exists; the size check then guards the read
    // of f[1].
    if (!delta || f.size() < 2) return false;
    // Unsigned addition wraps modulo 2^32, and ReadJournal's e.t - t recovers the same delta.
    entry.t = t + *delta;
    const std::string_view code = f[1];
    // Each of these codes takes a fixed field count. A "t" line with the wrong count reaches
    // ParseInput, which rejects it as well.
    if (code == "f" && f.size() == 2) {
        entry.kind = Entry::Kind::kFrame;
    } else if (code == "t" && f.size() == 3) {
        auto n = Number<std::uint64_t>(f[2]);
        if (!n) return false;
        entry.kind = Entry::Kind::kTimer, entry.number = *n;
    } else if (code == "boxend" && f.size() == 2) {
        entry.kind = Entry::Kind::kBoxEnd;
    } else if (code == "post" && f.size() == 4) {
        auto name = Unescape(f[2]), value = Unescape(f[3]);
        if (!name || !value) return false;
        entry.kind = Entry::Kind::kPost, entry.name = *name, entry.value = *value;
    } else {
        // Any other code is an input event. A failure in ParseInput fails the whole read.
        entry.kind = Entry::Kind::kInput;
        return ParseInput(f, entry.event);
    }
    return true;
}

// A line that is not an event: answers, boxes, digests, fields, the end. `Repeated` gives the
// last answer of a name (nullopt for none).
template <typename Repeat>
bool ParseOther(const std::vector<std::string_view>& f, Entry& entry, Repeat Repeated) {
    const std::string_view word = f[0];
    if ((word == "=" || word == "v") && f.size() == 3) {
        auto name = Unescape(f[1]);
        // "^" is resolved only on an answer line whose name parsed. For example, after "= seed
        // 42", the line "= seed ^" gives 42. With no earlier answer of that name, Repeated gives
        // nullopt and the line fails. On a "v" line, "^" goes to Unescape, which also gives
        // nullopt.
        auto value = word == "=" && f[2] == "^" && name ? Repeated(*name) : Unescape(f[2]);
        if (!name || !value) return false;
        entry.kind = word == "=" ? Entry::Kind::kAnswer : Entry::Kind::kField;
        entry.name = *name, entry.value = *value;
        return true;
    }
    if ((word == "digest" || word == "final") && f.size() == 2) {
        auto frame = Number<std::uint64_t>(f[1]);
        if (!frame) return false;
        entry.kind = word == "digest" ? Entry::Kind::kDigest : Entry::Kind::kFinal;
        entry.number = *frame;
        return true;
    }
    // The words that remain take no fields.
    if (f.size() != 1) return false;
    if (word == "box") {
        entry.kind = Entry::Kind::kBox;
    } else if (word == "end") {
        entry.kind = Entry::Kind::kEnd;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// "-" marks the empty text and "^" a repeated answer, so texts that are exactly those are written
// in hex to keep them distinct. For example, "a b" becomes "a\x20b", and byte 0x0a becomes "\x0a":
// 0x0a >> 4 = 0 gives '0', and 0x0a & 15 = 10 gives 'a'.
std::string Escape(std::string_view text) {
    if (text.empty()) return "-";
    if (text == "-") return "\\x2d";
    if (text == "^") return "\\x5e";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // This test runs before NeedsEscape, which also covers the backslash, so a backslash comes
        // out as two backslashes rather than \x5c. Unescape reads both forms.
        if (c == '\\') {
            out += "\\\\";
        } else if (NeedsEscape(c)) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Reverses Escape but is lenient in one way: it accepts \xNN in either hex case for any byte, even
// a byte Escape writes raw, so "\x41" gives "A".
std::optional<std::string> Unescape(std::string_view field) {
    if (field == "-") return std::string();
    if (field == "^") return std::nullopt;  // the repeat of an answer, which the reader resolves
    // An empty field comes from two spaces in a row or a trailing space.
    if (field.empty()) return std::nullopt;
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c != '\\') {
            // Escape never writes such a byte raw, so the field is malformed.
            if (NeedsEscape(c)) return std::nullopt;
            out += field[i];
            continue;
        }
        if (i + 1 < field.size() && field[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // The escape needs three more characters: 'x' and two hex digits. For "\x2d" (size 4) at i
        // = 0, the check 3 >= 4 is false, so it passes. A field ending in "\x2" fails.
        if (i + 3 >= field.size() || field[i + 1] != 'x') return std::nullopt;
        unsigned v = 0;
        // Parses exactly the two characters in base 16. p must reach their end, so both must be
        // hex digits.
        auto [p, ec] = std::from_chars(field.data() + i + 2, field.data() + i + 4, v, 16);
        if (ec != std::errc() || p != field.data() + i + 4) return std::nullopt;
        out += static_cast<char>(v);
        // Together with the loop's ++i, this skips all four characters of the escape.
        i += 3;
    }
    return out;
}

std::string LineWriter::Header() {
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
}

std::string LineWriter::Line(const Entry& e) {
    std::string text;
    if (e.IsEvent()) {
        // lastT_ advances even when the line is folded away. This matches ReadJournal, which
        // advances its clock by step times N for a "*N" line. For example, with lastT_ at 100, a
        // frame at 112 gives "12 f".
        text = std::to_string(e.t - lastT_) + " ";
        lastT_ = e.t;
        switch (e.kind) {
            case Entry::Kind::kFrame:
                text += "f";
                break;
            case Entry::Kind::kTimer:
                text += "t " + std::to_string(e.number);
                break;
            case Entry::Kind::kPost:
                text += "post " + Escape(e.name) + " " + Escape(e.value);
                break;
            case Entry::Kind::kBoxEnd:
                text += "boxend";
                break;
            default:
                text += EventFields(e.event);
                break;
        }
        // The comparison includes the delta, so only equal events at equal spacing fold. Frames at
        // 112, 124 and 136 after 100 give "12 f" once, then "*2" when Flush or the next different
        // line writes it.
        if (text == lastEvent_) {
            ++repeats_;
            return "";
        }
        // Flush runs first so that the pending "*N" lands right after the event line it repeats.
        std::string out = Flush() + text + "\n";
        lastEvent_ = std::move(text);
        return out;
    }
    switch (e.kind) {
        case Entry::Kind::kAnswer: {
            // try_emplace inserts the first answer of a name, so `same` holds only for a name
            // already seen with an equal value. For example, "hiscore" answered 500 twice gives "=
            // hiscore 500" and then "= hiscore ^". Escape never returns a bare "^", so the marker
            // cannot be mistaken for a value.
            auto [it, added] = lastAnswers_.try_emplace(e.name, e.value);
            const bool same = !added && it->second == e.value;
            it->second = e.value;
            text = "= " + Escape(e.name) + " " + (same ? std::string("^") : Escape(e.value));
            break;
        }
        case Entry::Kind::kField:
            text = "v " + Escape(e.name) + " " + Escape(e.value);
            break;
        case Entry::Kind::kBox:
            text = "box";
            break;
        case Entry::Kind::kDigest:
            text = "digest " + std::to_string(e.number);
            break;
        case Entry::Kind::kFinal:
            text = "final " + std::to_string(e.number);
            break;
        // Only kEnd reaches this case, since every other non-event kind has its own case.
        default:
            text = "end";
            break;
    }
    // Anything between two event lines breaks their run.
    std::string out = Flush() + text + "\n";
    // ReadJournal accepts "*N" only right after an event line, so the next event must be written
    // in full.
    lastEvent_.clear();
    return out;
}

// Line calls this before every line it writes, so a caller needs it only for a run still pending
// after the last entry.
std::string LineWriter::Flush() {
    if (repeats_ == 0) return "";
    std::string out = "*" + std::to_string(repeats_) + "\n";
    repeats_ = 0;
    return out;
}

ReadResult ReadJournal(std::string_view text) {
    ReadResult r;
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    const std::string magic = std::string(kMagic) + " ";
    // The first line must begin with the magic followed by a space.
    if (first.substr(0, magic.size()) != magic) {
        r.status = ReadResult::Status::kNotJournal;
        r.error = "not a Kerbwhack journal (its first line is not \"" + std::string(kMagic) +
                  " VERSION\")";
        return r;
    }
    auto version = Number<int>(first.substr(magic.size()));
    if (!version || *version != kVersion || firstEnd == std::string_view::npos) {
        // kVersion applies only to a number that parsed and differs, such as "kwreplay 2\n". A bad
        // number, or a correct header without its newline, gives kNotJournal.
        r.status = version && *version != kVersion ? ReadResult::Status::kVersion
                                                   : ReadResult::Status::kNotJournal;
        r.error = r.status == ReadResult::Status::kVersion
                      ? "a journal of version " + std::to_string(*version) +
                            ", this game reads version " + std::to_string(kVersion)
                      : "not a Kerbwhack journal (its first line is unfinished or malformed)";
        return r;
    }
    std::uint32_t t = 0;
    std::uint32_t lastDelta = 0;                 // of the last event line, for its repeats
    std::map<std::string, std::string> answers;  // the last answer of each name
    std::size_t pos = firstEnd + 1;
    std::size_t lineNo = 1;
    bool ended = false;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        // Entries read so far are kept. An unfinished line is dropped even if it would have been
        // "end", which leaves the status kTruncated.
        if (end == std::string_view::npos) break;  // an unfinished last line
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Returns a copy of r holding the entries read before this line.
        auto bad = [&](const std::string& why) {
            r.status = ReadResult::Status::kBadLine;
            r.badLine = lineNo;
            r.error = "line " + std::to_string(lineNo) + ": " + why;
            return r;
        };
        // Any whole line after "end" is an error, even a well-formed one.
        if (ended) return bad("text after \"end\"");
        if (line.empty()) return bad("an empty line");
        if (line[0] == '*') {
            auto n = Number<std::uint32_t>(line.substr(1));
            // The count must be at least 1 and the previous entry must be an event. A bare "*"
            // fails in Number.
            if (!n || *n == 0 || r.entries.empty() || !r.entries.back().IsEvent())
                return bad("a repeat that follows no event line");
            Entry& repeated = r.entries.back();
            // A "*2" line followed by a "*3" line is refused.
            if (repeated.repeats != 0) return bad("a repeat of a repeat");
            // Each repeat is the same milliseconds after the one before.
            repeated.repeats = *n;
            repeated.step = lastDelta;
            // Widening before the multiply and narrowing after it keep the modulo-2^32 wrap that t
            // has elsewhere. For example, "12 f" then "*5" gives step 12 and moves t on by 60.
            t += static_cast<std::uint32_t>(std::uint64_t{lastDelta} * *n);
            continue;
        }
        const std::vector<std::string_view> f = SplitFields(line);
        Entry e;
        // Event lines begin with the digits of their delta, and no other line's word begins with a
        // digit.
        const bool isEvent = line[0] >= '0' && line[0] <= '9';
        // Sees only answers from earlier lines, so "^" can refer only to an earlier line.
        auto repeated = [&](const std::string& name) -> std::optional<std::string> {
            auto it = answers.find(name);
            if (it == answers.end()) return std::nullopt;
            return it->second;
        };
        if (isEvent ? !ParseEvent(f, t, e) : !ParseOther(f, e, repeated))
            return bad("not understood");
        // Stores the resolved value, so a chain of "^" lines keeps giving the same value.
        if (e.kind == Entry::Kind::kAnswer) answers[e.name] = e.value;
        // Unsigned subtraction recovers the delta the line was written with, for any "*N" line
        // that follows.
        if (isEvent) lastDelta = e.t - t, t = e.t;
        if (e.kind == Entry::Kind::kEnd) ended = true;
        r.entries.push_back(std::move(e));
    }
    // Entries stay in the result under kTruncated, so they can still be used.
    if (!ended) {
        r.status = ReadResult::Status::kTruncated;
        r.error = "the journal stops early (no \"end\" line)";
    }
    return r;
}

}  // namespace ui::journal
