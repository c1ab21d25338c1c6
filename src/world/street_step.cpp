// One frame of a street level: the street, the car in its lanes, the end of the street, the
// crossing old lady, splats and bombs riding with the view, and the end of the game; then, in
// every frame, the street headlights and the street bomb tests.
#include "gfx/draw_surface.h"
#include "gfx/image_list.h"
#include "world/effects.h"
#include "world/frame_parts.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/street_rules.h"
#include "world/transition_captions.h"

namespace {

bool StreetLevel() {
    return level >= 4 && level <= 6;
}

void StreetLevelEnds(GameControls& w) {
    w.oblast2timer->SetEnabled(true);
    w.nextlevel->SetVisible(true);
    w.baba2->SetEnabled(false);
    w.randomy->SetEnabled(false);
    w.baba2->SetEnabled(false);  // deliberate: disabled twice, as it always was (harmless)
    w.scroll2->SetEnabled(false);
    if (levelHits >= hitsRequired) {
        ShowCompletedCaptions(w);
    } else {
        ShowLostLifeCaptions(w);
    }
}

}  // namespace

void RunStreetStep(GameControls& w) {
    DrawPicture(w, "ulice", 0, 0);
    w.ScrollBox1->vert.visible = false;
    w.timercas->SetEnabled(false);
    w.cas->caption = "00";
    const DriveKeys keys = PollDriveKeys(w);
    if (streetControlEnabled) DriveStreetCar(keys, ViewX(w));
    if (StreetEndReached()) StreetLevelEnds(w);
    w.baba2->SetEnabled(true);
    if (StreetCarHitsPedestrian()) HandlePedestrianHit(w, true);
    DrawSplats(w);
    if (StreetLevel()) {
        ApplyLevelTable(level, ViewX(w));
        DrawBombs(w);
    }
    if (const char* picture = StreetPedestrianPicture()) {
        DrawPicture(w, picture, pedestrianX, pedestrianY);
    }
    DrawPicture(w, keys.down ? "autocouva" : "ship", static_cast<int>(streetCarX),
                static_cast<int>(streetCarY));
    if (PedestrianCrossed()) {
        w.baba2->SetEnabled(true);
        w.randomy->SetEnabled(true);
    }
    hitsRequired = StreetQuota(level, hitsRequired);
    if ((level == 6 && StreetEndReached()) || lives < 1) StreetGameEnd(w);
}

void StreetGameEnd(GameControls& w) {
    w.nextlevel->SetVisible(true);
    w.congrat01->SetVisible(true);
    w.congrat02->SetVisible(true);
    nextLevelCountdown = 5;
    streetCarX = 255;
    ::score += lives * 200;
    w.randomy->SetEnabled(false);
    w.baba2->SetEnabled(false);
    gameRunning = false;
    w.timercas->SetEnabled(false);
    w.scroll2->SetEnabled(false);
    GameOverActions(w);
}

void RunStreetLightsAndBombTests(GameControls& w) {
    if (lightsOn && level > 3) {
        w.DXImageList1->Items.ItemByName("svetlo").DrawRotatedAdditive(
            w.DXDraw1->Surface(), static_cast<int>(streetCarX) + 37,
            static_cast<int>(streetCarY) + 20, 237, 49, 0, 0.5, 0.5, 0, 255);
    }
    if (!StreetLevel()) return;
    for (int i = 0; i < bombCount; ++i) {
        if (!StreetCarTouchesBomb(BombX(i), BombY(i))) continue;
        DrawExplosionAt(w, BombX(i), BombY(i));
        w.scroll2->SetEnabled(false);
        explosionPending = true;
        PlayEffect(w.explo);
        streetControlEnabled = false;
    }
}
