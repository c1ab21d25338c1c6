// The game-over box against the stored best, its two buttons, and the hi-score layer, on a
// headless window with the score file in a temporary folder.
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "world/game_state.h"

namespace {

using GameOverTest = GameWindowTest;

// A game on level 2 whose last life has just gone.
void LoseLastLife() {
    gameRunning = true;
    level = 2;
    lives = 0;
    timeLeft = 30;
}

TEST_F(GameOverTest, SaveIsEnabledForAScoreThatReachesTheBest) {
    struct Case {
        int points;
        bool enabled;
    } cases[] = {{10000, true}, {10050, true}, {9950, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        WriteScoreFile("KESTREL  STUDIO\r\n10000\r\n");
        LoseLastLife();
        gameOverShown = false;
        ::score = c.points;
        w_->save->enabled = !c.enabled;
        Frame();
        EXPECT_EQ(w_->save->enabled, c.enabled);
        EXPECT_EQ(w_->higscore->caption, "10000");
        EXPECT_EQ(w_->yourscore->caption, std::to_string(c.points));
        EXPECT_TRUE(w_->Panel16->Visible());
        EXPECT_TRUE(w_->nextlevel->Visible());
        EXPECT_TRUE(gameOverShown);
        EXPECT_FALSE(w_->timercas->Enabled());
        EXPECT_TRUE(app_->TakeMessages().empty());
    }
}

TEST_F(GameOverTest, BrokenScoreFileIsReportedOnceAndCountsAsZero) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file at all
        const char* message;
        const char* shownBest;
    } cases[] = {
        {"missing", nullptr, "Cannot open file ", "0"},
        {"one line", "Anna\r\n", "List index out of bounds (1)", "0"},
        {"empty", "", "List index out of bounds (1)", "0"},
        {"not a number", "Anna\r\nlots\r\n", "'lots' is not a valid integer value", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(scoreFilePath);
        if (c.bytes) WriteScoreFile(c.bytes);
        LoseLastLife();
        gameOverShown = false;
        ::score = 350;
        for (int i = 0; i < 5; ++i) Frame();
        const auto messages = app_->TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << "one message per game end, not one per frame";
        std::string expected = c.message;
        if (!c.bytes) expected += scoreFilePath;
        EXPECT_EQ(messages[0], expected);
        EXPECT_EQ(w_->higscore->caption, c.shownBest);
        EXPECT_TRUE(w_->save->enabled);
        EXPECT_TRUE(w_->Panel16->Visible());

        // Saving writes a sound file with the typed name and the score.
        w_->Edit1->text = "Bob";
        w_->saveClick();
        EXPECT_TRUE(app_->TakeMessages().empty());
        const ScoreRead back = ReadScoreFile(scoreFilePath);
        ASSERT_TRUE(back.ok);
        ASSERT_GE(back.lines.size(), 2u);
        EXPECT_EQ(back.lines[0], "Bob");
        EXPECT_EQ(back.lines[1], "350");
        EXPECT_FALSE(gameRunning);
        EXPECT_FALSE(w_->Panel16->Visible());
    }
}

TEST_F(GameOverTest, SaveKeepsExtraLinesAndTakesAnEmptyName) {
    WriteScoreFile("Old\n100\nthird\n");
    LoseLastLife();
    ::score = 150;
    Frame();
    w_->Edit1->text = "";
    w_->saveClick();
    EXPECT_EQ(ScoreFileBytes(), "\r\n150\r\nthird\r\n");
    EXPECT_TRUE(w_->Panel1->Visible());
    EXPECT_FALSE(w_->nextlevel->Visible());

    w_->scoresbClick();
    EXPECT_TRUE(w_->hiscore->Visible());
    EXPECT_EQ(w_->scorename->caption, "");
    EXPECT_EQ(w_->scorenumber->caption, "150");
}

TEST_F(GameOverTest, ALowerScoreLeavesSaveDisabledAfterAnEarlierEnabledOne) {
    WriteScoreFile("Old\r\n1000\r\n");
    LoseLastLife();
    ::score = 1000;
    Frame();
    EXPECT_TRUE(w_->save->enabled);
    w_->Image25Click();
    EXPECT_FALSE(gameRunning);
    LoseLastLife();
    gameOverShown = false;
    ::score = 950;
    Frame();
    EXPECT_FALSE(w_->save->enabled);
    // A click on a disabled save button changes nothing.
    w_->saveClick();
    EXPECT_EQ(ScoreFileBytes(), "Old\r\n1000\r\n");
}

TEST_F(GameOverTest, AFailedSaveKeepsTheBoxOpenAndTheOldFile) {
    WriteScoreFile("Old\r\n100\r\n");
    LoseLastLife();
    ::score = 500;
    Frame();
    // A directory where the file is to go cannot be replaced by a file.
    const std::string saved = scoreFilePath;
    scoreFilePath = (dir_ / "blocked").string();
    std::filesystem::create_directories(dir_ / "blocked" / "inside");
    w_->Edit1->text = "New";
    w_->saveClick();
    const auto messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot create file " + scoreFilePath);
    EXPECT_TRUE(w_->Panel16->Visible());
    scoreFilePath = saved;
    EXPECT_EQ(ScoreFileBytes(), "Old\r\n100\r\n");
}

TEST_F(GameOverTest, NameEntryTakesAtMost14Characters) {
    WriteScoreFile("Old\r\n0\r\n");
    LoseLastLife();
    Frame();  // the box is open
    w_->Edit1->text.clear();
    w_->Edit1->caret = 0;
    app_->SetFocusControl(w_->Edit1);
    app_->InjectText("ABCDEFGHIJKLMN");
    EXPECT_EQ(w_->Edit1->text, "ABCDEFGHIJKLMN");
    app_->InjectText("O");
    EXPECT_EQ(w_->Edit1->text, "ABCDEFGHIJKLMN") << "a 15th character cannot be typed";
}

TEST_F(GameOverTest, HiScoreLayerNeedsAReadableFile) {
    w_->scoresbClick();
    auto messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot open file " + scoreFilePath);
    EXPECT_FALSE(w_->hiscore->Visible());

    WriteScoreFile("Anna\r\n");
    w_->scoresbClick();
    messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "List index out of bounds (1)");
    EXPECT_EQ(w_->scorename->caption, "Anna");
    EXPECT_FALSE(w_->hiscore->Visible());

    WriteScoreFile("Anna\r\nnot a number\r\n");
    w_->scoresbClick();
    EXPECT_TRUE(app_->TakeMessages().empty());
    EXPECT_EQ(w_->scorenumber->caption, "not a number");
    EXPECT_TRUE(w_->hiscore->Visible());
    w_->Image17Click();
    EXPECT_FALSE(w_->hiscore->Visible());
    EXPECT_TRUE(w_->Panel1->Visible());
}

}  // namespace
