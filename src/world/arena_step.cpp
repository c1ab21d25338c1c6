// One frame of an arena level: the field, bombs, splats, the old lady walking down, the car
// driving under the player's keys, the view following it, headlights, blocking and bombs.
#include "gfx/draw_surface.h"
#include "gfx/image_list.h"
#include "ui/application.h"
#include "world/arena_rules.h"
#include "world/effects.h"
#include "world/frame_parts.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/transition_captions.h"

namespace {

bool ArenaLevel() {
    return level >= 1 && level <= 3;
}

// An escaped old lady costs a life; the transition countdown restarts the level.
void PedestrianEscapes(GameControls& w) {
    w.timercas->SetEnabled(false);
    w.lightson->SetVisible(false);
    ResetAfterEscape();
    w.nextlevel->SetVisible(true);
    ShowLostLifeCaptions(w);
    w.timercas->SetEnabled(true);  // the pause starts on a fresh second
}

}  // namespace

void RunArenaStep(GameControls& w) {
    gfx::DrawSurface& draw = *w.DXDraw1;
    DrawPicture(w, "pozadi", 0, 0);
    if (ArenaLevel()) {
        ApplyLevelTable(level, ViewX(w));
        DrawBombs(w);
    }
    DrawSplats(w);
    if (!pedestrianWaiting) w.Timer1->SetEnabled(true);

    // The cone follows the heading, also in a paused frame that does not steer.
    int angle = PictureAngle(carAngle);
    if (!lifeLostPause) {
        if (!pedestrianWaiting) pedestrianY += 1;
        DrawPicture(w, walkFrame ? "babka" : "babka2", pedestrianX, pedestrianY);
        if (PedestrianEscaped(draw.Height)) PedestrianEscapes(w);
        // The hit test uses the car position of the previous frame.
        if (ArenaCarHitsPedestrian()) HandlePedestrianHit(w, false);
        const DriveKeys keys = PollDriveKeys(w);
        angle = DriveArenaCar(keys, draw.SurfaceWidth(), draw.SurfaceHeight());
        if (!carExploding) {
            w.DXImageList1->Items.ItemByName(ArenaCarPicture(keys))
                .DrawRotated(draw.Surface(), static_cast<int>(carX), static_cast<int>(carY), 82, 47,
                             0, 0.5, 0.5, angle);
        }
        const int viewY = ViewY(w);
        const int topInBox = w.DXDraw1Control->Top() - viewY;
        w.ScrollBox1->SetVertPosition(
            FollowCarVertically(carY, viewY, topInBox, w.app->Root().Height()));
        KeepCarOnField(draw.SurfaceWidth(), draw.SurfaceHeight());
    }

    if (lightsOn) {
        w.DXImageList1->Items.ItemByName("svetlo").DrawRotatedAdditive(
            draw.Surface(), static_cast<int>(carX), static_cast<int>(carY), 237, 49, 0, 0.5, 0.5,
            angle, 255);
    }
    if (CarBlocksPedestrian()) {
        pedestrianWaiting = true;
        w.Timer1->SetEnabled(false);
    }
    if (ArenaLevel()) {
        for (int i = 0; i < bombCount; ++i) {
            if (!ArenaCarTouchesBomb(BombX(i), BombY(i))) continue;
            DrawExplosionAt(w, BombX(i), BombY(i));
            carMoving = false;
            pedestrianWaiting = true;
            PlayEffect(w.explo);
            explosionPending = true;
        }
    }
}
