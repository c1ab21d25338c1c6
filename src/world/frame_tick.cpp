// The frame tick: one step of the street world per frame, and the pieces both kinds of level
// share (drawing by name, bombs, splats, hits, the explosion picture, the heads-up labels).
#include <string>

#include "app/game_window.h"
#include "audio/media_player.h"
#include "gfx/draw_surface.h"
#include "gfx/image_list.h"
#include "gfx/input_states.h"
#include "world/frame_parts.h"
#include "world/game_state.h"
#include "world/shared_rules.h"

// Motion is counted per frame, so the lag count is not used.
void GameWindow::DXTimer1Timer(int /*lagCount*/) {
    if (timeLeft < 1) gameRunning = false;
    if (!gameRunning) return;
    if (level <= 3) RunArenaStep(*this);
    if (level > 3) RunStreetStep(*this);
    RunStreetLightsAndBombTests(*this);
    if (lives < 1 && level < 6) GameOverActions(*this);
    if (explosionPending) explosion->SetEnabled(true);
    // The window shows DXDraw1's surface as this frame left it; nothing more to present.
    RefreshHud(*this);
}

DriveKeys PollDriveKeys(GameWindow& w) {
    gfx::Keyboard& kb = w.DXInput1->Keyboard;
    kb.Poll();
    DriveKeys keys;
    keys.up = kb.StateSet.Contains(gfx::stUp);
    keys.down = kb.StateSet.Contains(gfx::stDown);
    keys.left = kb.StateSet.Contains(gfx::stLeft);
    keys.right = kb.StateSet.Contains(gfx::stRight);
    return keys;
}

void DrawPicture(GameWindow& w, const std::string& name, int x, int y) {
    w.DXImageList1->Items.ItemByName(name).Draw(w.DXDraw1->Surface(), x, y, 0);
}

void DrawBombs(GameWindow& w) {
    for (int i = 0; i < bombCount && i < 5; ++i) {
        const char* picture = BombPicture(i, bombBlinkPhase);
        if (!picture) return;
        DrawPicture(w, picture, BombX(i), BombY(i));
    }
}

void DrawSplats(GameWindow& w) {
    SplatDraw splats[2];
    const int n = PlanSplats(splats);
    for (int i = 0; i < n; ++i) {
        const SplatDraw& s = splats[i];
        const gfx::Rect rect{s.x, s.y, s.x + 60, s.y + 60};
        w.DXImageList1->Items.ItemByName(s.picture).DrawBlended(w.DXDraw1->Surface(), rect, 0,
                                                                s.alpha);
    }
}

void DrawExplosionAt(GameWindow& w, int bombX, int bombY) {
    DrawPicture(w, ExplosionPicture(explosionFrame), bombX + kExplosionOffsetX,
                bombY + kExplosionOffsetY);
}

void HandlePedestrianHit(GameWindow& w, bool street) {
    if (soundOn) w.au->Play();
    RecordPedestrianHit(street);
    if (street) w.baba2->SetEnabled(true);
    w.randomy->SetEnabled(true);
}

void RefreshHud(GameWindow& w) {
    w.score->caption = std::to_string(::score);
    w.cihlicka->caption = std::to_string(levelHits) + "/" + std::to_string(hitsRequired);
    w.uroven->caption = std::to_string(level);
    w.bombs->caption = std::to_string(bombCount);
    w.zivoty->caption = std::to_string(lives);
}

int ViewX(GameWindow& w) {
    return w.ScrollBox1->HorzPosition();
}
int ViewY(GameWindow& w) {
    return w.ScrollBox1->VertPosition();
}
