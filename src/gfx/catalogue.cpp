// The picture catalogue: the image list's items and the screens' pictures, and their loading.
#include "gfx/catalogue.h"

#include <array>
#include <string>

#include "gfx/embedded_assets.h"

namespace gfx {
namespace {

using F = PictureFormat;
constexpr F k8 = F::kBmp8, k16 = F::kBmp16, k24 = F::kBmp24, k32 = F::kBmp32, kJpg = F::kJpeg;

// Items in collection order: explosion frames, the car, splats, the old lady, the headlight
// cone, the two backgrounds and the bombs.
constexpr ImageListEntry kItems[] = {
    {"expl0", "expl0.bmp", 71, 100, k8, clLime},
    {"expl1", "expl1.bmp", 71, 100, k8, clLime},
    {"expl2", "expl2.bmp", 71, 100, k8, clLime},
    {"expl3", "expl3.bmp", 71, 100, k8, clLime},
    {"expl4", "expl4.bmp", 71, 100, k8, clLime},
    {"expl5", "expl5.bmp", 71, 100, k8, clLime},
    {"expl6", "expl6.bmp", 71, 100, k8, clLime},
    {"expl7", "expl7.bmp", 71, 100, k8, clLime},
    {"expl8", "expl8.bmp", 71, 100, k8, clLime},
    {"expl9", "expl9.bmp", 71, 100, k8, clLime},
    {"expl10", "expl10.bmp", 71, 100, k8, clLime},
    {"expl11", "expl11.bmp", 71, 100, k8, clLime},
    {"expl12", "expl12.bmp", 71, 100, k8, clLime},
    {"expl13", "expl13.bmp", 71, 100, k8, clLime},
    {"expl14", "expl14.bmp", 71, 100, k8, clLime},
    {"expl15", "expl15.bmp", 71, 100, k8, clLime},
    {"ship", "ship.bmp", 82, 47, k24, clLime},
    {"autop", "autop.bmp", 82, 47, k24, clLime},
    {"autol", "autol.bmp", 82, 47, k24, clLime},
    {"autocouva", "autocouva.bmp", 82, 47, k24, clLime},
    {"autolc", "autolc.bmp", 82, 47, k24, clLime},
    {"autorc", "autorc.bmp", 82, 47, k24, clLime},
    {"flek0", "flek0.bmp", 60, 60, k24, clLime},
    {"flek1", "flek1.bmp", 60, 60, k24, clLime},
    {"flek2", "flek2.bmp", 60, 60, k24, clLime},
    {"flek3", "flek3.bmp", 60, 60, k24, clLime},
    {"flek5", "flek5.bmp", 60, 60, k24, clLime},
    {"flek6", "flek6.bmp", 60, 60, k24, clLime},
    {"flek4", "flek4.bmp", 60, 60, k24, clLime},
    {"babka", "babka.bmp", 60, 60, k24, clLime},
    {"babkab", "babkab.bmp", 60, 60, k24, clLime},
    {"babka2", "babka2.bmp", 60, 60, k24, clLime},
    {"babka2b", "babka2b.bmp", 60, 60, k24, clLime},
    {"svetlo", "svetlo.bmp", 237, 49, k24, clBlack},
    {"pozadi", "pozadi.bmp", 700, 894, k16, clBlack},
    {"ulice", "ulice.bmp", 3100, 700, k16, clBlack},
    {"bomba0", "bomba0.bmp", 22, 22, k24, clLime},
    {"bomba1", "bomba1.bmp", 22, 22, k24, clLime},
    {"bomba20", "bomba20.bmp", 22, 22, k24, clLime},
    {"bomba21", "bomba21.bmp", 22, 22, k24, clLime},
    {"bomba30", "bomba30.bmp", 22, 22, k24, clLime},
    {"bomba31", "bomba31.bmp", 22, 22, k24, clLime},
    {"bomba41", "bomba41.bmp", 22, 22, k24, clLime},
    {"bomba50", "bomba50.bmp", 22, 22, k24, clLime},
    {"bomba51", "bomba51.bmp", 22, 22, k24, clLime},
    {"bomba40", "bomba40.bmp", 22, 22, k24, clLime},
};
static_assert(std::size(kItems) == 46);

constexpr bool T = true, _ = false;
constexpr ScreenPictureEntry kScreens[] = {
    {"Image9", "Panel2", 2, 1, 105, 600, "Image9.jpg", 105, 600, kJpg, _, _},
    {"Image10", "Panel2", 11, 136, 35, 33, "Image10.bmp", 35, 33, k24, T, _},
    {"Image11", "Panel2", 18, 104, 20, 27, "Image11.bmp", 20, 27, k24, T, _},
    {"Image6", "Panel2", 18, 64, 23, 32, "Image6.bmp", 23, 32, k24, T, _},
    {"quitsmall", "Panel2", 12, 448, 80, 30, "quitsmall.bmp", 80, 30, k32, T, _},
    {"Image12", "Panel2", 11, 176, 35, 35, "Image12.bmp", 35, 35, k24, T, _},
    {"Image13", "Panel2", 6, 217, 44, 39, "Image13.bmp", 44, 39, k24, T, _},
    {"Image14", "Panel2", 10, 265, 36, 36, "Image14.bmp", 36, 36, k24, T, _},
    {"lightsoff", "Panel2", 10, 321, 52, 49, "lightsoff.bmp", 52, 49, k24, T, _},
    {"Image16", "Panel2", 11, 304, 48, 17, "Image16.jpg", 48, 17, kJpg, _, _},
    {"lightson", "Panel2", 10, 321, 52, 49, "lightson.bmp", 52, 49, k24, T, T},
    {"soundoff", "Panel2", 16, 376, 43, 34, "soundoff.bmp", 43, 34, k8, T, _},
    {"soundon", "Panel2", 16, 377, 33, 32, "soundon.bmp", 33, 32, k8, T, T},
    {"Image8", "Panel8", 8, -3, 78, 21, "Image8.jpg", 78, 21, kJpg, _, _},
    // Aligned to the top of its panel, picture centred in the control.
    {"Image7", "Panel1", 1, 1, 798, 539, "Image7.jpg", 696, 539, kJpg, _, _},
    {"Image1", "Panel3", 19, 13, 102, 26, "Image1.jpg", 102, 26, kJpg, T, _},
    {"startsb", "Panel3", 19, 13, 102, 26, "startsb.jpg", 102, 26, kJpg, T, T},
    {"Image2", "Panel4", 19, 14, 150, 25, "Image2.jpg", 150, 25, kJpg, T, _},
    {"scoresb", "Panel4", 19, 14, 150, 25, "scoresb.jpg", 150, 25, kJpg, T, T},
    {"Image3", "Panel5", 18, 14, 87, 27, "Image3.jpg", 87, 27, kJpg, T, _},
    {"helpb", "Panel5", 18, 14, 85, 26, "helpb.jpg", 85, 26, kJpg, T, T},
    {"Image4", "Panel6", 24, 14, 137, 26, "Image4.jpg", 137, 26, kJpg, T, _},
    {"creditsb", "Panel6", 25, 14, 135, 27, "creditsb.jpg", 135, 27, kJpg, T, T},
    {"Image5", "Panel7", 32, 15, 81, 28, "Image5.jpg", 81, 28, kJpg, T, _},
    {"quitb", "Panel7", 31, 14, 81, 29, "quitb.jpg", 81, 29, kJpg, T, T},
    {"Image20", "hiscore", 50, 26, 696, 539, "Image20.jpg", 696, 539, kJpg, _, _},
    {"Image21", "hiscore", 768, 8, 21, 21, "Image21.bmp", 21, 21, k8, T, _},
    {"Image18", "Panel11", 2, 2, 400, 265, "Image18.jpg", 400, 265, kJpg, _, _},
    {"Image19", "Panel11", 320, 168, 57, 33, "Image19.bmp", 57, 30, k8, T, _},
    {"Image15", "nextlevel", 274, 193, 266, 197, "Image15.jpg", 270, 200, kJpg, _, _},
    {"Image24", "Panel16", 15, 12, 266, 197, "Image24.jpg", 270, 200, kJpg, _, _},
    {"Image25", "Panel16", 268, 184, 21, 21, "Image25.bmp", 21, 21, k8, T, _},
    {"Image22", "credity", 768, 8, 21, 21, "Image22.bmp", 21, 21, k8, T, _},
    {"Image17", "creditssb", 8, 10, 44, 39, "Image17.bmp", 44, 39, k24, _, _},
    {"Image23", "creditssb", 56, 8, 260, 47, "Image23.jpg", 260, 47, kJpg, _, _},
    {"Image26", "help", 768, 8, 21, 21, "Image26.bmp", 21, 21, k8, T, _},
    {"Image27", "Panel18", 16, 8, 46, 29, "Image27.bmp", 46, 29, k8, T, _},
    {"Image28", "Panel18", 72, 8, 46, 29, "Image28.bmp", 46, 29, k8, T, _},
    {"czech", "Panel17", 0, 0, 527, 400, "czech.bmp", 527, 400, k24, _, _},
    {"english", "Panel17", 0, 0, 527, 400, "english.jpg", 527, 400, kJpg, T, T},
};

DecodedPicture LoadFile(const AssetLookup& lookup, const char* file, std::string_view what) {
    const auto bytes = lookup(file);
    if (!bytes)
        throw PictureError(std::string("Picture file 'assets/") + file + "' of " +
                           std::string(what) + " is missing");
    try {
        return DecodePicture(*bytes);
    } catch (const PictureError& e) {
        throw PictureError(std::string("Picture file 'assets/") + file + "' of " +
                           std::string(what) + " cannot be read: " + e.what());
    }
}

}  // namespace

std::span<const ImageListEntry> ImageListCatalogue() {
    return kItems;
}
std::span<const ScreenPictureEntry> ScreenPictureCatalogue() {
    return kScreens;
}

const ScreenPictureEntry* FindScreenPicture(std::string_view control) {
    for (const auto& e : kScreens)
        if (control == e.control) return &e;
    return nullptr;
}

AssetLookup EmbeddedAssets() {
    return [](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
        if (const EmbeddedFile* f = FindEmbeddedFile(name)) return f->bytes();
        return std::nullopt;
    };
}

void BuildImageList(ImageList& list, const AssetLookup& lookup) {
    for (const ImageListEntry& e : kItems) {
        DecodedPicture picture = LoadFile(lookup, e.file, std::string("image '") + e.name + "'");
        PictureItem& item =
            list.Items.Add(std::string(e.name), std::move(picture.pixels), e.transparent_color);
        item.Restore();
    }
}

DecodedPicture LoadScreenPicture(std::string_view control, const AssetLookup& lookup) {
    const ScreenPictureEntry* e = FindScreenPicture(control);
    if (e == nullptr)
        throw PictureError("No screen picture for the control '" + std::string(control) + "'");
    return LoadFile(lookup, e->file, "the control '" + std::string(control) + "'");
}

}  // namespace gfx
