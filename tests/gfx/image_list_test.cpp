// Lookup of image-list items by name: the hash, letter case, duplicates and the error.
#include "gfx/image_list.h"

#include <gtest/gtest.h>

#include <string>

#include "text/ascii_case.h"

namespace gfx {
namespace {

// The bucket is (16 x length + lower-cased first letter + lower-cased second-to-last letter) mod
// 256, with no letters added below length 2: "ship" gives (64 + 115 + 105) % 256 = 28, and "x"
// gives just 16.
TEST(NameBucket, SixteenTimesLengthPlusFirstAndSecondToLastLetter) {
    const struct {
        const char* name;
        int bucket;
    } cases[] = {
        {"", 0},
        {"x", 16},
        {"ab", (32 + 'a' + 'a') % 256},
        {"ship", (64 + 's' + 'i') % 256},
        {"SHIP", (64 + 's' + 'i') % 256},
        {"pozadi", (96 + 'p' + 'd') % 256},
        {"expl15", (96 + 'e' + '1') % 256},
        {"\xC9T\xC9", (48 + 0xE9 + 't') % 256},  // Latin-1 capitals lower-case too
    };
    for (const auto& c : cases) EXPECT_EQ(NameBucket(c.name), c.bucket) << c.name;
}

// Every query, whatever its mix of letter case, returns the item whose name equals it when ASCII
// case is ignored.
TEST(ItemByName, FindsItemsInAnyLetterCase) {
    PictureCollection items;
    for (const char* name : {"pozadi", "ship", "expl0", "expl10", "bomba20", "svetlo"})
        items.Add(name, Surface(1, 1), clLime);
    for (const char* query :
         {"pozadi", "POZADI", "PoZaDi", "ship", "Ship", "EXPL0", "expl10", "Bomba20", "SVETLO"}) {
        const PictureItem& found = items.ItemByName(query);
        EXPECT_TRUE(text::EqualsIgnoringAsciiCase(found.Name, query)) << found.Name;
    }
}

// "aXb", "aXc" and "axd" share length 3, first letter a and a second-to-last letter that
// lower-cases to x, so lookup must compare whole names within the bucket.
TEST(ItemByName, NamesSharingABucketStayApart) {
    // Same length, same first and second-to-last letters: one bucket, one chain.
    PictureCollection items;
    PictureItem& a = items.Add("aXb", Surface(1, 1), clLime);
    PictureItem& b = items.Add("aXc", Surface(2, 1), clLime);
    PictureItem& c = items.Add("axd", Surface(3, 1), clLime);
    ASSERT_EQ(NameBucket("aXb"), NameBucket("axd"));
    EXPECT_EQ(&items.ItemByName("AXB"), &a);
    EXPECT_EQ(&items.ItemByName("axc"), &b);
    EXPECT_EQ(&items.ItemByName("aXd"), &c);
}

// Both items stay in the collection, count 2 with the first still 1 pixel wide, but a lookup by
// name returns the one added later.
TEST(ItemByName, LaterDuplicateWins) {
    PictureCollection items;
    items.Add("flek0", Surface(1, 1), clLime);
    PictureItem& later = items.Add("FLEK0", Surface(2, 2), clLime);
    EXPECT_EQ(&items.ItemByName("flek0"), &later);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Picture().Width(), 1);
}

// Each miss throws PictureCollectionError naming the query exactly as given, including the empty
// name; prefixes and longer names do not match, and Find returns nullptr instead of throwing.
TEST(ItemByName, MissingNameRaisesTheMessageWithTheName) {
    PictureCollection items;
    items.Add("ship", Surface(1, 1), clLime);
    for (const std::string name : {"expl16", "SHIPS", "", "shi"}) {
        try {
            items.ItemByName(name);
            ADD_FAILURE() << "no error for " << name;
        } catch (const PictureCollectionError& e) {
            EXPECT_EQ(std::string(e.what()), "Image '" + name + "' not found");
        }
    }
    EXPECT_EQ(items.Find("nothing"), nullptr);
}

// Restore builds the patterns and, with no pattern size set, makes one covering the whole 60 x 60
// picture; Finalize clears Initialized again.
TEST(PictureItem, RestoreMakesOnePatternCoveringThePicture) {
    PictureItem item("babka", Surface(60, 60), clLime);
    EXPECT_FALSE(item.Initialized());
    EXPECT_EQ(item.PatternCount(), 0);
    item.Restore();
    EXPECT_TRUE(item.Initialized());
    EXPECT_EQ(item.PatternCount(), 1);
    item.Finalize();
    EXPECT_FALSE(item.Initialized());
}

// A 6 x 4 picture in 3 x 2 cells gives 2 columns by 2 rows, so 4 patterns.
TEST(PictureItem, PatternSizeSplitsThePictureIntoCells) {
    PictureItem item("cells", Surface(6, 4), clLime);
    item.PatternWidth = 3;
    item.PatternHeight = 2;
    item.Restore();
    EXPECT_EQ(item.PatternCount(), 4);
}

}  // namespace
}  // namespace gfx
