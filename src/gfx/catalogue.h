// The catalogue of the image list DXImageList1: its items with their files under assets/,
// sizes, stored formats and transparent colours, and the loading of the list from the embedded
// files. (The screens' pictures are named by the window's layer table.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "gfx/color.h"
#include "gfx/image_list.h"
#include "gfx/picture_decoder.h"

namespace gfx {

struct ImageListEntry {
    const char* name;
    const char* file;  // under assets/
    int width;
    int height;
    PictureFormat format;
    Color transparent_color;
};

// The 46 items in the order the collection holds them.
std::span<const ImageListEntry> ImageListCatalogue();

// Finds the bytes of a file under assets/ by name; std::nullopt when it is not there.
using AssetLookup = std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)>;
// The files built into the program.
AssetLookup EmbeddedAssets();

// Fills the image list with every catalogue item, pictures decoded from their files, surfaces
// made. A missing or unreadable file raises PictureError naming the file and the item.
void BuildImageList(ImageList& list, const AssetLookup& lookup = EmbeddedAssets());
// The same one item at a time: adds the catalogue's item number `index` (items must be added in
// catalogue order, 0 first), so the work can be spread over idle moments.
void AddImageListItem(ImageList& list, std::size_t index,
                      const AssetLookup& lookup = EmbeddedAssets());

}  // namespace gfx
