// The words of scripted headless runs and how each drives the window.
#include "ui/script_runner.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "text/printable.h"
#include "ui/json_writer.h"
#include "ui/key_names.h"
#include "ui/pad_state.h"

namespace ui {
namespace {

// A malformed script line. Run prints it after the script's name and line number and returns
// kScriptError.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A well-formed line that could not be carried out, such as a screenshot that could not be saved.
// Run returns kRunError for it instead of kScriptError.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A script line is short; a longer one (binary junk, a file that is not a script) is an error
// found after reading this much, not a line read whole into memory.
constexpr std::size_t kMaxLineBytes = 4096;

// kEnd means the input ran out before any byte of a new line. A last line without its LF is still
// a kLine.
enum class LineRead { kLine, kEnd, kTooLong };

// One line without its LF, as std::getline reads it, but never more than kMaxLineBytes.
LineRead ReadLine(std::istream& in, std::string& line) {
    // Reads bytes straight from the stream's buffer, so the stream's own state flags are never set
    // along the way.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (bool any = false;; any = true) {
        const int ch = buffer->sbumpc();
        if (ch == std::char_traits<char>::eof()) return any ? LineRead::kLine : LineRead::kEnd;
        if (ch == '\n') return LineRead::kLine;
        // The LF test comes first, so a line of exactly 4096 bytes and then LF is accepted. Only a
        // 4097th byte that is not LF gives kTooLong.
        if (line.size() == kMaxLineBytes) return LineRead::kTooLong;
        line.push_back(static_cast<char>(ch));
    }
}

// A word of the script as an error message quotes it.
std::string Quoted(const std::string& word) {
    return "\"" + text::Printable(word) + "\"";
}

// Splits on any whitespace; a blank line gives no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word must parse, and the value must lie within [low, high]. "12ms" stops before "ms"
// and "+5" does not parse, so both throw "bad <what>" with the word quoted.
long long Integer(const std::string& word, long long low, long long high, const char* what) {
    long long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < low || v > high)
        throw ScriptError(std::string("bad ") + what + " " + Quoted(word));
    return v;
}

// The count must match exactly: extra words are as wrong as missing ones.
void Expect(const std::vector<std::string>& w, std::size_t count, const char* usage) {
    if (w.size() != count) throw ScriptError(std::string("expected \"") + usage + "\"");
}

// A pad word as the event a real gamepad's would make; scripts drive one pad.
DisplayEvent PadEvent(const std::vector<std::string>& w) {
    // Every scripted pad event carries pad 0.
    constexpr int kScriptPad = 0;
    DisplayEvent e;
    e.pad = kScriptPad;
    // A bare "pad" leaves what empty and falls to the final error.
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "connect" || what == "disconnect") {
        Expect(w, 2, "pad connect|disconnect");
        e.kind =
            what == "connect" ? DisplayEvent::Kind::kPadAdded : DisplayEvent::Kind::kPadRemoved;
    } else if (what == "down" || what == "up") {
        Expect(w, 3, "pad down|up BUTTON");
        const auto button = PadButtonForName(w[2]);
        if (!button) throw ScriptError("unknown pad button " + Quoted(w[2]));
        e.kind = DisplayEvent::Kind::kPadButton;
        e.button = static_cast<int>(*button);
        e.down = what == "down";
    } else if (what == "axis") {
        Expect(w, 4, "pad axis leftx|lefty VALUE");
        const auto axis = PadAxisForName(w[2]);
        if (!axis) throw ScriptError("unknown pad axis " + Quoted(w[2]));
        e.kind = DisplayEvent::Kind::kPadAxis;
        e.axis = static_cast<int>(*axis);
        // The axis value is bounded by the pad's own range before it is narrowed to int.
        e.value = static_cast<int>(Integer(w[3], kPadAxisMin, kPadAxisMax, "axis value"));
    } else {
        throw ScriptError("expected \"pad connect|disconnect|down|up|axis ...\"");
    }
    return e;
}

