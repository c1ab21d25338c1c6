// The hi-score layer of the main menu and the game-over box's two buttons: show the stored best,
// save a name with the score, or close without saving.
#include "flow/hiscore_table.h"

#include "flow/score_mail.h"
#include "flow/screens.h"
#include "ui/application.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/score_file.h"
#include "world/score_place.h"

namespace {

// Both buttons of the box end the game and return to the main menu.
void CloseGameOverBox(GameControls& w) {
    w.Panel16->SetVisible(false);
    w.nextlevel->SetVisible(false);
    w.Panel1->SetVisible(true);
    w.congrat01->SetVisible(false);
    w.congrat02->SetVisible(false);
    gameRunning = false;
}

}  // namespace

void scoresbClick(GameControls& w) {
    PlayEffect(w.click);
    PreparePlayerScoreFile();
    ScoreRead read = ReadScoreFile(scoreFilePath);
    if (!read.ok) {
        w.app->ShowMessage(CannotOpenMessage(scoreFilePath));
        return;
    }
    w.ListBox1->items = std::move(read.lines);
    const std::vector<std::string>& lines = w.ListBox1->items;
    if (lines.empty()) {
        w.app->ShowMessage(ListIndexMessage(0));
        return;
    }
    w.scorename->caption = lines[0];
    if (lines.size() < 2) {
        w.app->ShowMessage(ListIndexMessage(1));
        return;
    }
    w.scorenumber->caption = lines[1];
    w.hiscore->SetVisible(true);
}

// Closing the layer gives up a send in flight at once; its result is thrown away.
void Image17Click(GameControls& w) {
    ScoreFormClosed(w);
    CloseToMainMenu(w, w.hiscore);
}

// The new best replaces lines 1 and 2; any further lines are written back as they were.
void saveClick(GameControls& w) {
    if (!w.save->enabled) return;
    PlayEffect(w.click);
    std::vector<std::string>& lines = w.ListBox1->items;
    if (lines.size() < 2) lines.resize(2);
    lines[0] = w.Edit1->text;
    lines[1] = w.yourscore->caption;
    PreparePlayerScoreFile();
    if (!WriteScoreFile(scoreFilePath, lines)) {
        w.app->ShowMessage(CannotCreateMessage(scoreFilePath));
        return;  // the box stays open and the old file is untouched
    }
    CloseGameOverBox(w);
}

void Image25Click(GameControls& w) {
    PlayEffect(w.click);
    CloseGameOverBox(w);
}
