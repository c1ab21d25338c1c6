// The game-over actions: the stored best read from the hi-score file, the box filled and opened.
#include <string>

#include "ui/application.h"
#include "world/frame_parts.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/score_file.h"
#include "world/score_place.h"
#include "world/shared_rules.h"

namespace {

// Reads the table into ListBox1 and returns the stored best. A missing, short or garbled file
// is reported once per game end and counts as a best of 0, so the player can still save, and
// that save writes a sound file. (The actions repeat on every frame of a game end; they have
// set gameOverShown by the second one.)
std::int32_t LoadStoredBest(GameControls& w) {
    const bool firstTime = !gameOverShown;
    auto report = [&](const std::string& message) {
        if (firstTime) w.app->ShowMessage(message);
    };
    PreparePlayerScoreFile();
    ScoreRead read = ReadScoreFile(scoreFilePath);
    if (!read.ok) {
        report(CannotOpenMessage(scoreFilePath));
        read.lines.clear();
    }
    std::vector<std::string>& lines = w.ListBox1->items;
    lines = std::move(read.lines);
    if (read.ok && lines.size() < 2) report(ListIndexMessage(1));  // line 2 is the one read here
    if (lines.empty()) lines.emplace_back();
    if (lines.size() < 2) lines.emplace_back("0");

    const std::optional<std::int32_t> best = ParseScore(lines[1]);
    if (!best) report(NotAnIntegerMessage(lines[1]));
    w.higscore->caption = best ? lines[1] : std::to_string(0);
    return best.value_or(0);
}

}  // namespace

void GameOverActions(GameControls& w) {
    const std::int32_t best = LoadStoredBest(w);
    w.save->enabled = ScoreReachesBest(::score, best);
    w.nextlevel->SetVisible(true);
    w.Panel16->SetVisible(true);
    w.timercas->SetEnabled(false);
    w.yourscore->caption = std::to_string(::score);
    gameOverShown = true;
    w.oblast2timer->SetEnabled(false);
}
