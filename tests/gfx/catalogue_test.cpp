// The picture catalogue: building DXImageList1 from files, the errors for missing or broken
// files, and (once the art is built in) that every embedded picture matches its entry.
#include "gfx/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "gfx/embedded_assets.h"
#include "jpeg_writer.h"

namespace gfx {
namespace {

using testing::BmpLayout;
using testing::WriteBmp;

// A file in the stored format of the entry; every pixel is the key but the top-left one.
std::vector<std::uint8_t> FixtureFile(int w, int h, PictureFormat format, Color key) {
    // A JPEG entry gets a picture from the test encoder and does not use the key.
    if (format == PictureFormat::kJpeg) return testing::EncodeJpeg(w, h, 90, 90, 90);
    Surface s(w, h);
    if (format == PictureFormat::kBmp8) {  // indices: 0 = key, 1 = red
        s.At(0, 0) = 1;
        // Palette index 0 is the key colour and index 1 red, so the zeroed pixels read as key and
        // only (0, 0) is red.
        return WriteBmp(s, BmpLayout::k8, false, {ColorToPixel(key), 0xFF0000});
    }
    s.Fill(ColorToPixel(key));
    s.At(0, 0) = 0xFF0000;
    // 16-bit entries are written as 5-5-5 bitfields, 32-bit as plain 32-bit, and every other
    // format as 24-bit.
    const BmpLayout layout = format == PictureFormat::kBmp16   ? BmpLayout::k16Bitfields
                             : format == PictureFormat::kBmp32 ? BmpLayout::k32
                                                               : BmpLayout::k24;
    return WriteBmp(s, layout);
}

struct FixtureFiles {
    // One fixture file per catalogue entry, keyed by its file name; the error tests erase or cut
    // entries here to break them.
    std::map<std::string, std::vector<std::uint8_t>> files;

    FixtureFiles() {
        for (const auto& e : ImageListCatalogue())
            files[e.file] = FixtureFile(e.width, e.height, e.format, e.transparent_color);
    }
    AssetLookup Lookup() const {
        // The lookup captures this, so it is valid only while the FixtureFiles lives; names not in
        // the map give nullopt, which the missing-file case expects to be reported by name.
        return [this](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
            const auto it = files.find(std::string(name));
            if (it == files.end()) return std::nullopt;
            return std::span<const std::uint8_t>(it->second);
        };
    }
};

// Names are compared in lower case, so two entries differing only in letter case count as one and
// fail the insert check.
TEST(Catalogue, HoldsTheFortySixItemsUnderUniqueNames) {
    std::set<std::string> names;
    for (const auto& e : ImageListCatalogue()) {
        std::string lower = e.name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(lower).second) << e.name;
        EXPECT_EQ(std::string(e.file), std::string(e.name) + ".bmp");
    }
    EXPECT_EQ(names.size(), 46u);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(names.count("expl" + std::to_string(i))) << i;
}

TEST(BuildImageList, EveryItemResolvesInAnyLetterCaseWithItsKey) {
    const FixtureFiles fixture;
    ImageList list;
    BuildImageList(list, fixture.Lookup());
    ASSERT_EQ(list.Items.Count(), 46);
    // index follows catalogue order, so each name must find the item at the same position in the
    // list.
    int index = 0;
    for (const auto& e : ImageListCatalogue()) {
        const std::string upper = [&] {
            std::string s = e.name;
            for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return s;
        }();
        for (const std::string& query : {std::string(e.name), upper}) {
            const PictureItem& item = list.Items.ItemByName(query);
            EXPECT_EQ(&item, &list.Items[index]) << query;
            EXPECT_TRUE(item.Initialized());
            EXPECT_TRUE(item.Transparent);
            EXPECT_EQ(item.TransparentColor, e.transparent_color) << e.name;
            EXPECT_EQ(item.PatternCount(), 1);
            EXPECT_EQ(item.Picture().Width(), e.width) << e.name;
            EXPECT_EQ(item.Picture().Height(), e.height) << e.name;
        }
        ++index;
    }
    // Drawn onto a grey surface, only the one non-key pixel of each picture shows.
    for (const auto& e : ImageListCatalogue()) {
        // On a grey 0x404040 surface the key pixels are skipped and stay grey; only the red
        // top-left pixel is drawn.
        Surface dest(e.width, e.height);
        dest.Fill(0x404040);
        list.Items.ItemByName(e.name).Draw(dest, 0, 0, 0);
        EXPECT_EQ(dest.At(0, 0), 0xFF0000u) << e.name;
        EXPECT_EQ(dest.At(e.width - 1, e.height - 1), 0x404040u) << e.name;
    }
}

TEST(BuildImageList, MissingOrBrokenFileIsNamed) {
    const struct {
        const char* label;
        const char* file;
        bool remove;
        const char* message;
    } cases[] = {
        {"missing", "svetlo.bmp", true,
         "Picture file 'assets/svetlo.bmp' of image 'svetlo' is missing"},
        {"broken", "expl7.bmp", false,
         "Picture file 'assets/expl7.bmp' of image 'expl7' cannot be read: BMP: pixel data is "
         "truncated"},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, so only the one file named in the case is missing or broken.
        FixtureFiles fixture;
        if (c.remove)
            fixture.files.erase(c.file);
        else
            fixture.files[c.file].resize(200);
        ImageList list;
        try {
            BuildImageList(list, fixture.Lookup());
            // Reaching this line means BuildImageList did not throw.
            ADD_FAILURE() << c.label;
        } catch (const PictureError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.label;
        }
    }
}

// The image list's art built into the program matches the catalogue: size and stored format.
// (The screens' pictures are checked with the assets.)
TEST(EmbeddedArt, EveryCataloguedPictureIsThereInItsFormat) {
    int present = 0;
    for (const auto& e : ImageListCatalogue()) present += FindEmbeddedFile(e.file) != nullptr;
    // With no catalogued file embedded at all the test is skipped; once any is there, every one
    // must be.
    if (present == 0) GTEST_SKIP() << "no art in assets/ yet";
    const auto check = [](const char* file, int w, int h, PictureFormat format) {
        const EmbeddedFile* f = FindEmbeddedFile(file);
        // ASSERT inside the lambda returns only from the lambda, so the loop goes on to the next
        // entry.
        ASSERT_NE(f, nullptr) << file << " is missing from assets/";
        const DecodedPicture d = DecodePicture(f->bytes());
        EXPECT_EQ(d.pixels.Width(), w) << file;
        EXPECT_EQ(d.pixels.Height(), h) << file;
        EXPECT_EQ(d.format, format) << file << " is " << PictureFormatName(d.format);
    };
    for (const auto& e : ImageListCatalogue()) check(e.file, e.width, e.height, e.format);
    ImageList list;
    EXPECT_NO_THROW(BuildImageList(list));
}

}  // namespace
}  // namespace gfx
