// The real window through SDL: window, renderer and texture, events, cursors, icon, boxes.
#include "ui/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/start_up_timeline.h"
#include "ui/picture_fit.h"
#include "ui/sdl_event_wait.h"
#include "ui/sdl_pads.h"
#include "ui/surface_present.h"
#include "ui/window_scale.h"
#include "ui/x_resources.h"

namespace ui {
namespace {

// The display the environment names, for the message when it cannot be opened.
std::string DisplayName() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "(none named)";
}

// Unless the player chose a driver, only those that show a window are tried: SDL would otherwise
// fall back to one that draws off screen, and the game would run on unseen.
void AskForVisibleDrivers() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
}

// Whether the renderer draws through an OpenGL that the processor emulates (Mesa's llvmpipe,
// softpipe or swrast, as on a machine without a graphics card, or Xvfb): SDL's own software
// renderer then costs a fraction of it.
bool EmulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text = reinterpret_cast<const char*>(name);
    for (const char* emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (text.find(emulated) != std::string::npos) return true;
    return false;
}

// Whether the machine has a graphics device that an OpenGL driver could use: a DRM node (Mesa's
// drivers, NVIDIA's with its DRM module) or NVIDIA's own device. Without one every OpenGL is
// emulated by the processor, and trying one first would only load it (tens of megabytes of
// compiler, tens of milliseconds) to be thrown away.
bool GraphicsDevicePresent() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec) ||
           std::filesystem::exists("/dev/nvidiactl", ec);
}

// The accelerated renderer, unless the player chose one (SDL_RENDER_DRIVER), or the machine has
// no graphics device, or it is emulated: null then, and the picture goes to the window's own frame
// buffer, as SDL's software renderer would put it but sending on only what changed (that
// renderer sends the whole window each time).
SDL_Renderer* MakeRenderer(SDL_Window* window) {
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    if (chosen && std::strcmp(chosen, "software") == 0) return nullptr;
    const bool choice = chosen && *chosen;
    if (!choice && !GraphicsDevicePresent()) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer && choice) return renderer;
    if (renderer && !EmulatedOpenGl(renderer)) return renderer;
    if (renderer) SDL_DestroyRenderer(renderer);
    return nullptr;
}

// The window's frame buffer, when it holds pixels as the picture does (0x00RRGGBB); null when
// it does not, or there is none.
SDL_Surface* PictureLikeSurface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    return surface;
}

// Copies an area of the picture unscaled into the frame buffer, which holds pixels as the
// picture does: row by row, without SDL's general blitter and its per-blit checks.
void CopyRows(const Bitmap& picture, const Rect& from, const PixelView& to, int toX, int toY) {
    const std::size_t bytes = static_cast<std::size_t>(from.w) * sizeof(std::uint32_t);
    auto* base = reinterpret_cast<unsigned char*>(to.pixels);
    for (int y = 0; y < from.h; ++y)
        std::memcpy(base + static_cast<std::ptrdiff_t>(toY + y) * to.pitch +
                        static_cast<std::ptrdiff_t>(toX) * sizeof(std::uint32_t),
                    picture.Row(from.y + y) + from.x, bytes);
}

WindowSize OpeningSize(int width, int height, int scale) {
    if (scale >= 1) return {width * scale, height * scale};
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {width, height};
    const double desktop = DesktopScale(std::getenv("GDK_SCALE"), XResourceText());
    return DefaultWindowSize(usable.w, usable.h, desktop, width, height);
}

}  // namespace

DisplayEvent SdlDisplay::Translate(const SDL_Event& e) {
    DisplayEvent out;
    using Kind = DisplayEvent::Kind;
    if (pads_->Translate(e, out)) return out;
    switch (e.type) {
        case SDL_QUIT:
            out.kind = Kind::kQuit;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = Kind::kFocusGained;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = Kind::kFocusLost;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                out.kind = Kind::kExposed;
                surfaceLost_ = true;  // what the frame buffer showed may be gone: all again
            }
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) out.kind = Kind::kPointerLeft;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                PlacePicture();
                surfaceLost_ = true;
                out.kind = Kind::kExposed;  // the picture must be shown at its new place
            }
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
        case SDL_MOUSEMOTION: {
            out.kind = Kind::kMouseMove;
            const PicturePoint p =
                WindowToPicture(pointerArea_, width_, height_, e.motion.x, e.motion.y);
            out.x = p.x, out.y = p.y;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.kind = Kind::kMouseButton;
            const PicturePoint p =
                WindowToPicture(pointerArea_, width_, height_, e.button.x, e.button.y);
            out.x = p.x, out.y = p.y;
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        }
        default:
            break;
    }
    return out;
}

