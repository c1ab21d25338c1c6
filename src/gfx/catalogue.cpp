// The picture catalogue: the image list's items and the screens' pictures, and their loading.
#include "gfx/catalogue.h"

#include <array>
#include <string>

#include "gfx/embedded_assets.h"

namespace gfx {
namespace {

using F = PictureFormat;
// Short aliases that keep each catalogue row on one line; the format records how an item's file
// stores its pixels.
constexpr F k8 = F::kBmp8, k16 = F::kBmp16, k24 = F::kBmp24;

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
// Checked when compiling, so a row added or dropped without updating the header's count of 46
// breaks the build instead of shifting item numbers at run time.
static_assert(std::size(kItems) == 46);

// Reports both ways a file can fail as a PictureError naming the file and the item. A lookup with
// no bytes gives, for example, "Picture file 'assets/ship.bmp' of image 'ship' is missing". A
// PictureError from the decoder is rethrown with its own message after "cannot be read: ". Other
// exception types pass through unchanged.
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

AssetLookup EmbeddedAssets() {
    // The lambda captures nothing, so copies of the returned lookup are independent. A name that
    // FindEmbeddedFile does not know yields std::nullopt, which LoadFile turns into the "is
    // missing" error.
    return [](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
        if (const EmbeddedFile* f = FindEmbeddedFile(name)) return f->bytes();
        return std::nullopt;
    };
}

void AddImageListItem(ImageList& list, std::size_t index, const AssetLookup& lookup) {
    // index must be below std::size(kItems); it is not checked here.
    const ImageListEntry& e = kItems[index];
    // The file is decoded before the list is touched, so a failing file throws and leaves the list
    // as it was before this call.
    DecodedPicture picture = LoadFile(lookup, e.file, std::string("image '") + e.name + "'");
    PictureItem& item =
        list.Items.Add(std::string(e.name), std::move(picture.pixels), e.transparent_color);
    // Restore is called on the new item before returning, so each call finishes its own item and
    // leaves nothing for a later step.
    item.Restore();
}

void BuildImageList(ImageList& list, const AssetLookup& lookup) {
    // Stops at the first failing file; the items already added stay in the list.
    for (std::size_t i = 0; i < std::size(kItems); ++i) AddImageListItem(list, i, lookup);
}

}  // namespace gfx
