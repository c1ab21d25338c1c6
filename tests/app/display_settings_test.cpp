// The window's start: the command line over the remembered [display] keys over the defaults,
// and remembering rewrites only those keys.
#include "app/display_settings.h"

#include <gtest/gtest.h>

namespace {

// Parses a settings text, failing the test on a parse error and falling back to an empty document
// so the case can still run.
platform::IniDocument Settings(const std::string& text) {
    std::string error;
    auto doc = platform::IniDocument::Parse(text, error);
    EXPECT_TRUE(doc) << error;
    return doc ? *doc : platform::IniDocument{};
}

// Each setting comes from the command line if given there, else from a valid [display] key, else
// the default {0, false}; --window overrides a remembered fullscreen = true.
TEST(DisplaySettings, TheCommandLineComesFirstThenWhatWasRemembered) {
    struct Case {
        std::vector<std::string> args;
        const char* settings;
        kw::DisplayChoice choice;
    } const cases[] = {
        {{}, "", {0, false}},
        {{}, "[display]\nscale = 2\nfullscreen = true\n", {2, true}},
        {{"--window"}, "[display]\nscale = 2\nfullscreen = true\n", {2, false}},
        {{"--scale", "3"}, "[display]\nscale = 2\n", {3, false}},
        {{"--fullscreen"}, "", {0, true}},
        {{}, "[display]\nscale = 0\nfullscreen = yes\n", {0, false}},  // nonsense is ignored
        {{}, "[display]\nscale = 99\n", {0, false}},
        {{}, "[mail]\nscale = 2\nfullscreen = true\n", {0, false}},  // another section's keys
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const kw::CommandLine cl = kw::ParseCommandLine(c.args);
        EXPECT_EQ(kw::ChooseDisplay(cl, Settings(c.settings)), c.choice);
    }
}

TEST(DisplaySettings, RememberingKeepsTheOtherLines) {
    // The comment, the [mail] section and its password survive; scale is replaced in place and the
    // absent fullscreen key is appended to the [display] section.
    platform::IniDocument doc = Settings("# mine\n[mail]\npassword = x\n[display]\nscale = 1\n");
    kw::RememberDisplay(doc, {2, true});
    EXPECT_EQ(doc.Text(),
              "# mine\n[mail]\npassword = x\n[display]\nscale = 2\nfullscreen = true\n");
    EXPECT_EQ(kw::ChooseDisplay(kw::ParseCommandLine({}), doc), (kw::DisplayChoice{2, true}));
}

}  // namespace
