// Scripted headless runs: the words, their errors and exit codes, dumps, quit and screenshots.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/application.h"
#include "ui/key_names.h"
#include "ui/pad_state.h"
#include "ui/png_file.h"
#include "ui/script_runner.h"

namespace {

// A window with a button-like picture inside a panel, an edit box and a frame tick.
struct ScriptFixture : ::testing::Test {
    // Members initialize in order, so the panel and the picture in it exist before the constructor
    // sets their bounds. The picture then spans window x 43 to 144 and y 557 to 582, with its
    // centre at (94, 570).
    ui::Application app{ui::WindowOptions{.headless = true}};
    ui::Panel& menu = app.Root().Make<ui::Panel>("Panel1");
    ui::Picture& start = menu.Make<ui::Picture>("startsb");
    ui::Edit& edit = app.Root().Make<ui::Edit>("Edit1");
    std::vector<std::string> clicks;
    int quits = 0;
    std::ostringstream out, err;

    ScriptFixture() {
        menu.SetBounds(24, 544, 137, 49);
        start.SetBounds(19, 13, 102, 26);
        start.onClick = [this] {
            // Records the virtual time of each click, so the log shows when the script made it.
            clicks.push_back("startsb@" + std::to_string(app.GetClock().NowMs()));
        };
        edit.SetBounds(300, 100, 113, 21);
        edit.maxLength = 14;
        // An idle handler returning true keeps the frame tick running, which the "frames" word
        // waits on.
        app.SetIdleHandler([] { return true; });
    }

