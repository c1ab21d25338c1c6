// A headless game window on a virtual clock, with the game variables reset around each test and
// the hi-score file in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_window.h"
#include "app/menu_hover.h"
#include "app/start_up.h"
#include "flow/game_start.h"
#include "flow/hiscore_table.h"
#include "flow/level_clock.h"
#include "flow/play_surface.h"
#include "flow/score_mail.h"
#include "flow/screens.h"
#include "flow/settings.h"
#include "state_fixture.h"
#include "ui/application.h"
#include "world/frame_tick.h"
#include "world/score_file.h"

// Gives each test a fresh headless application and game window, with the global score file path
// pointed into a temporary folder of its own and put back afterwards.
class GameWindowTest : public GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array;
        // a null result stops SetUp through the assertion.
        char tmpl[] = "/tmp/kw-game-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // scoreFilePath is global state, saved here so TearDown can restore it for later tests.
        savedScorePath_ = scoreFilePath;
        scoreFilePath = (dir_ / "score.dat").string();
        ui::WindowOptions options;
        options.headless = true;
        app_ = std::make_unique<ui::Application>(options);
        w_ = std::make_unique<GameWindow>(*app_);
        app_->TakeMessages();
    }
    void TearDown() override {
        // The window was built on *app_, so it is destroyed before the application.
        w_.reset();
        app_.reset();
        scoreFilePath = savedScorePath_;
        std::filesystem::remove_all(dir_);
        GameStateTest::TearDown();
    }

    void WriteScoreFile(const std::string& bytes) {
        std::ofstream(scoreFilePath, std::ios::binary) << bytes;
    }
    std::string ScoreFileBytes() {
        std::ifstream in(scoreFilePath, std::ios::binary);
        // A missing file leaves the stream failed and yields an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Frame() { DXTimer1Timer(gc(), 1); }
    GameControls& gc() { return w_->Controls(); }

    std::filesystem::path dir_;
    std::string savedScorePath_;
    std::unique_ptr<ui::Application> app_;
    std::unique_ptr<GameWindow> w_;
};
