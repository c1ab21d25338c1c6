// The pictures of the screens' image controls as they are stored under assets/: size, stored
// format, and whether the control draws them keyed (a transparent colour, lime in the bitmaps).
// The window's layer table names each file and places its control; this is what the files hold.
#pragma once

#include "gfx/picture_decoder.h"

namespace kw_test {

// One row per stored picture; the screen-picture tests decode the named file and compare the
// decoded width, height and format with these fields.
struct StoredScreenPicture {
    // Must match an embedded file's name exactly, or decoding throws and the file counts as
    // unlisted.
    const char* file;  // under assets/
    int width;
    int height;
    // Compared with the format the decoder reports from the file's bytes, not with the name's
    // extension.
    gfx::PictureFormat format;
    // For a keyed bitmap, the test requires the bottom-left pixel to be lime and more than a
    // quarter of the pixels to be other colours; a keyed JPEG gets no pixel check.
    bool keyed;
};

using gfx::PictureFormat;

// The test asserts exactly 40 entries, so adding or removing a row also means changing that count.
// Each name also marks an embedded file as used, so a file without a row here or in the catalogue
// fails the unlisted check unless its name has one of the program's own prefixes.
inline constexpr StoredScreenPicture kStoredScreenPictures[] = {
    {"Image9.jpg", 105, 600, PictureFormat::kJpeg, false},
    {"Image10.bmp", 35, 33, PictureFormat::kBmp24, true},
    {"Image11.bmp", 20, 27, PictureFormat::kBmp24, true},
    {"Image6.bmp", 23, 32, PictureFormat::kBmp24, true},
    {"quitsmall.bmp", 80, 30, PictureFormat::kBmp32, true},
    {"Image12.bmp", 35, 35, PictureFormat::kBmp24, true},
    {"Image13.bmp", 44, 39, PictureFormat::kBmp24, true},
    {"Image14.bmp", 36, 36, PictureFormat::kBmp24, true},
    {"lightsoff.bmp", 52, 49, PictureFormat::kBmp24, true},
    {"Image16.jpg", 48, 17, PictureFormat::kJpeg, false},
    {"lightson.bmp", 52, 49, PictureFormat::kBmp24, true},
    {"soundoff.bmp", 43, 34, PictureFormat::kBmp8, true},
    {"soundon.bmp", 33, 32, PictureFormat::kBmp8, true},
    {"Image8.jpg", 78, 21, PictureFormat::kJpeg, false},
    {"Image7.jpg", 696, 539, PictureFormat::kJpeg, false},
    {"Image1.jpg", 102, 26, PictureFormat::kJpeg, true},
    {"startsb.jpg", 102, 26, PictureFormat::kJpeg, true},
    {"Image2.jpg", 150, 25, PictureFormat::kJpeg, true},
    {"scoresb.jpg", 150, 25, PictureFormat::kJpeg, true},
    {"Image3.jpg", 87, 27, PictureFormat::kJpeg, true},
    {"helpb.jpg", 85, 26, PictureFormat::kJpeg, true},
    {"Image4.jpg", 137, 26, PictureFormat::kJpeg, true},
    {"creditsb.jpg", 135, 27, PictureFormat::kJpeg, true},
    {"Image5.jpg", 81, 28, PictureFormat::kJpeg, true},
    {"quitb.jpg", 81, 29, PictureFormat::kJpeg, true},
    {"Image20.jpg", 696, 539, PictureFormat::kJpeg, false},
    {"Image21.bmp", 21, 21, PictureFormat::kBmp8, true},
    {"Image18.jpg", 400, 265, PictureFormat::kJpeg, false},
    {"Image19.bmp", 57, 30, PictureFormat::kBmp8, true},
    {"Image15.jpg", 270, 200, PictureFormat::kJpeg, false},
    {"Image24.jpg", 270, 200, PictureFormat::kJpeg, false},
    {"Image25.bmp", 21, 21, PictureFormat::kBmp8, true},
    {"Image22.bmp", 21, 21, PictureFormat::kBmp8, true},
    {"Image17.bmp", 44, 39, PictureFormat::kBmp24, false},
    {"Image23.jpg", 260, 47, PictureFormat::kJpeg, false},
    {"Image26.bmp", 21, 21, PictureFormat::kBmp8, true},
    {"Image27.bmp", 46, 29, PictureFormat::kBmp8, true},
    {"Image28.bmp", 46, 29, PictureFormat::kBmp8, true},
    {"czech.bmp", 527, 400, PictureFormat::kBmp24, false},
    {"english.jpg", 527, 400, PictureFormat::kJpeg, true},
};

}  // namespace kw_test