    // Each call makes a new runner on the same window and streams, so out and err collect the
    // output of every run in one test.
    int Run(const std::string& script, ui::ScriptHooks hooks = {}) {
        ui::ScriptRunner runner(app, std::move(hooks), out, err);
        std::istringstream in(script);
        return runner.Run(in, "test.kws");
    }
};

TEST_F(ScriptFixture, WordsDriveTheWindow) {
    ui::ScriptHooks hooks;
    hooks.dump = [this] {
        return "{\"t\":" + std::to_string(app.GetClock().NowMs()) + ",\"Edit1\":\"" + edit.text +
               "\",\"up\":" + (app.Keyboard().IsDown(SDL_SCANCODE_UP) ? "true" : "false") + "}";
    };
    hooks.quit = [this] { ++quits, app.Close(); };
    // The clock goes to 100, then 150 after the wait, then 200 after three more frame slots; key,
    // click, type and mouse words leave it there, so both dumps read 200. "type" keeps both
    // spaces, and BackSpace removes the last letter, leaving "Ann  Le". "mouse down 100 570"
    // presses on the picture, but the release at (500, 500) is no click, while "click 100 570" is.
    // The line after quit would be an unknown word if it were read.
    int code =
        Run("# a comment, then blank lines\n"
            "\n"
            "   \n"
            "at 100\n"
            "wait 50\n"
            "frames 3\n"
            "key down Up\n"
            "dump\n"
            "key up Up\n"
            "click Edit1\n"
            "type Ann  Lee\n"
            "key down BackSpace\n"
            "dump\n"
            "click startsb\n"
            "mouse down 100 570\n"
            "move 500 500\n"
            "mouse up 500 500\n"
            "click 100 570\n"
            "focus out\n"
            "focus in\n"
            "quit\n"
            "unknown words after quit are never read\n",
            hooks);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(),
              "{\"t\":200,\"Edit1\":\"\",\"up\":true}\n"
              "{\"t\":200,\"Edit1\":\"Ann  Le\",\"up\":false}\n");
    // click NAME hits the centre of the control; the drag away from it is no click.
    EXPECT_EQ(clicks, (std::vector<std::string>{"startsb@200", "startsb@200"}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.Closed());
    EXPECT_EQ(app.FrameTicks(), 12u);  // 9 slots by 150 ms, then 3 more
}

TEST_F(ScriptFixture, PadWordsReachThePadStates) {
    ui::ScriptHooks hooks;
    hooks.dump = [this] {
        const ui::PadDrive d = app.Pads().Drive();
        return std::string("{\"pad\":\"") + (app.Pads().Connected(0) ? "on" : "off") +
               (d.up ? " up" : "") + (d.down ? " down" : "") + (d.left ? " left" : "") +
               (d.right ? " right" : "") + "\"}";
    };
    // A pad button pressed while no pad is connected leaves no trace. leftx at 32767 reads as
    // right and at -32768 as left, and lefty at 8001 already counts as down.
    EXPECT_EQ(Run("pad down dpup\n"  // not connected yet: nothing
                  "dump\n"
                  "pad connect\n"
                  "pad down dpup\n"
                  "pad axis leftx 32767\n"
                  "dump\n"
                  "pad up dpup\n"
                  "pad axis leftx -32768\n"
                  "pad axis lefty 8001\n"
                  "dump\n"
                  "pad disconnect\n"
                  "dump\n",
                  hooks),
              0)
        << err.str();
    EXPECT_EQ(out.str(),
              "{\"pad\":\"off\"}\n{\"pad\":\"on up right\"}\n{\"pad\":\"on down left\"}\n"
              "{\"pad\":\"off\"}\n");
}

TEST_F(ScriptFixture, ClickNameFollowsTheControlWhereverItIsNow) {
    // The menu moves to x 400 and the picture to its top, and click NAME aims at the new centre.
    menu.SetLeft(400);
    start.SetTop(0);
    EXPECT_EQ(Run("click startsb\n"), 0) << err.str();
    EXPECT_EQ(clicks.size(), 1u);
    // Hidden controls cannot be clicked: the click lands on what lies beneath.
    start.SetVisible(false);
    // The click lands on the menu beneath the hidden picture, so the run still ends with 0 and
    // records no click.
    EXPECT_EQ(Run("click startsb\n"), 0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScriptFixture, ErrorsNameTheLineAndEndTheRunWithCode2) {
    struct Case {
        std::string script;
        const char* message;  // expected in the error output
    } cases[] = {
        {"at 10\njump 5\n", "test.kws:2: unknown word \"jump\""},
        {"click nosuch\n", "test.kws:1: unknown control \"nosuch\""},
        {"wait ten\n", "test.kws:1: bad time \"ten\""},
        {"wait -5\n", "bad time \"-5\""},
        {"at 12abc\n", "bad time \"12abc\""},
        {"frames\n", "expected \"frames N\""},
        {"key down Hyper\n", "unknown key \"Hyper\""},
        {"key press A\n", "expected down or up"},
        {"move 1\n", "expected \"move X Y\""},
        {"click 1 2 3\n", "expected \"click X Y or click NAME\""},
        {"mouse down x 1\n", "bad x \"x\""},
        {"focus sideways\n", "expected in or out"},
        {"pad\n", "expected \"pad connect|disconnect|down|up|axis ...\""},
        {"pad connect 2\n", "expected \"pad connect|disconnect\""},
        {"pad down x\n", "unknown pad button \"x\""},
        {"pad up\n", "expected \"pad down|up BUTTON\""},
        {"pad axis rightx 0\n", "unknown pad axis \"rightx\""},
        {"pad axis leftx 32768\n", "bad axis value \"32768\""},
        {"pad axis lefty -32769\n", "bad axis value \"-32769\""},
        {"pad axis lefty\n", "expected \"pad axis leftx|lefty VALUE\""},
        {"dump now\n", "expected \"dump\""},
        {"at 100\nat 50\n", "test.kws:2: the clock already reads 100 ms"},
        {"dump\n" + std::string(4097, 'x') + "\ndump\n", "test.kws:2: a line longer than 4096"},
        {std::string("\x01\0\x1B 5\n", 6), "test.kws:1: unknown word \"\\x01\\x00\\x1B\""},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh window, so a clock moved by one case cannot affect the next.
        // Messages begin with the file name and line number given to Run.
        ui::Application fresh(ui::WindowOptions{.headless = true});
        std::ostringstream o, e;
        ui::ScriptRunner runner(fresh, {}, o, e);
        std::istringstream in(c.script);
        EXPECT_EQ(runner.Run(in, "test.kws"), ui::ScriptRunner::kScriptError) << c.script;
        EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    }
}

TEST_F(ScriptFixture, TheLongestLineAllowedIsReadWhole) {
    // With the five characters of "type ", the line is exactly 4096 long, the most the runner
    // accepts.
    const std::string text(4096 - 5, 'y');
    EXPECT_EQ(Run("click Edit1\ntype " + text + "\ndump"), 0) << err.str();
    EXPECT_EQ(edit.text, text.substr(0, 14)) << "the edit box keeps its first 14";
    // With no dump hook, the runner prints time and frame count; the clock never moved here, so
    // both are 0.
    EXPECT_EQ(out.str(), "{\"t\":0,\"frame\":0}\n") << "a last line without an end counts";
}

TEST_F(ScriptFixture, FramesWhileTheTickIsStoppedIsAnError) {
    app.SetIdleHandler([this] { return app.Active(); });  // the frame timer stops when inactive
    EXPECT_EQ(Run("focus out\nframes 2\n"), ui::ScriptRunner::kScriptError);
    EXPECT_NE(err.str().find("test.kws:2:"), std::string::npos);
}

TEST_F(ScriptFixture, DumpWithoutHookGivesTimeAndFrames) {
    EXPECT_EQ(Run("at 1000\ndump\n"), 0);
    // 1000 ms gives 60 frames, a slot about every 16.7 ms: 150 ms holds 9 slots and 650 ms holds
    // 39.
    EXPECT_EQ(out.str(), "{\"t\":1000,\"frame\":60}\n");
}

// Handlers another thread posts wait while the virtual clock runs; "wait mail" lets them reach
// the window, in order, with the clock standing. With a hook the hook does the waiting.
TEST_F(ScriptFixture, WaitMailLetsPostedHandlersRunWithoutMovingTheClock) {
    std::vector<std::string> ran;
    // Joining before Run means both handlers are posted before the script starts. They stay queued
    // through "at 500", "frames 3" and "wait 100", which bring the clock to 650.
    std::thread poster([&, posted = app.Posted()] {
        posted->Post([&] { ran.push_back("first@" + std::to_string(app.GetClock().NowMs())); });
        posted->Post([&] { ran.push_back("second@" + std::to_string(app.GetClock().NowMs())); });
    });
    poster.join();
    EXPECT_EQ(Run("at 500\nframes 3\nwait 100\ndump\nwait mail\ndump\n"), 0) << err.str();
    EXPECT_EQ(ran, (std::vector<std::string>{"first@650", "second@650"}));
    EXPECT_EQ(out.str(), "{\"t\":650,\"frame\":39}\n{\"t\":650,\"frame\":39}\n");

    int waits = 0;
    ui::ScriptHooks hooks;
    // With a waitMail hook, the runner only calls the hook, so the handler posted below is still
    // queued after two waits.
    hooks.waitMail = [&] { ++waits; };
    app.Posted()->Post([&] { ran.push_back("third"); });
    EXPECT_EQ(Run("wait mail\nwait mail\n", hooks), 0) << err.str();
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(ran.size(), 2u) << "the hook decides when posted handlers run";
    // Extra words after "wait mail" are an error, and the queued handler still does not run.
    EXPECT_EQ(Run("wait mail now\n"), ui::ScriptRunner::kScriptError);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ScriptFixture, QuitWithoutHookClosesTheWindow) {
    // After quit closes the window, "wait 100" leaves the clock at 0 and the run still ends with
    // 0.
    EXPECT_EQ(Run("quit\nwait 100\n"), 0);
    EXPECT_TRUE(app.Closed());
    EXPECT_EQ(app.GetClock().NowMs(), 0u);
}

TEST_F(ScriptFixture, ScreenshotIsAReadablePngOfTheWindow) {
    menu.color = 0x102030;
    start.picture = std::make_shared<ui::Bitmap>(102, 26, 0xFF0000);
    // The file is removed before the run, so a file left from an earlier run cannot pass the
    // check, and removed again afterwards.
    std::string path = std::string(KW_BINARY_DIR) + "/ui_script_shot.png";
    std::remove(path.c_str());
    ASSERT_EQ(Run("screenshot " + path + "\n"), 0) << err.str();
    ui::Bitmap shot = ui::ReadPng(path);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    EXPECT_EQ(shot.Row(0)[0], ui::kGameBackground);
    // Sampled a few pixels inside the panel at (24, 544) and inside the picture at (43, 557).
    EXPECT_EQ(shot.Row(544 + 2)[24 + 2], 0x102030u);
    EXPECT_EQ(shot.Row(544 + 13 + 5)[24 + 19 + 5], 0xFF0000u);
    std::remove(path.c_str());
    // A path that cannot be written ends with kRunError, a code distinct from kScriptError for bad
    // words.
    EXPECT_EQ(Run("screenshot /nonexistent-dir/x.png\n"), ui::ScriptRunner::kRunError);
    EXPECT_NE(err.str().find("Cannot write"), std::string::npos);
}

TEST(KeyNames, EveryScriptKeyMapsToItsScancode) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Up", SDL_SCANCODE_UP},
        {"down", SDL_SCANCODE_DOWN},
        {"A", SDL_SCANCODE_A},
        {"z", SDL_SCANCODE_Z},
        {"0", SDL_SCANCODE_0},
        {"1", SDL_SCANCODE_1},
        {"9", SDL_SCANCODE_9},
        {"Space", SDL_SCANCODE_SPACE},
        {"Return", SDL_SCANCODE_RETURN},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Tab", SDL_SCANCODE_TAB},
        {"BackSpace", SDL_SCANCODE_BACKSPACE},
        {"F1", SDL_SCANCODE_F1},
        {"F12", SDL_SCANCODE_F12},
        {"KP0", SDL_SCANCODE_KP_0},
        {"KP9", SDL_SCANCODE_KP_9},
        {"KPEnter", SDL_SCANCODE_KP_ENTER},
        {"Shift", SDL_SCANCODE_LSHIFT},
        {"Ctrl", SDL_SCANCODE_LCTRL},
        {"Alt", SDL_SCANCODE_LALT},
        {"F13", -1},
        {"F0", -1},
        {"F01", -1},
        {"KP10", -1},
        {"", -1},
        {"AB", -1},
    };
    // Letter and direction names match in either case ("down", "z"). Function keys run F1 to F12
    // and keypad digits KP0 to KP9; F13, F0, a leading zero, KP10, an empty name and two letters
    // all give -1.
    for (const auto& c : cases) EXPECT_EQ(ui::ScancodeForKeyName(c.name), c.code) << c.name;
}

}  // namespace