SdlDisplay::SdlDisplay(int width, int height, int scale, bool fullscreen)
    : width_(width), height_(height), fullscreen_(fullscreen) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    AskForVisibleDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error("cannot open the display " + DisplayName() + ": " +
                                 SDL_GetError());
    platform::StartUpStep("video started");
    const WindowSize size = OpeningSize(width_, height_, scale);
    windowedW_ = size.width, windowedH_ = size.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the display " + DisplayName() + ": " + why);
    }
    SDL_SetWindowMinimumSize(window_, width_ / 4, height_ / 4);
    platform::StartUpStep("window made");
    renderer_ = MakeRenderer(window_);
    // Without an accelerated renderer: the window's frame buffer if it takes the picture's pixels
    // as they are, else SDL's software renderer after all.
    // The frame buffer is the window system's own, not one SDL emulates through a renderer.
    if (!renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer_ && !PictureLikeSurface(window_))
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    platform::StartUpStep("renderer made");
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width_, height_);
    if (renderer_ ? !texture_ : !PictureLikeSurface(window_)) {
        std::string why = SDL_GetError();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw into the window: " + why);
    }
    surfacePresent_ = std::make_unique<SurfacePresent>();
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (arrowCursor_) SDL_SetCursor(arrowCursor_);
    PlacePicture();
    pads_ = std::make_unique<SdlPads>();
    eventWait_ = std::make_unique<SdlEventWait>(window_);
}

