// Pausing and resuming a level.
#include "flow/pause.h"

#include "ui/application.h"
#include "world/game_state.h"

namespace {

constexpr int kVirtualKeyP = 'P';
constexpr int kVirtualKeyPause = 0x13;
constexpr int kVirtualKeyEscape = 0x1B;

}  // namespace

bool LevelPausable(const GameControls& w) {
    return gameRunning && !w.Panel16->Showing();
}

void SetGamePaused(GameControls& w, bool paused) {
    // Only pausing is gated. Playing on always passes, so a pause can still be lifted after its
    // level has ended.
    if (paused && !LevelPausable(w)) return;
    w.app->SetPaused(paused);
    w.pausedPicture->SetVisible(paused);
}

// The switch follows the application's paused flag, not the picture, so the two cannot drift apart
// here.
void ToggleGamePause(GameControls& w) {
    SetGamePaused(w, !w.app->Paused());
}

void PauseKeyDown(GameControls& w, int virtualKey) {
    if (virtualKey == kVirtualKeyP || virtualKey == kVirtualKeyPause ||
        virtualKey == kVirtualKeyEscape)
        ToggleGamePause(w);
}

// Both the game ending and its game-over box opening make a level not pausable.
void EndPauseOutsideLevel(GameControls& w) {
    if (w.app->Paused() && !LevelPausable(w)) SetGamePaused(w, false);
}
