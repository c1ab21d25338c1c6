// Pausing: which keys pause where (a running level only, never the menu or the game-over box,
// the router keeps an edit box's keys from it), the picture over the play view, and the pause
// ending when the heads-up exit leaves the level.
#include "flow/pause.h"

#include "ui/key_names.h"
#include "window_fixture.h"

namespace {

class PauseTest : public GameWindowTest {
  protected:
    void Press(const char* key) {
        const int code = ui::ScancodeForKeyName(key);
        app_->InjectKey(code, true);
        app_->InjectKey(code, false);
    }
    void StartGame() {
        app_->RunUntil(1000);
        skipClick(gc());
        startsbClick(gc());
        app_->RunUntil(1500);
    }
};

TEST_F(PauseTest, PEscAndPauseSwitchARunningLevelOnly) {
    struct Case {
        const char* key;
        bool inLevel;
        bool gameOverBox;
        bool paused;
    } const cases[] = {
        {"P", true, false, true},   {"Pause", true, false, true},    {"Escape", true, false, true},
        {"Q", true, false, false},  {"Escape", false, false, false},  // the main menu
        {"P", false, false, false}, {"P", true, true, false},         // the game-over box is open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.inLevel ? " in a level" : " on the menu") +
                     (c.gameOverBox ? " with the game-over box" : ""));
        TearDown();
        SetUp();
        if (c.inLevel) StartGame();
        if (c.gameOverBox) {
            gc().nextlevel->SetVisible(true);
            gc().Panel16->SetVisible(true);
            app_->SetFocusControl(nullptr);
        }
        Press(c.key);
        EXPECT_EQ(app_->Paused(), c.paused);
        EXPECT_EQ(gc().pausedPicture->Visible(), c.paused);
        Press(c.key);
        EXPECT_FALSE(app_->Paused());
    }
}

TEST_F(PauseTest, NoFrameOrTimerWhilePausedAndTheHeadsUpExitEndsThePause) {
    StartGame();
    Press("P");
    const std::uint64_t frames = app_->FrameTicks();
    const int timeLeftThen = timeLeft;
    app_->RunUntil(4500);
    EXPECT_EQ(app_->FrameTicks(), frames);
    EXPECT_EQ(timeLeft, timeLeftThen);  // the level clock stands
    EXPECT_TRUE(gc().timercas->Enabled());

    app_->Dispatch([&] { quitsmallClick(gc()); });
    app_->RunUntil(4600);
    EXPECT_FALSE(app_->Paused());
    EXPECT_FALSE(gc().pausedPicture->Visible());
    EXPECT_GT(app_->FrameTicks(), frames);
}

}  // namespace
