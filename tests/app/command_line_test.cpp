// The program's command line: the real window by default, scripted headless runs, the seed,
// and clear refusals of what it cannot understand.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the trace label: every argument followed by one space, so {"--seed", "7"} gives "--seed 7
// " and an empty list gives an empty label.
std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    return joined;
}

// Checks the refusal a case expects (`errorContains` not empty) or that there is none; returns
// whether the arguments were accepted, so that the parsed fields are worth comparing.
bool AcceptedUnlessRefused(const kw::CommandLine& cl, const std::string& errorContains) {
    // A refusal is matched by substring, so a row may name only the stable part of the message,
    // such as "--seed" for all three bad seeds.
    if (!errorContains.empty()) {
        EXPECT_NE(cl.error.find(errorContains), std::string::npos) << cl.error;
        return false;
    }
    // An accepted row must leave the error empty, or a message produced alongside valid fields
    // would pass unnoticed.
    EXPECT_EQ(cl.error, "");
    return true;
}

// One row per command line; in a refused row only errorContains is checked, so its other fields
// are never compared.
struct Case {
    std::vector<std::string> args;
    bool headless;
    std::optional<std::uint32_t> seed;
    std::string script;
    bool help;
    std::string errorContains;  // empty: accepted
};

TEST(CommandLine, ReadsWhatThePlayerOrTheTestsGive) {
    // The seed rows mark the range of a 32-bit unsigned value: 4294967295 is accepted, while
    // 4294967296, -1 and 12x are refused; --script is refused unless --headless is also given.
    const Case cases[] = {
        {{}, false, std::nullopt, "", false, ""},
        {{"--help"}, false, std::nullopt, "", true, ""},
        {{"--headless"}, true, std::nullopt, "", false, ""},
        {{"--headless", "--script", "a.script"}, true, std::nullopt, "a.script", false, ""},
        {{"--seed", "42", "--headless"}, true, 42u, "", false, ""},
        {{"--headless", "--seed", "4294967295"}, true, 4294967295u, "", false, ""},
        {{"--seed", "7"}, false, 7u, "", false, ""},
        {{"--headless", "--seed", "4294967296"}, true, std::nullopt, "", false, "--seed"},
        {{"--headless", "--seed", "-1"}, true, std::nullopt, "", false, "--seed"},
        {{"--headless", "--seed", "12x"}, true, std::nullopt, "", false, "--seed"},
        {{"--headless", "--seed"}, true, std::nullopt, "", false, "--seed needs"},
        {{"--headless", "--script"}, true, std::nullopt, "", false, "--script needs"},
        {{"--script", "a.script"}, false, std::nullopt, "a.script", false, "only with --headless"},
        {{"--full"}, false, std::nullopt, "", false, "unknown argument '--full'"},
        {{"--data"}, false, std::nullopt, "", false, "--data needs a folder"},
        {{"--data", "/nonexistent/kerbwhack"},
         false,
         std::nullopt,
         "",
         false,
         "--data names no folder: '/nonexistent/kerbwhack'"},
    };
    for (const Case& c : cases) {
        // Every failure inside the loop carries the joined arguments, so a failing row can be told
        // apart.
        SCOPED_TRACE(Joined(c.args));
        const kw::CommandLine cl = kw::ParseCommandLine(c.args);
        if (!AcceptedUnlessRefused(cl, c.errorContains)) continue;
        EXPECT_EQ(cl.headless, c.headless);
        // seed is optional: it stays nullopt when --seed is absent and otherwise compares by
        // value, so 42u must equal the parsed 42.
        EXPECT_EQ(cl.seed, c.seed);
        EXPECT_EQ(cl.script, c.script);
        EXPECT_EQ(cl.help, c.help);
    }
}

// --record and --replay each need a file name and are refused together; --script beside --replay
// passes only in a headless run.
TEST(CommandLine, TakesTheJournalToRecordOrReplay) {
    struct Case {
        std::vector<std::string> args;
        std::string record;
        std::string replay;
        std::string errorContains;
    } const cases[] = {
        {{}, "", "", ""},
        {{"--record", "s.kwreplay"}, "s.kwreplay", "", ""},
        {{"--replay", "s.kwreplay"}, "", "s.kwreplay", ""},
        {{"--headless", "--replay", "s.kwreplay", "--script", "end.script"}, "", "s.kwreplay", ""},
        {{"--headless", "--record", "h.kwreplay"}, "h.kwreplay", "", ""},
        {{"--record"}, "", "", "--record needs a file name"},
        {{"--replay"}, "", "", "--replay needs a file name"},
        {{"--record", "a", "--replay", "b"}, "", "", "cannot go together"},
        {{"--replay", "s.kwreplay", "--script", "x"}, "", "", "only with --headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const kw::CommandLine cl = kw::ParseCommandLine(c.args);
        if (!AcceptedUnlessRefused(cl, c.errorContains)) continue;
        EXPECT_EQ(cl.record, c.record);
        EXPECT_EQ(cl.replay, c.replay);
    }
}

// scale 0 means no --scale was given; 2 and 16 pass while 0, 17 and 1.5 are refused, and
// fullscreen stays unset unless --fullscreen or --window appears.
TEST(CommandLine, ChoosesTheWindowsSizeAndFullscreen) {
    struct Case {
        std::vector<std::string> args;
        int scale;
        std::optional<bool> fullscreen;
        std::string errorContains;
    } const cases[] = {
        {{}, 0, std::nullopt, ""},
        {{"--scale", "2"}, 2, std::nullopt, ""},
        {{"--scale", "16", "--fullscreen"}, 16, true, ""},
        {{"--fullscreen", "--window"}, 0, false, ""},  // the last word counts
        {{"--window", "--fullscreen"}, 0, true, ""},
        {{"--scale", "0"}, 0, std::nullopt, "--scale takes"},
        {{"--scale", "17"}, 0, std::nullopt, "--scale takes"},
        {{"--scale", "1.5"}, 0, std::nullopt, "--scale takes"},
        {{"--scale"}, 0, std::nullopt, "--scale needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const kw::CommandLine cl = kw::ParseCommandLine(c.args);
        if (!AcceptedUnlessRefused(cl, c.errorContains)) continue;
        EXPECT_EQ(cl.scale, c.scale);
        EXPECT_EQ(cl.fullscreen, c.fullscreen);
    }
}

// Each option, with its placeholder where it takes a value, only has to appear somewhere in the
// usage text.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = kw::Usage();
    for (const char* option : {"--headless", "--script FILE", "--seed N", "--help", "--scale N",
                               "--fullscreen", "--window"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// --data keeps the folder as given; --version asks for the version alone.
TEST(CommandLine, DataFolderAndVersion) {
    // The folder is kept as written; /tmp exists, so there is no refusal, unlike the missing
    // folder in the first test.
    const kw::CommandLine data = kw::ParseCommandLine({"--headless", "--data", "/tmp"});
    EXPECT_EQ(data.error, "");
    EXPECT_EQ(data.data, std::optional<std::string>("/tmp"));
    EXPECT_FALSE(data.version);
    const kw::CommandLine version = kw::ParseCommandLine({"--version"});
    EXPECT_EQ(version.error, "");
    EXPECT_TRUE(version.version);
    // Without --data the field is nullopt rather than an empty string.
    EXPECT_EQ(kw::ParseCommandLine({}).data, std::nullopt);
}

}  // namespace
