// The frame tick: one step of the running level per frame, drawn inside the frame's clip.
#include "world/frame_tick.h"

#include "gfx/draw_surface.h"
#include "gfx/frame_clip.h"
#include "gfx/image_list.h"
#include "world/frame_parts.h"
#include "world/game_controls.h"
#include "world/game_state.h"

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
