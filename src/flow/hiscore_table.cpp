// The hi-score layer of the main menu and the game-over box's two buttons: show the stored best,
// save a name with the score, or close without saving.
#include "app/game_window.h"
#include "audio/media_player.h"
#include "world/game_state.h"
#include "world/score_file.h"

namespace {

void PlayClick(GameWindow& w) {
    if (soundOn) w.click->Play();
}

// Both buttons of the box end the game and return to the main menu.
void CloseGameOverBox(GameWindow& w) {
    w.Panel16->SetVisible(false);
    w.nextlevel->SetVisible(false);
    w.Panel1->SetVisible(true);
    w.congrat01->SetVisible(false);
    w.congrat02->SetVisible(false);
    gameRunning = false;
}

}  // namespace

void GameWindow::scoresbClick() {
    PlayClick(*this);
    ScoreRead read = ReadScoreFile(scoreFilePath);
    if (!read.ok) {
        App().ShowMessage(CannotOpenMessage(scoreFilePath));
        return;
    }
    ListBox1->items = std::move(read.lines);
    const std::vector<std::string>& lines = ListBox1->items;
    if (lines.empty()) {
        App().ShowMessage(ListIndexMessage(0));
        return;
    }
    scorename->caption = lines[0];
    if (lines.size() < 2) {
        App().ShowMessage(ListIndexMessage(1));
        return;
    }
    scorenumber->caption = lines[1];
    hiscore->SetVisible(true);
}

void GameWindow::Image17Click() {
    PlayClick(*this);
    hiscore->SetVisible(false);
    Panel1->SetVisible(true);
}

// The new best replaces lines 1 and 2; any further lines are written back as they were.
void GameWindow::saveClick() {
    if (!save->enabled) return;
    PlayClick(*this);
    std::vector<std::string>& lines = ListBox1->items;
    if (lines.size() < 2) lines.resize(2);
    lines[0] = Edit1->text;
    lines[1] = yourscore->caption;
    if (!WriteScoreFile(scoreFilePath, lines)) {
        App().ShowMessage(CannotCreateMessage(scoreFilePath));
        return;  // the box stays open and the old file is untouched
    }
    CloseGameOverBox(*this);
}

void GameWindow::Image25Click() {
    PlayClick(*this);
    CloseGameOverBox(*this);
}
