// The program's command line: a real window by default, or a scripted headless run.
#include "app/command_line.h"

#include <charconv>

#include "text/printable.h"

namespace kw {
namespace {

std::optional<std::uint32_t> ParseSeed(const std::string& s) {
    std::uint32_t v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool scriptGiven = false;
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--seed") {
            if (!hasValue) {
                cl.error = "--seed needs a number";
            } else if (auto seed = ParseSeed(args[++i])) {
                cl.seed = seed;
            } else {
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
        } else {
            cl.error = "unknown argument '" + text::Printable(a) + "'";
        }
    }
    if (cl.error.empty() && scriptGiven && !cl.headless)
        cl.error = "--script runs only with --headless";
    return cl;
}

std::string Usage() {
    return "Usage: kerbwhack [--seed N]\n"
           "       kerbwhack --headless [--seed N] [--script FILE]\n"
           "\n"
           "Without options the game opens its window. Run it from the folder that holds\n"
           "its data/ folder (music, sounds, intro, font and the hi-score file).\n"
           "\n"
           "  --headless     run without a display or sound device on a virtual clock,\n"
           "                 driven by a script (from FILE, or standard input), and exit\n"
           "                 when the script ends; 'dump' lines go to standard output\n"
           "  --script FILE  the script of a headless run\n"
           "  --seed N       seed the random generator with N instead of the clock\n"
           "  --help         show this text\n"
           "\n"
           "Exit codes: 0 done, 1 the game could not start, 2 bad arguments or script.\n";
}

}  // namespace kw
