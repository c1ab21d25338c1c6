// The generated pictures under assets/: every catalogue item and screen picture is built into
// the program with its size, stored format and key colour, and the art respects its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "gfx/catalogue.h"
#include "gfx/color.h"
#include "gfx/embedded_assets.h"
#include "gfx/image_list.h"
#include "gfx/picture_decoder.h"
#include "stored_screen_pictures.h"

namespace {

using gfx::PictureFormat;
using gfx::Pixel;

constexpr Pixel kLime = 0x00FF00;
constexpr Pixel kBlack = 0x000000;

gfx::DecodedPicture Decode(const char* file) {
    const auto* f = gfx::FindEmbeddedFile(file);
    if (!f) throw gfx::PictureError(std::string("not embedded: ") + file);
    return gfx::DecodePicture(f->bytes());
}

long CountPixels(const gfx::Surface& s, Pixel colour, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = s.Width();
    long n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = x0; x < x1; ++x)
            if ((s.At(x, y) & gfx::kColorMask) == colour) ++n;
    return n;
}

std::string WithCase(std::string s, int (*change)(int)) {
    std::transform(s.begin(), s.end(), s.begin(), [&](char c) { return char(change(c)); });
    return s;
}

std::string AlternatingCase(std::string s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = char(i % 2 ? std::toupper(s[i]) : std::tolower(s[i]));
    return s;
}

class ImageListFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        list_ = new gfx::ImageList;
        gfx::BuildImageList(*list_);
    }
    static void TearDownTestSuite() {
        delete list_;
        list_ = nullptr;
    }
    static gfx::ImageList* list_;
};
gfx::ImageList* ImageListFiles::list_ = nullptr;

TEST_F(ImageListFiles, EveryItemResolvesInAnyCaseWithItsSizeAndKey) {
    const auto catalogue = gfx::ImageListCatalogue();
    ASSERT_EQ(catalogue.size(), 46u);
    ASSERT_EQ(list_->Items.Count(), 46);
    for (const auto& e : catalogue) {
        SCOPED_TRACE(e.name);
        for (const std::string& name :
             {std::string(e.name), WithCase(e.name, ::toupper), AlternatingCase(e.name)}) {
            const gfx::PictureItem* item = list_->Items.Find(name);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(WithCase(item->Name, ::tolower), WithCase(e.name, ::tolower));
            EXPECT_EQ(item->Picture().Width(), e.width);
            EXPECT_EQ(item->Picture().Height(), e.height);
            EXPECT_EQ(item->TransparentColor, e.transparent_color);
            EXPECT_TRUE(item->Transparent);
        }
    }
}

TEST_F(ImageListFiles, EveryFileIsStoredInItsCatalogueFormatBottomUp) {
    for (const auto& e : gfx::ImageListCatalogue()) {
        SCOPED_TRACE(e.file);
        const auto pic = Decode(e.file);
        EXPECT_EQ(pic.format, e.format) << gfx::PictureFormatName(pic.format);
        EXPECT_FALSE(pic.top_down);
        EXPECT_EQ(pic.pixels.Width(), e.width);
        EXPECT_EQ(pic.pixels.Height(), e.height);
    }
}

// A sprite must have both: see-through ground around it and a visible figure; a background
// keyed on black must have no black pixel, or the scene beneath would show through holes.
TEST_F(ImageListFiles, KeysLeaveSpritesSolidAndBackgroundsWhole) {
    for (const auto& e : gfx::ImageListCatalogue()) {
        SCOPED_TRACE(e.name);
        const gfx::Surface& s = list_->Items.ItemByName(e.name).Picture();
        const long all = long(s.Width()) * s.Height();
        const long keyed = CountPixels(s, e.transparent_color & gfx::kColorMask);
        const std::string name = e.name;
        if (name == "pozadi" || name == "ulice") {
            EXPECT_EQ(keyed, 0);
        } else {
            EXPECT_GT(keyed, 0) << "no transparent ground";
            EXPECT_GT(all - keyed, all / 100) << "hardly anything visible";
        }
    }
}

TEST_F(ImageListFiles, HeadlightConeLightsOnlyItsRightmostColumns) {
    const gfx::Surface& s = list_->Items.ItemByName("svetlo").Picture();
    ASSERT_EQ(s.Width(), 237);
    EXPECT_EQ(CountPixels(s, kBlack, 0, 165), 165L * s.Height());
    const long lit = 72L * s.Height() - CountPixels(s, kBlack, 165, 237);
    EXPECT_GT(lit, 72L * s.Height() / 4);
    // A soft light: never white, so adding it to the scene does not burn the ground out.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 165; x < 237; ++x) EXPECT_LT(s.At(x, y) & 0xFF, 0xF0) << x << "," << y;
}

