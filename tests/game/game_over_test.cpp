// The game-over box against the stored best, its two buttons, and the hi-score layer, on a
// headless window with the score file in a temporary folder.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "world/game_state.h"

namespace {

using GameOverTest = GameWindowTest;

// A game on level 2 whose last life has just gone.
void LoseLastLife() {
    // These are only the globals a frame reads to reach the game end. Tests that show the box
    // again also clear gameOverShown themselves.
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
        // Save starts in the opposite state, so the frame has to set it in either direction.
        gc().save->enabled = !c.enabled;
        Frame();
        EXPECT_EQ(gc().save->enabled, c.enabled);
        EXPECT_EQ(gc().higscore->caption, "10000");
        EXPECT_EQ(gc().yourscore->caption, std::to_string(c.points));
        EXPECT_TRUE(gc().Panel16->Visible());
        EXPECT_TRUE(gc().nextlevel->Visible());
        EXPECT_TRUE(gameOverShown);
        EXPECT_FALSE(gc().timercas->Enabled());
        EXPECT_TRUE(app_->TakeMessages().empty());
    }
}

TEST_F(GameOverTest, BrokenScoreFileIsReportedOnceAndCountsAsZero) {
    struct Case {
        const char* name;
        // The message for a missing file ends with the file's path, added at the expectation
        // below. Each broken file counts as a best of 0, so 350 enables save.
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
        // The file is removed first so that the missing case really has no file, while every other
        // case writes its own bytes.
        std::filesystem::remove(scoreFilePath);
        if (c.bytes) WriteScoreFile(c.bytes);
        LoseLastLife();
        gameOverShown = false;
        ::score = 350;
        // Five frames produce only one message, because gameOverShown stops the box from being
        // rebuilt.
        for (int i = 0; i < 5; ++i) Frame();
        const auto messages = app_->TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << "one message per game end, not one per frame";
        std::string expected = c.message;
        if (!c.bytes) expected += scoreFilePath;
        EXPECT_EQ(messages[0], expected);
        EXPECT_EQ(gc().higscore->caption, c.shownBest);
        EXPECT_TRUE(gc().save->enabled);
        EXPECT_TRUE(gc().Panel16->Visible());

        // Saving writes a sound file with the typed name and the score.
        gc().Edit1->text = "Bob";
        saveClick(gc());
        EXPECT_TRUE(app_->TakeMessages().empty());
        const ScoreRead back = ReadScoreFile(scoreFilePath);
        ASSERT_TRUE(back.ok);
        ASSERT_GE(back.lines.size(), 2u);
        EXPECT_EQ(back.lines[0], "Bob");
        EXPECT_EQ(back.lines[1], "350");
        EXPECT_FALSE(gameRunning);
        EXPECT_FALSE(gc().Panel16->Visible());
    }
}

TEST_F(GameOverTest, SaveKeepsExtraLinesAndTakesAnEmptyName) {
    // The existing file uses LF line ends and has a third line. Save rewrites the first two lines
    // with CRLF and keeps the third, and an empty name gives an empty first line.
    WriteScoreFile("Old\n100\nthird\n");
    LoseLastLife();
    ::score = 150;
    Frame();
    gc().Edit1->text = "";
    saveClick(gc());
    EXPECT_EQ(ScoreFileBytes(), "\r\n150\r\nthird\r\n");
    EXPECT_TRUE(gc().Panel1->Visible());
    EXPECT_FALSE(gc().nextlevel->Visible());

    // The hi-score layer then shows the empty name and 150 as saved.
    scoresbClick(gc());
    EXPECT_TRUE(gc().hiscore->Visible());
    EXPECT_EQ(gc().scorename->caption, "");
    EXPECT_EQ(gc().scorenumber->caption, "150");
}

TEST_F(GameOverTest, ALowerScoreLeavesSaveDisabledAfterAnEarlierEnabledOne) {
    WriteScoreFile("Old\r\n1000\r\n");
    LoseLastLife();
    ::score = 1000;
    Frame();
    EXPECT_TRUE(gc().save->enabled);
    Image25Click(gc());
    EXPECT_FALSE(gameRunning);
    LoseLastLife();
    gameOverShown = false;
    ::score = 950;
    Frame();
    // The second game's frame has to disable the button that the first game left enabled, because
    // 950 is below 1000.
    EXPECT_FALSE(gc().save->enabled);
    // A click on a disabled save button changes nothing.
    saveClick(gc());
    EXPECT_EQ(ScoreFileBytes(), "Old\r\n1000\r\n");
}