SdlDisplay::~SdlDisplay() {
    pads_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (icon_) SDL_FreeSurface(icon_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also releases what its start-up took (the D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlDisplay::Present(const Bitmap& picture) {
    PresentAreas(picture, {Rect{0, 0, picture.width, picture.height}});
}

// Only the changed areas travel to the texture; the renderer then scales the whole of it, and
// paints the letterbox bars, not the window, black.
void SdlDisplay::PresentAreas(const Bitmap& picture, const std::vector<Rect>& changed) {
    if (!renderer_) return PresentToSurface(picture, changed);
    const int pitch = picture.width * static_cast<int>(sizeof(std::uint32_t));
    for (const Rect& area : changed) {
        const Rect r = Intersect(area, {0, 0, picture.width, picture.height});
        if (r.Empty()) continue;
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(texture_, &rect, picture.Row(r.y) + r.x, pitch);
        counts_.pixels += static_cast<std::uint64_t>(r.w) * r.h;
    }
    ++counts_.presents;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PictureFit fit = FitPicture(outW, outH, width_, height_);
    // Whole scales keep the pixels sharp; any other scale is smoothed.
    const int mode = fit.wholeScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != scaleMode_) {
        SDL_SetTextureScaleMode(texture_, static_cast<SDL_ScaleMode>(mode));
        scaleMode_ = mode;
    }
    const Rect& a = fit.area;
    const SDL_Rect bars[] = {{0, 0, outW, a.y},
                             {0, a.y + a.h, outW, outH - a.y - a.h},  // above, below
                             {0, a.y, a.x, a.h},
                             {a.x + a.w, a.y, outW - a.x - a.w, a.h}};  // left, right
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    const SDL_Rect dst{a.x, a.y, a.w, a.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    platform::StartUpFramePresented();
}

// At 1x the frame buffer, when it needs no locking, is the picture's own size and format: the
// window paints into it straight. Whatever it held before (a resize, an exposure, another
// surface, a picture copied in) makes it a new generation, to be painted whole.
std::optional<LentFrame> SdlDisplay::LendFrame() {
    if (renderer_) return std::nullopt;
    SDL_Surface* surface = PictureLikeSurface(window_);
    if (!surface || surface->w != width_ || surface->h != height_ || SDL_MUSTLOCK(surface))
        return std::nullopt;
    if (surfaceLost_ || surface != shownSurface_ || !lent_) {
        ++lentGeneration_;
        lentNew_ = true;
    }
    shownSurface_ = surface;
    surfaceLost_ = false;
    lent_ = true;
    return LentFrame{
        {static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h},
        lentGeneration_};
}

// The changed areas were painted into the frame buffer already: they are only sent on (all of
// the window after a new generation).
void SdlDisplay::PresentLent(const std::vector<Rect>& changed) {
    const Rect window{0, 0, width_, height_};
    std::vector<Rect> sent;
    for (const Rect& area : lentNew_ ? std::vector<Rect>{window} : changed) {
        const Rect r = Intersect(area, window);
        if (r.Empty()) continue;
        sent.push_back(r);
        counts_.pixels += static_cast<std::uint64_t>(r.w) * r.h;
    }
    lentNew_ = false;
    if (!sent.empty()) SendOn(sent);
}

// The frame buffer's areas go on to the screen.
void SdlDisplay::SendOn(const std::vector<Rect>& areas) {
    std::vector<SDL_Rect> updates;
    for (const Rect& a : areas) updates.push_back({a.x, a.y, a.w, a.h});
    SDL_UpdateWindowSurfaceRects(window_, updates.data(), static_cast<int>(updates.size()));
    ++counts_.presents;
    platform::StartUpFramePresented();
}

// The window's frame buffer keeps what it showed: only the changed areas are copied into it
// (scaled as the renderer would scale them) and sent on to the screen.
void SdlDisplay::PresentToSurface(const Bitmap& picture, const std::vector<Rect>& changed) {
    SDL_Surface* surface = PictureLikeSurface(window_);
    if (!surface) return;
    // A lent buffer holds what the window painted into it, perhaps not this picture.
    const bool fresh = surfaceLost_ || surface != shownSurface_ || lent_;
    shownSurface_ = surface;
    surfaceLost_ = false;
    lent_ = false;
    const SurfacePlan plan = surfacePresent_->Plan(surface->w, surface->h, picture.width,
                                                   picture.height, changed, fresh);
    if (plan.copies.empty()) return;
    for (const Rect& bar : plan.bars) {
        const SDL_Rect r{bar.x, bar.y, bar.w, bar.h};
        SDL_FillRect(surface, &r, 0);
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    if (SDL_MUSTLOCK(surface) && !locked) return;
    const PixelView target{static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w,
                           surface->h};
    SDL_Surface* from = nullptr;  // the picture as SDL's stretcher takes it, when it is needed
    for (const SurfacePlan::Copy& copy : plan.copies) {
        if (plan.linear) {
            surfacePresent_->Scaler().Scale(picture, copy.to, target);
        } else if (copy.from.w == copy.to.w && copy.from.h == copy.to.h) {
            CopyRows(picture, copy.from, target, copy.to.x, copy.to.y);
        } else {
            if (!from)
                from = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<std::uint32_t*>(picture.pixels.data()), picture.width,
                    picture.height, 32, picture.width * static_cast<int>(sizeof(std::uint32_t)),
                    SDL_PIXELFORMAT_RGB888);
            SDL_Rect src{copy.from.x, copy.from.y, copy.from.w, copy.from.h};
            SDL_Rect dst{copy.to.x, copy.to.y, copy.to.w, copy.to.h};
            if (from) SDL_SoftStretch(from, &src, surface, &dst);
        }
        counts_.pixels += static_cast<std::uint64_t>(copy.from.w) * copy.from.h;
    }
    if (locked) SDL_UnlockSurface(surface);
    SDL_FreeSurface(from);
    SendOn(plan.updates);
}

void SdlDisplay::PlacePicture() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointerArea_ = FitPicture(w, h, width_, height_).area;
    if (!fullscreen_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0)
        windowedW_ = w, windowedH_ = h;
}

void SdlDisplay::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return;
    fullscreen_ = fullscreen;
    if (!fullscreen_) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    PlacePicture();
}

int SdlDisplay::WindowScale() const {
    return std::max(1, std::min(windowedW_ / width_, windowedH_ / height_));
}

bool SdlDisplay::WaitEvent(DisplayEvent& event, int timeoutMs) {
    SDL_Event e;
    if (!eventWait_->Wait(e, timeoutMs, pads_->AnyOpen())) return false;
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
