// The catalogue of the game's pictures: the items of the image list DXImageList1 and the
// pictures of the screens' image controls, with their files under assets/, sizes, stored
// formats and transparent colours; and the loading of both from the embedded files.
#pragma once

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

struct ScreenPictureEntry {
    const char* control;
    const char* parent;
    int left, top, width, height;  // the control's box inside its parent
    const char* file;              // under assets/
    int picture_width;
    int picture_height;
    PictureFormat format;
    bool transparent;  // drawn with the picture's transparent colour
    bool hidden;       // starts invisible
};

// The 46 items in the order the collection holds them.
std::span<const ImageListEntry> ImageListCatalogue();
// Every image control of the screens.
std::span<const ScreenPictureEntry> ScreenPictureCatalogue();
const ScreenPictureEntry* FindScreenPicture(std::string_view control);

// Finds the bytes of a file under assets/ by name; std::nullopt when it is not there.
using AssetLookup = std::function<std::optional<std::span<const std::uint8_t>>(std::string_view)>;
// The files built into the program.
AssetLookup EmbeddedAssets();

// Fills the image list with every catalogue item, pictures decoded from their files, surfaces
// made. A missing or unreadable file raises PictureError naming the file and the item.
void BuildImageList(ImageList& list, const AssetLookup& lookup = EmbeddedAssets());

// The picture of a screen's image control, decoded; PictureError naming the file and control
// when it is missing or unreadable, or when the control is not in the catalogue.
DecodedPicture LoadScreenPicture(std::string_view control,
                                 const AssetLookup& lookup = EmbeddedAssets());

}  // namespace gfx