// Enter in the name box saves as the button does, and only while the button is enabled.
TEST_F(GameOverTest, EnterInTheNameBoxSavesWhenTheButtonIsEnabled) {
    struct Case {
        const char* name;
        int points;
        int scancode;
        const char* fileAfter;
    } cases[] = {
        {"new best, Enter", 2500, SDL_SCANCODE_RETURN, "Ann\r\n2500\r\n"},
        {"equal best, pad Enter", 2000, SDL_SCANCODE_KP_ENTER, "Ann\r\n2000\r\n"},
        {"below the best", 1500, SDL_SCANCODE_RETURN, "KESTREL  STUDIO\r\n2000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteScoreFile("KESTREL  STUDIO\r\n2000\r\n");
        LoseLastLife();
        gameOverShown = false;
        ::score = c.points;
        Frame();
        ASSERT_TRUE(gc().Panel16->Visible());
        // The name box gets the focus here, since the keys below only reach a focused control.
        app_->SetFocusControl(gc().Edit1);  // as the window does once the box shows
        gc().Edit1->text.clear();
        app_->InjectText("Ann");
        app_->InjectKey(c.scancode, true);
        app_->InjectKey(c.scancode, false);
        // The button state is read after Enter: the box closes only when save was enabled, and
        // then the file holds "Ann" and the score.
        const bool saved = gc().save->enabled;
        EXPECT_EQ(ScoreFileBytes(), c.fileAfter);
        EXPECT_EQ(gc().Panel16->Visible(), !saved);
        EXPECT_TRUE(app_->TakeMessages().empty());
        // A box left open is closed, so the next case starts from the menu.
        if (gc().Panel16->Visible()) Image25Click(gc());
    }
}

TEST_F(GameOverTest, AFailedSaveKeepsTheBoxOpenAndTheOldFile) {
    WriteScoreFile("Old\r\n100\r\n");
    LoseLastLife();
    ::score = 500;
    Frame();
    // A directory where the file is to go cannot be replaced by a file.
    const std::string saved = scoreFilePath;
    scoreFilePath = (dir_ / "blocked").string();
    // The path now names a directory with an entry inside, so the save fails with "Cannot create
    // file" and the box stays open.
    std::filesystem::create_directories(dir_ / "blocked" / "inside");
    gc().Edit1->text = "New";
    saveClick(gc());
    const auto messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot create file " + scoreFilePath);
    EXPECT_TRUE(gc().Panel16->Visible());
    // With the path restored, the original file is shown to be unchanged.
    scoreFilePath = saved;
    EXPECT_EQ(ScoreFileBytes(), "Old\r\n100\r\n");
}

TEST_F(GameOverTest, NameEntryTakesAtMost14Characters) {
    WriteScoreFile("Old\r\n0\r\n");
    LoseLastLife();
    Frame();  // the box is open
    gc().Edit1->text.clear();
    gc().Edit1->caret = 0;
    app_->SetFocusControl(gc().Edit1);
    // Fourteen characters are accepted, and the fifteenth is dropped.
    app_->InjectText("ABCDEFGHIJKLMN");
    EXPECT_EQ(gc().Edit1->text, "ABCDEFGHIJKLMN");
    app_->InjectText("O");
    EXPECT_EQ(gc().Edit1->text, "ABCDEFGHIJKLMN") << "a 15th character cannot be typed";
}

TEST_F(GameOverTest, HiScoreLayerNeedsAReadableFile) {
    scoresbClick(gc());
    auto messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // Without a file the layer reports the path and stays hidden.
    EXPECT_EQ(messages[0], "Cannot open file " + scoreFilePath);
    EXPECT_FALSE(gc().hiscore->Visible());

    WriteScoreFile("Anna\r\n");
    scoresbClick(gc());
    messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "List index out of bounds (1)");
    // A one-line file reports an index error, although the name caption has already been set from
    // the first line.
    EXPECT_EQ(gc().scorename->caption, "Anna");
    EXPECT_FALSE(gc().hiscore->Visible());

    WriteScoreFile("Anna\r\nnot a number\r\n");
    scoresbClick(gc());
    EXPECT_TRUE(app_->TakeMessages().empty());
    // The second line is shown as text without any number check, so the layer opens with no
    // message.
    EXPECT_EQ(gc().scorenumber->caption, "not a number");
    EXPECT_TRUE(gc().hiscore->Visible());
    // Image17Click hides the layer and shows the menu panel again.
    Image17Click(gc());
    EXPECT_FALSE(gc().hiscore->Visible());
    EXPECT_TRUE(gc().Panel1->Visible());
}

}  // namespace
