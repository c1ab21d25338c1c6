// The program's command line: a real window by default, or a scripted headless run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw {

struct CommandLine {
    bool help = false;
    bool version = false;  // --version: print the version and exit
    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::string script;               // empty: the script comes from standard input
    std::optional<std::string> data;  // --data DIR: the folder of the game's files
    int scale = 0;  // --scale N: the window at N times the picture; 0 for the default
    std::optional<bool> fullscreen;  // --fullscreen or --window; unset: as last time
    std::string record;              // --record FILE: the session's journal goes there
    std::string replay;              // --replay FILE: the journal replayed
    std::string error;               // set when the arguments cannot be understood; one line
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string Usage();

}  // namespace kw
