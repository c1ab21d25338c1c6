// The real window through SDL: window, renderer and texture, events, cursors, icon, boxes.
#include "ui/sdl_display.h"

#include <SDL.h>

#include <cstdint>
#include <stdexcept>

namespace ui {
namespace {

// The window's events as the toolkit knows them; anything else is kNone.
DisplayEvent Translate(const SDL_Event& e) {
    DisplayEvent out;
    using Kind = DisplayEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            out.kind = Kind::kQuit;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = Kind::kFocusGained;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = Kind::kFocusLost;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) out.kind = Kind::kExposed;
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) out.kind = Kind::kPointerLeft;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = Kind::kKey;
            out.scancode = e.key.keysym.scancode;
            out.down = e.type == SDL_KEYDOWN;
            break;
        case SDL_TEXTINPUT:
            out.kind = Kind::kText;
            out.text = e.text.text;
            break;
        case SDL_MOUSEMOTION:
            out.kind = Kind::kMouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.kind = Kind::kMouseButton;
            out.x = e.button.x;
            out.y = e.button.y;
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        default:
            break;
    }
    return out;
}

}  // namespace

SdlDisplay::SdlDisplay(int width, int height) : width_(width), height_(height) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width_, height_, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open the window: " + why);
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width_, height_);
    if (!renderer_ || !texture_) {
        std::string why = SDL_GetError();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot draw into the window: " + why);
    }
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (arrowCursor_) SDL_SetCursor(arrowCursor_);
}

SdlDisplay::~SdlDisplay() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (icon_) SDL_FreeSurface(icon_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also releases what its start-up took (the D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlDisplay::Present(const Bitmap& picture) {
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(),
                      picture.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlDisplay::WaitEvent(DisplayEvent& event, int timeoutMs) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
    event = Translate(e);
    return true;
}

bool SdlDisplay::PollEvent(DisplayEvent& event) {
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    event = Translate(e);
    return true;
}

void SdlDisplay::SetCursor(Cursor cursor) {
    SDL_Cursor* c = cursor == Cursor::Hand ? handCursor_ : arrowCursor_;
    if (c && SDL_GetCursor() != c) SDL_SetCursor(c);
}

void SdlDisplay::SetCaption(const std::string& caption) {
    caption_ = caption;
    SDL_SetWindowTitle(window_, caption_.c_str());
}

void SdlDisplay::SetIcons(const std::vector<std::shared_ptr<const Bitmap>>& icons) {
    // SDL takes one picture: the largest of the sizes given.
    const Bitmap* best = nullptr;
    for (const auto& b : icons)
        if (b && !b->Empty() && (!best || b->width > best->width)) best = b.get();
    if (!best) return;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, best->width, best->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    for (int y = 0; y < best->height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                     y * icon->pitch);
        for (int x = 0; x < best->width; ++x) row[x] = best->Row(y)[x] | 0xFF000000u;
    }
    SDL_SetWindowIcon(window_, icon);
    if (icon_) SDL_FreeSurface(icon_);
    icon_ = icon;
}

void SdlDisplay::Show(bool shown) {
    if (shown)
        SDL_ShowWindow(window_);
    else
        SDL_HideWindow(window_);
}

// The desktop's message boxes are not used: where it has no message system (Xvfb, a bare X
// server) they fail unseen, so the window draws its box itself (ui/message_box).
bool SdlDisplay::ShowMessageBox(const std::string& /*text*/, bool /*error*/) {
    return true;
}

}  // namespace ui