TEST_F(ImageListFiles, PosesAndFramesAreDistinctPictures) {
    const char* groups[][7] = {
        {"ship", "autop", "autol", "autocouva", "autolc", "autorc", nullptr},
        {"flek0", "flek1", "flek2", "flek3", "flek4", "flek5", "flek6"},
        {"babka", "babka2", "babkab", "babka2b", nullptr, nullptr, nullptr},
        {"bomba0", "bomba1", "bomba20", "bomba21", "bomba30", "bomba31", nullptr},
        {"bomba40", "bomba41", "bomba50", "bomba51", "bomba0", nullptr, nullptr},
    };
    for (const auto& group : groups)
        for (int i = 0; i < 7 && group[i]; ++i)
            for (int j = i + 1; j < 7 && group[j]; ++j) {
                const auto& a = list_->Items.ItemByName(group[i]).Picture().Pixels();
                const auto& b = list_->Items.ItemByName(group[j]).Picture().Pixels();
                EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end()))
                    << group[i] << " and " << group[j] << " are the same picture";
            }
    for (int i = 1; i < 16; ++i) {
        const auto& a = list_->Items.ItemByName("expl" + std::to_string(i - 1)).Picture().Pixels();
        const auto& b = list_->Items.ItemByName("expl" + std::to_string(i)).Picture().Pixels();
        EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "expl" << i;
    }
}

// The screens key a transparent picture on its bottom-left pixel; for the bitmaps that is lime.
TEST(ScreenPictureFiles, EveryControlPictureDecodesAtItsSizeAndFormat) {
    ASSERT_EQ(std::size(kw_test::kStoredScreenPictures), 40u);
    for (const auto& e : kw_test::kStoredScreenPictures) {
        SCOPED_TRACE(e.file);
        const auto pic = Decode(e.file);
        EXPECT_EQ(pic.format, e.format) << gfx::PictureFormatName(pic.format);
        EXPECT_EQ(pic.pixels.Width(), e.width);
        EXPECT_EQ(pic.pixels.Height(), e.height);
        if (e.keyed && e.format != PictureFormat::kJpeg) {
            const gfx::Surface& s = pic.pixels;
            EXPECT_EQ(s.At(0, s.Height() - 1) & gfx::kColorMask, kLime);
            const long all = long(s.Width()) * s.Height();
            EXPECT_GT(all - CountPixels(s, kLime), all / 4);
        }
    }
}

TEST(ScreenPictureFiles, WindowIconInThreeSizes) {
    for (int size : {16, 32, 48}) {
        const std::string file = "icon" + std::to_string(size) + ".bmp";
        SCOPED_TRACE(file);
        const auto pic = Decode(file.c_str());
        EXPECT_EQ(pic.format, PictureFormat::kBmp32);
        EXPECT_EQ(pic.pixels.Width(), size);
        EXPECT_EQ(pic.pixels.Height(), size);
        EXPECT_LT(CountPixels(pic.pixels, kBlack), long(size) * size / 2) << "mostly empty";
    }
}

// Pixels that are not the key colour in rows y0..y1-1.
long CountShown(const gfx::Surface& s, int y0, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.Width(); ++x) n += (s.At(x, y) & gfx::kColorMask) != kLime;
    return n;
}

// The old lady's marker at the play view's edge: keyed like the sprites, the same size pointing
// up and down; at the edge it points to the arrow's narrow tip, at the other the round badge.
TEST(ScreenPictureFiles, MarkerPointsUpAndDown) {
    for (const char* file : {"markerup.bmp", "markerdown.bmp"}) {
        SCOPED_TRACE(file);
        const auto pic = Decode(file);
        const gfx::Surface& s = pic.pixels;
        EXPECT_EQ(pic.format, PictureFormat::kBmp24);
        ASSERT_EQ(s.Width(), 32);
        ASSERT_EQ(s.Height(), 44);
        for (int y : {0, s.Height() - 1})
            for (int x : {0, s.Width() - 1}) EXPECT_EQ(s.At(x, y) & gfx::kColorMask, kLime);
        const long top = CountShown(s, 0, 6), bottom = CountShown(s, s.Height() - 6, s.Height());
        if (file == std::string("markerup.bmp"))
            EXPECT_LT(top * 2, bottom);
        else
            EXPECT_LT(bottom * 2, top);
        EXPECT_LT(CountPixels(s, kLime), long(s.Width()) * s.Height() / 2) << "mostly empty";
    }
}

TEST(ScreenPictureFiles, NothingUnlistedIsBuiltIn) {
    for (const auto& f : gfx::EmbeddedFiles()) {
        const std::string name = f.name;
        // The window icon, the message box's pictures, the old lady's marker and the screens'
        // frames and buttons are the program's own, not the game's.
        bool listed = name.rfind("icon", 0) == 0 || name.rfind("msgbox", 0) == 0 ||
                      name.rfind("marker", 0) == 0 || name.rfind("skin", 0) == 0;
        for (const auto& e : gfx::ImageListCatalogue()) listed |= name == e.file;
        for (const auto& e : kw_test::kStoredScreenPictures) listed |= name == e.file;
        EXPECT_TRUE(listed) << name << " is built into the program but used nowhere";
    }
}

}  // namespace