// The largest value a std::uint32_t millisecond clock holds, so "at" and "wait" targets fit the
// cast.
constexpr long long kMaxMs = 0xFFFFFFFFLL;
// Coordinates are bounded to ±100000, so the casts to int never overflow.
constexpr long long kCoordinate = 100000;

}  // namespace

ScriptRunner::ScriptRunner(Application& app, ScriptHooks hooks, std::ostream& out,
                           std::ostream& err)
    : app_(app), hooks_(std::move(hooks)), out_(out), err_(err) {}

int ScriptRunner::RunFile(const std::string& path) {
    std::error_code error;
    // A folder gets its own message before any open is tried. The error code is only there to keep
    // the check from throwing.
    if (std::filesystem::is_directory(path, error)) {
        err_ << text::Printable(path) << ": a folder, not a script\n";
        return kScriptError;
    }
    // The file is opened binary, so a CR stays in the line and Run strips it itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err_ << text::Printable(path) << ": cannot open the script\n";
        return kScriptError;
    }
    return Run(in, path);
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    if (!app_.Headless()) {
        err_ << name << ": scripts drive only a headless window\n";
        return kScriptError;
    }
    // The printable form of the name is used for every message that quotes a line.
    const std::string shown = text::Printable(name);  // a name with a line break keeps one line
    std::string line;
    int number = 0;
    // Reset, so one runner can run several scripts.
    quit_ = false;
    while (!quit_ && !app_.Closed()) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::kEnd) break;
        // Blank and '#' lines are counted too, so messages give the file's own line number.
        ++number;
        if (read == LineRead::kTooLong) {
            err_ << shown << ":" << number << ": a line longer than " << kMaxLineBytes
                 << " bytes\n";
            return kScriptError;
        }
        // A CRLF line ends the same as an LF one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            Execute(line);
        } catch (const ScriptError& e) {
            err_ << shown << ":" << number << ": " << e.what() << "\n";
            return kScriptError;
        } catch (const RunError& e) {
            err_ << shown << ":" << number << ": " << e.what() << "\n";
            return kRunError;
        }
    }
    out_.flush();
    return 0;
}

