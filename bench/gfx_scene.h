// The pictures and surfaces the drawing benchmarks share: the game's own art (built into the
// program) as image-list items, the same pixels as SDL surfaces and textures for SDL's own
// blitters and software renderer, and the arena and street destination surfaces.
#pragma once

#include <SDL.h>

#include <memory>

#include "gfx/catalogue.h"
#include "gfx/image_list.h"

namespace bench {

struct SdlSprite {
    SDL_Surface* keyed = nullptr;      // colour key, no RLE
    SDL_Surface* keyed_rle = nullptr;  // colour key with RLE acceleration
    SDL_Texture* texture = nullptr;    // for the software renderer
    ~SdlSprite();
};

// A destination of SDL's work: an XRGB8888 surface and a software renderer drawing on it.
struct SdlTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlTarget(int w, int h);
    ~SdlTarget();
};

class Scene {
  public:
    static Scene& Get();

    gfx::ImageList images;
    gfx::Surface arena{700, 900};
    gfx::Surface street{3080, 602};
    SdlTarget sdl_arena{700, 900};
    SdlTarget sdl_street{3080, 602};

    const gfx::PictureItem& Item(const char* name) const { return images.Items.ItemByName(name); }
    // The item's pixels as SDL surfaces keyed like the item, textures made for `target`.
    SdlSprite& Sdl(const char* name, SdlTarget& target);

  private:
    Scene();
    std::vector<std::pair<std::pair<std::string, SDL_Renderer*>, std::unique_ptr<SdlSprite>>> sdl_;
};

}  // namespace bench
