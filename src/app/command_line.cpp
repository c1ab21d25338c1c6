// The program's command line: a real window by default, or a scripted headless run.
#include "app/command_line.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "text/printable.h"

namespace kw {
namespace {

// Parses the whole string as an unsigned 32-bit decimal. from_chars for an unsigned type accepts
// neither a sign nor leading blanks, so "+5", " 5" and "-1" fail. A value past 4294967295 gives
// result_out_of_range and fails too. A trailing character leaves p short of end, so "42x" fails
// while "42" gives 42.
std::optional<std::uint32_t> ParseSeed(const std::string& s) {
    std::uint32_t v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Bounds --scale, and the error message quotes it, so the text always shows the limit that is
// checked.
constexpr int kMaxScale = 16;

// Uses the seed parser, so only plain digits pass, and then keeps 1 to kMaxScale. "0" and "17"
// give nullopt; "3" gives 3.
std::optional<int> ParseScale(const std::string& s) {
    const auto v = ParseSeed(s);
    if (!v || *v < 1 || *v > kMaxScale) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool scriptGiven = false;
    // Parsing stops at the first error, so later arguments are never looked at and only that one
    // message is reported.
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        // A value is taken as args[++i] whatever it looks like, so "--data --help" makes "--help"
        // the folder rather than asking for help.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--data") {
            if (!hasValue)
                cl.error = "--data needs a folder";
            else
                cl.data = args[++i];
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--seed") {
            if (!hasValue) {
                cl.error = "--seed needs a number";
            } else if (auto seed = ParseSeed(args[++i])) {
                cl.seed = seed;
            } else {
                // i has already moved onto the rejected value, so args[i] quotes it, passed
                // through Printable.
                cl.error = "--seed takes a whole number from 0 to 4294967295, not '" +
                           text::Printable(args[i]) + "'";
            }
        } else if (a == "--script") {
            if (!hasValue) {
                cl.error = "--script needs a file name";
            } else {
                cl.script = args[++i];
                scriptGiven = true;
            }
        } else if (a == "--record" || a == "--replay") {
            // An option given twice keeps its last value, because each one simply overwrites the
            // field.
            if (!hasValue)
                cl.error = a + " needs a file name";
            else
                (a == "--record" ? cl.record : cl.replay) = args[++i];
        } else if (a == "--fullscreen" || a == "--window") {
            // Whichever of --fullscreen and --window comes last sets the choice; neither given
            // leaves it unset.
            cl.fullscreen = a == "--fullscreen";
        } else if (a == "--scale") {
            if (!hasValue) {
                cl.error = "--scale needs a number";
            } else if (auto scale = ParseScale(args[++i])) {
                cl.scale = *scale;
            } else {
                cl.error = "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                           ", not '" + text::Printable(args[i]) + "'";
            }
        } else {
            // Any bare word, such as a file name given without its option, ends up here.
            cl.error = "unknown argument '" + text::Printable(a) + "'";
        }
    }
    // The checks after the loop run only when no earlier error was found, so at most one message
    // comes out. The separate flag also catches "--script" followed by an empty name, which would
    // leave cl.script empty.
    if (cl.error.empty() && scriptGiven && !cl.headless)
        cl.error = "--script runs only with --headless";
    if (cl.error.empty() && !cl.record.empty() && !cl.replay.empty())
        cl.error = "--record and --replay cannot go together";
    std::error_code ec;
    // The error_code overload reports a failed check as "not a folder" instead of throwing, so a
    // path that cannot be inspected gets the same message.
    if (cl.error.empty() && cl.data && !std::filesystem::is_directory(*cl.data, ec))
        cl.error = "--data names no folder: '" + text::Printable(*cl.data) + "'";
    return cl;
}

std::string Usage() {
    // The text describes the rules ParseCommandLine enforces: --script only with --headless, and
    // --record and --replay not together.
    return "Usage: kerbwhack [--data DIR] [--seed N] [--scale N] [--fullscreen|--window]\n"
           "                [--record FILE | --replay FILE]\n"
           "       kerbwhack --headless [--data DIR] [--seed N] [--script FILE]\n"
           "       kerbwhack --headless --replay FILE [--script FILE]\n"
           "\n"
           "Without options the game opens its window. Its files (music, sounds, intro,\n"
           "font and the shipped hi-score) are read from --data DIR, from $KERBWHACK_DATA,\n"
           "from ./data, or from ../share/kerbwhack beside the program, in that order.\n"
           "\n"
           "  --headless     run without a display or sound device on a virtual clock,\n"
           "                 driven by a script (from FILE, or standard input), and exit\n"
           "                 when the script ends; 'dump' lines go to standard output\n"
           "  --script FILE  the script of a headless run\n"
           "  --seed N       seed the random generator with N instead of the clock\n"
           "  --scale N      open the window at N times 800 x 600 (default: the largest\n"
           "                 whole scale that fits the screen)\n"
           "  --fullscreen   start on the whole screen; --window starts in a window\n"
           "                 (default: as the game was left; F11 or Alt+Enter switches)\n"
           "  --data DIR     read the game's files from DIR (its hi-score is kept there)\n"
           "  --record FILE  keep the session's journal in FILE (without it a game in a\n"
           "                 window keeps its last two in $XDG_STATE_HOME/kerbwhack/,\n"
           "                 last.kwreplay and previous.kwreplay); a journal holds what\n"
           "                 was typed, the name and the e-mail address too\n"
           "  --replay FILE  replay a journal: in the window as a film (space pauses,\n"
           "                 1, 2, 4 set the speed, Esc ends it), or with --headless as\n"
           "                 fast as it can; a --script may follow it. It ends with\n"
           "                 \"replay matches\", or says where the game went another way\n"
           "  --version      print the version\n"
           "  --help         show this text\n"
           "\n"
           "The score e-mail logs in to your mail server with the settings of the section\n"
           "[mail] in $XDG_CONFIG_HOME/kerbwhack/kerbwhack.conf (default ~/.config): user,\n"
           "password, collector (the recipient) and tls = auto|starttls|implicit|off; the\n"
           "password is ignored, with a warning, while others can read the file. The login\n"
           "may come from $KERBWHACK_SMTP_USER and $KERBWHACK_SMTP_PASSWORD instead.\n"
           "\n"
           "Exit codes: 0 done, 1 the game could not start, 2 bad arguments, script or\n"
           "journal, 3 a replay went another way than its journal.\n";
}

}  // namespace kw
