// The real window: an SDL window whose picture reaches the screen through one streaming texture
// that the accelerated renderer scales, or, where the renderer would only draw in software,
// straight through the window's own frame buffer, changed areas only; at 1x that buffer is lent
// for the picture to be painted into, with no copy.
#pragma once

#include <memory>

#include "ui/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace ui {

class SdlEventWait;
class SdlPads;
class SurfacePresent;

class SdlDisplay final : public Display {
  public:
    // Opens the window at once, hidden until Show; throws std::runtime_error ("cannot open the
    // display NAME: why") when there is no display that shows anything. The picture is
    // width x height; the window opens at `scale` times that (0: the desktop's default), or
    // fullscreen.
    SdlDisplay(int width, int height, int scale, bool fullscreen);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void Present(const Bitmap& picture) override;
    void PresentAreas(const Bitmap& picture, const std::vector<Rect>& changed) override;
    std::optional<LentFrame> LendFrame() override;
    void PresentLent(const std::vector<Rect>& changed) override;
    bool WaitEvent(DisplayEvent& event, int timeoutMs) override;
    bool PollEvent(DisplayEvent& event) override;
    void SetCursor(Cursor cursor) override;
    void SetCaption(const std::string& caption) override;
    void SetIcons(const std::vector<std::shared_ptr<const Bitmap>>& icons) override;
    void Show(bool shown) override;
    bool ShowMessageBox(const std::string& text, bool error) override;
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    int WindowScale() const override;
    PresentCounts Counts() const override { return counts_; }

  private:
    DisplayEvent Translate(const SDL_Event& e);
    void PresentToSurface(const Bitmap& picture, const std::vector<Rect>& changed);
    void SendOn(const std::vector<Rect>& areas);
    // The picture's place in the window, for the pointer (window units).
    void PlacePicture();

    std::string caption_;
    int width_ = 0;
    int height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // null: the picture goes to the window's frame buffer
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SurfacePresent> surfacePresent_;
    SDL_Surface* shownSurface_ = nullptr;  // the frame buffer last shown in
    bool surfaceLost_ = true;              // resized or exposed since: to be drawn whole
    bool lent_ = false;                    // the frame buffer was last lent, not copied into
    bool lentNew_ = false;                 // lent as a new generation, not yet shown
    std::uint64_t lentGeneration_ = 0;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Surface* icon_ = nullptr;
    bool fullscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;  // the size last had as a window
    Rect pointerArea_;                   // the picture in window units
    int scaleMode_ = -1;                 // the texture's filter now
    PresentCounts counts_;
    std::unique_ptr<SdlPads> pads_;  // after the video part: its events come with the window's
    std::unique_ptr<SdlEventWait> eventWait_;
};

}  // namespace ui
