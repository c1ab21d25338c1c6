// The real window: an SDL window whose picture reaches the screen through one streaming texture.
#pragma once

#include "ui/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Surface;

namespace ui {

class SdlDisplay final : public Display {
  public:
    // Opens the window at once, hidden until Show; throws std::runtime_error when there is no
    // display. The picture is width x height.
    SdlDisplay(int width, int height);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void Present(const Bitmap& picture) override;
    bool WaitEvent(DisplayEvent& event, int timeoutMs) override;
    bool PollEvent(DisplayEvent& event) override;
    void SetCursor(Cursor cursor) override;
    void SetCaption(const std::string& caption) override;
    void SetIcons(const std::vector<std::shared_ptr<const Bitmap>>& icons) override;
    void Show(bool shown) override;
    bool ShowMessageBox(const std::string& text, bool error) override;

  private:
    std::string caption_;
    int width_ = 0;
    int height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Surface* icon_ = nullptr;
};

}  // namespace ui
