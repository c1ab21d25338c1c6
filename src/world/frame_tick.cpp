// The frame tick: one step of the street world per frame, and the pieces both kinds of level
// share (drawing by name, bombs, splats, hits, the explosion picture, the heads-up labels).
#include "world/frame_tick.h"

#include <string>

#include "gfx/draw_surface.h"
#include "gfx/frame_clip.h"
#include "gfx/image_list.h"
#include "gfx/input_states.h"
#include "world/effects.h"
#include "world/frame_parts.h"
#include "world/game_controls.h"
#include "world/game_state.h"
#include "world/shared_rules.h"

namespace {

// The arena step moves the view by at most this many pixels after it has drawn.
constexpr int kViewStepPerFrame = 5;

// Where this frame must be drawn for every pixel that can be shown to be exact: the part of the
// surface the player sees, widened by the arena's step of the view, and whatever the background
// leaves uncovered. Each frame starts with its background, which has no key pixels, so the rest
// of the surface is fully determined by the frame's own draws and is drawn from their record if
// it is ever shown.
gfx::Rect FrameClip(GameControls& w) {
    const gfx::DrawSurface& d = *w.DXDraw1;
    const int sw = d.SurfaceWidth(), sh = d.SurfaceHeight();
    const gfx::PictureItem* bg = w.DXImageList1->Items.Find(level <= 3 ? "pozadi" : "ulice");
    if (bg == nullptr || !bg->CoversWhole()) return {0, 0, sw, sh};
    const gfx::Surface& picture = bg->ItemSurface();
    return gfx::FrameClip(d.ShownPart(), 0, kViewStepPerFrame,
                          {0, 0, picture.Width(), picture.Height()}, sw, sh);
}

// Draws of one frame go inside its clip, also when a missing picture ends the frame early.
class FrameDrawing {
  public:
    explicit FrameDrawing(GameControls& w) : draw_(*w.DXDraw1) { draw_.BeginFrame(FrameClip(w)); }
    ~FrameDrawing() { draw_.EndFrame(); }
    FrameDrawing(const FrameDrawing&) = delete;
    FrameDrawing& operator=(const FrameDrawing&) = delete;

  private:
    gfx::DrawSurface& draw_;
};

}  // namespace

// Motion is counted per frame, so the lag count is not used.
void DXTimer1Timer(GameControls& w, int /*lagCount*/) {
    if (timeLeft < 1) gameRunning = false;
    if (!gameRunning) return;
    const FrameDrawing drawing(w);
    if (level <= 3) RunArenaStep(w);
    if (level > 3) RunStreetStep(w);
    RunStreetLightsAndBombTests(w);
    if (lives < 1 && level < 6) GameOverActions(w);
    if (explosionPending) w.explosion->SetEnabled(true);
    // The window shows DXDraw1's surface as this frame left it; nothing more to present.
    RefreshHud(w);
}

DriveKeys PollDriveKeys(GameControls& w) {
    gfx::Keyboard& kb = w.DXInput1->Keyboard;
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
    for (int i = 0; i < bombCount && i < 5; ++i) {
        const char* picture = BombPicture(i, bombBlinkPhase);
        if (!picture) return;
        DrawPicture(w, picture, BombX(i), BombY(i));
    }
}

void DrawSplats(GameControls& w) {
    SplatDraw splats[2];
    const int n = PlanSplats(splats);
    for (int i = 0; i < n; ++i) {
        const SplatDraw& s = splats[i];
        const gfx::Rect rect{s.x, s.y, s.x + 60, s.y + 60};
        w.DXImageList1->Items.ItemByName(s.picture).DrawBlended(w.DXDraw1->Surface(), rect, 0,
                                                                s.alpha);
    }
}

void DrawExplosionAt(GameControls& w, int bombX, int bombY) {
    DrawPicture(w, ExplosionPicture(explosionFrame), bombX + kExplosionOffsetX,
                bombY + kExplosionOffsetY);
}

void HandlePedestrianHit(GameControls& w, bool street) {
    PlayEffect(w.au);
    RecordPedestrianHit(street);
    if (street) w.baba2->SetEnabled(true);
    w.randomy->SetEnabled(true);
}

void RefreshHud(GameControls& w) {
    w.score->caption = std::to_string(::score);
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
