// The shared scene of the drawing benchmarks.
#include "gfx_scene.h"

#include <cstring>
#include <stdexcept>

namespace bench {

SdlSprite::~SdlSprite() {
    // Each member is released only if it was created; the texture is destroyed before the
    // surfaces.
    if (texture) SDL_DestroyTexture(texture);
    if (keyed) SDL_FreeSurface(keyed);
    if (keyed_rle) SDL_FreeSurface(keyed_rle);
}

SdlTarget::SdlTarget(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    // No renderer is attempted when the surface could not be made; either failure throws with
    // SDL's message.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

SdlTarget::~SdlTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

Scene& Scene::Get() {
    // A function-local static, built on the first call and shared by every benchmark afterwards.
    static Scene scene;
    return scene;
}

Scene::Scene() {
    gfx::BuildImageList(images);
}

namespace {

SDL_Surface* CopyToSdl(const gfx::Surface& s, gfx::Pixel key, bool rle) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 32, SDL_PIXELFORMAT_RGB888);
    // Copied row by row because SDL's pitch may differ from the picture's row length.
    for (int y = 0; y < s.Height(); ++y)
        std::memcpy(static_cast<char*>(out->pixels) + y * out->pitch, s.Row(y),
                    s.Width() * sizeof(gfx::Pixel));
    // The item's key is used as the SDL colour key, both in the same 32-bit pixel layout.
    SDL_SetColorKey(out, SDL_TRUE, key);
    if (rle) SDL_SetSurfaceRLE(out, 1);
    return out;
}

}  // namespace

SdlSprite& Scene::Sdl(const char* name, SdlTarget& target) {
    // Textures belong to one renderer, so a sprite is found only by both its name and its target's
    // renderer.
    for (auto& [k, v] : sdl_)
        if (k.first == name && k.second == target.renderer) return *v;
    const gfx::PictureItem& item = Item(name);
    const gfx::Pixel key = gfx::ColorToPixel(item.TransparentColor);
    auto sprite = std::make_unique<SdlSprite>();
    sprite->keyed = CopyToSdl(item.Picture(), key, false);
    sprite->keyed_rle = CopyToSdl(item.Picture(), key, true);
    sprite->texture = SDL_CreateTextureFromSurface(target.renderer, sprite->keyed);
    if (!sprite->texture) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    // Each sprite lives on the heap, so the returned reference stays valid as the vector grows.
    sdl_.emplace_back(std::make_pair(std::string(name), target.renderer), std::move(sprite));
    return *sdl_.back().second;
}

}  // namespace bench