void ScriptRunner::Execute(const std::string& line) {
    std::vector<std::string> w = Words(line);
    // A line whose first word starts with '#' is a comment. w[0] is never empty, since operator>>
    // only yields non-empty words.
    if (w.empty() || w[0][0] == '#') return;
    const std::string& word = w[0];
    // The clock is read once before the word runs. "at", "wait" and "dump" all use this reading.
    std::uint32_t now = app_.GetClock().NowMs();

    if (word == "at") {
        Expect(w, 2, "at MS");
        long long ms = Integer(w[1], 0, kMaxMs, "time");
        // Time only moves forward: with the clock at 500, "at 300" is an error, while "at 500"
        // runs nothing new.
        if (ms < now) throw ScriptError("the clock already reads " + std::to_string(now) + " ms");
        app_.RunUntil(static_cast<std::uint32_t>(ms));
    } else if (word == "wait" && w.size() == 2 && w[1] == "mail") {
        if (hooks_.waitMail)
            hooks_.waitMail();
        else
            app_.RunPosted();
    } else if (word == "wait") {
        Expect(w, 2, "wait MS or wait mail");
        // The upper bound kMaxMs - now keeps now + ms within 32 bits. At now = 4294967000 the
        // longest wait is 295.
        long long ms = Integer(w[1], 0, kMaxMs - now, "time");
        app_.RunUntil(static_cast<std::uint32_t>(now + ms));
    } else if (word == "frames") {
        Expect(w, 2, "frames N");
        long long n = Integer(w[1], 0, 100000000, "frame count");
        try {
            // A runtime_error from RunFrames counts as a malformed script (exit 2), not a failed
            // run.
            app_.RunFrames(static_cast<std::uint64_t>(n));
        } catch (const std::runtime_error& e) {
            throw ScriptError(e.what());
        }
    } else if (word == "key") {
        Expect(w, 3, "key down|up NAME");
        if (w[1] != "down" && w[1] != "up")
            throw ScriptError("expected down or up, not " + Quoted(w[1]));
        int code = ScancodeForKeyName(w[2]);
        if (code < 0) throw ScriptError("unknown key " + Quoted(w[2]));
        app_.InjectKey(code, w[1] == "down");
    } else if (word == "type") {
        // The rest of the line after one space, as typed.
        std::size_t at = line.find("type") + 4;
        // The first "type" in the line is the word itself. Only one space or tab after it is
        // skipped, so "type  hi" types " hi", and a bare "type" types nothing.
        if (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        app_.InjectText(line.substr(std::min(at, line.size())));
    } else if (word == "move") {
        Expect(w, 3, "move X Y");
        app_.InjectMouseMove(static_cast<int>(Integer(w[1], -kCoordinate, kCoordinate, "x")),
                             static_cast<int>(Integer(w[2], -kCoordinate, kCoordinate, "y")));
    } else if (word == "click") {
        int x = 0, y = 0;
        if (w.size() == 2) {
            // The layout is brought up to date first, so the control's rectangle is current.
            app_.Layout();
            Control* c = app_.Find(w[1]);
            if (!c) throw ScriptError("unknown control " + Quoted(w[1]));
            Rect r = c->ScreenRect();
            // The click lands at the rectangle's centre, rounding down: x = 10 and w = 21 give 20.
            x = r.x + r.w / 2;
            y = r.y + r.h / 2;
        } else {
            Expect(w, 3, "click X Y or click NAME");
            x = static_cast<int>(Integer(w[1], -kCoordinate, kCoordinate, "x"));
            y = static_cast<int>(Integer(w[2], -kCoordinate, kCoordinate, "y"));
        }
        // A click is a move to the point, then a press and a release there.
        app_.InjectMouseMove(x, y);
        app_.InjectMouseButton(x, y, true);
        app_.InjectMouseButton(x, y, false);
    } else if (word == "mouse") {
        Expect(w, 4, "mouse down|up X Y");
        if (w[1] != "down" && w[1] != "up")
            throw ScriptError("expected down or up, not " + Quoted(w[1]));
        app_.InjectMouseButton(static_cast<int>(Integer(w[2], -kCoordinate, kCoordinate, "x")),
                               static_cast<int>(Integer(w[3], -kCoordinate, kCoordinate, "y")),
                               w[1] == "down");
    } else if (word == "focus") {
        Expect(w, 2, "focus in|out");
        if (w[1] != "in" && w[1] != "out")
            throw ScriptError("expected in or out, not " + Quoted(w[1]));
        app_.InjectFocus(w[1] == "in");
    } else if (word == "pad") {
        app_.InjectPadEvent(PadEvent(w));
    } else if (word == "dump") {
        Expect(w, 1, "dump");
        if (hooks_.dump) {
            out_ << hooks_.dump() << "\n";
        } else {
            JsonWriter json;
            json.BeginObject()
                .Field("t", std::int64_t{now})
                .Field("frame", app_.FrameTicks())
                .EndObject();
            out_ << json.Text() << "\n";
        }
        out_.flush();
    } else if (word == "screenshot") {
        Expect(w, 2, "screenshot FILE.png");
        try {
            app_.SaveScreenshot(w[1]);
        } catch (const std::runtime_error& e) {
            // A screenshot that cannot be saved makes Run return kRunError (1).
            throw RunError(e.what());
        }
    } else if (word == "quit") {
        Expect(w, 1, "quit");
        if (hooks_.quit)
            app_.Dispatch(hooks_.quit);
        else
            app_.Close();
        // The loop ends after "quit" even if the hook leaves the window open.
        quit_ = true;
    } else {
        throw ScriptError("unknown word " + Quoted(word));
    }
}

}  // namespace ui
