// The pieces of a frame both kinds of level share: the driving keys, drawing by picture name,
// bombs, splats, the explosion picture, a hit old lady, the heads-up labels and the view.
#include "world/frame_parts.h"

#include <string>

#include "gfx/draw_surface.h"
#include "gfx/image_list.h"
#include "gfx/input_states.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/shared_rules.h"

DriveKeys PollDriveKeys(GameControls& w) {
    gfx::Keyboard& kb = w.DXInput1->Keyboard;
    // One poll per frame; all four reads then come from the same keyboard snapshot.
    kb.Poll();
    DriveKeys keys;
    keys.up = kb.StateSet.Contains(gfx::stUp);
    keys.down = kb.StateSet.Contains(gfx::stDown);
    keys.left = kb.StateSet.Contains(gfx::stLeft);
    keys.right = kb.StateSet.Contains(gfx::stRight);
    return keys;
}

void DrawPicture(GameControls& w, const std::string& name, int x, int y) {
    w.DXImageList1->Items.ItemByName(name).Draw(w.DXDraw1->Surface(), x, y, 0);
}

void DrawBombs(GameControls& w) {
    // Draws at most 5 bombs. A null picture from BombPicture ends the loop, so no later bomb is
    // drawn either.
    for (int i = 0; i < bombCount && i < 5; ++i) {
        const char* picture = BombPicture(i, bombBlinkPhase);
        if (!picture) return;
        DrawPicture(w, picture, BombX(i), BombY(i));
    }
}

void DrawSplats(GameControls& w) {
    SplatDraw splats[2];
    // PlanSplats fills at most the two entries and returns how many it used. Each is drawn blended
    // into a 60 by 60 rectangle from its top-left corner.
    const int n = PlanSplats(splats);
    for (int i = 0; i < n; ++i) {
        const SplatDraw& s = splats[i];
        const gfx::Rect rect{s.x, s.y, s.x + 60, s.y + 60};
        w.DXImageList1->Items.ItemByName(s.picture).DrawBlended(w.DXDraw1->Surface(), rect, 0,
                                                                s.alpha);
    }
}

void DrawExplosionAt(GameControls& w, int bombX, int bombY) {
    // The explosion is offset from the bomb's corner by fixed amounts.
    DrawPicture(w, ExplosionPicture(explosionFrame), bombX + kExplosionOffsetX,
                bombY + kExplosionOffsetY);
}

void HandlePedestrianHit(GameControls& w, bool street) {
    // The sound and the score record come first. The baba2 timer starts only on street levels,
    // while randomy starts on both kinds.
    PlayEffect(w.au);
    RecordPedestrianHit(street);
    if (street) w.baba2->SetEnabled(true);
    w.randomy->SetEnabled(true);
}

void RefreshHud(GameControls& w) {
    // The global score is named with :: because w.score is the label.
    w.score->caption = std::to_string(::score);
    // Shows hits against the requirement, for example "3/10".
    w.cihlicka->caption = std::to_string(levelHits) + "/" + std::to_string(hitsRequired);
    w.uroven->caption = std::to_string(level);
    w.bombs->caption = std::to_string(bombCount);
    w.zivoty->caption = std::to_string(lives);
}

int ViewX(GameControls& w) {
    return w.ScrollBox1->HorzPosition();
}
int ViewY(GameControls& w) {
    return w.ScrollBox1->VertPosition();
}
