// What the first frame does not need, loaded after it: one piece a call, the screens' pictures
// first, then the image list item by item, ending with exactly the list built at once; a control
// whose picture has not come yet is noticed once it shows.
#include "app/deferred_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/catalogue.h"
#include "gfx/image_list.h"

namespace {

// Two pictures that start hidden: page sits in the hidden help panel and other hangs straight from
// root, so either can be revealed through a different control.
struct Screens {
    ui::Control root{"root"};
    ui::Panel* help = nullptr;
    ui::Picture* page = nullptr;
    ui::Picture* other = nullptr;

    Screens() {
        help = &root.Make<ui::Panel>("help");
        page = &help->Make<ui::Picture>("page");
        other = &root.Make<ui::Picture>("other");
        help->SetVisible(false);
        other->SetVisible(false);
    }
};

TEST(DeferredLoads, OnePieceACallPicturesFirstThenTheImageListAsBuiltAtOnce) {
    Screens s;
    gfx::ImageList images;
    // The two picture loads come first, so two LoadNext calls fill page and then other while the
    // image list stays empty.
    kw::DeferredLoads later({{s.page, "Image7.jpg"}, {s.other, "Image9.jpg"}}, &images);
    EXPECT_FALSE(later.Done());
    later.LoadNext();
    EXPECT_NE(s.page->picture, nullptr);
    EXPECT_EQ(s.other->picture, nullptr);
    later.LoadNext();
    EXPECT_NE(s.other->picture, nullptr);
    EXPECT_EQ(images.Items.Count(), 0);

    // After the pictures each LoadNext adds one catalogue item, so the count after call i is i.
    const int items = static_cast<int>(gfx::ImageListCatalogue().size());
    for (int i = 1; i <= items; ++i) {
        ASSERT_FALSE(later.Done()) << i;
        later.LoadNext();
        EXPECT_EQ(images.Items.Count(), i);
    }
    EXPECT_TRUE(later.Done());
    later.LoadNext();  // nothing more to do
    EXPECT_EQ(images.Items.Count(), items);

    // A list built in one go is the reference: names, order, pixels and CoversWhole must match
    // item for item.
    gfx::ImageList whole;
    gfx::BuildImageList(whole);
    ASSERT_EQ(whole.Items.Count(), items);
    for (int i = 0; i < items; ++i) {
        SCOPED_TRACE(whole.Items[i].Name);
        EXPECT_EQ(images.Items[i].Name, whole.Items[i].Name);
        EXPECT_TRUE(images.Items[i].Initialized());
        EXPECT_TRUE(std::ranges::equal(images.Items[i].ItemSurface().Pixels(),
                                       whole.Items[i].ItemSurface().Pixels()));
        EXPECT_EQ(images.Items[i].CoversWhole(), whole.Items[i].CoversWhole());
    }
}

TEST(DeferredLoads, APendingControlThatShowsIsNoticed) {
    struct Case {
        const char* label;
        bool showHelp, showOther;
        bool showing;
    } const cases[] = {
        {"both hidden", false, false, false},
        {"the picture's parent shown", true, false, true},
        {"the other picture shown", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Screens s;
        // With a null image list only the two pictures are pending, and LoadAll still reaches
        // Done.
        kw::DeferredLoads later({{s.page, "Image7.jpg"}, {s.other, "Image9.jpg"}}, nullptr);
        s.help->SetVisible(c.showHelp);
        s.other->SetVisible(c.showOther);
        // page counts as showing once its parent help is shown, though page's own visibility flag
        // was never changed.
        EXPECT_EQ(later.PendingShowing(), c.showing);
        later.LoadAll();
        EXPECT_TRUE(later.Done());
        // After LoadAll nothing is pending, so even a shown control no longer reports.
        EXPECT_FALSE(later.PendingShowing());
        EXPECT_NE(s.page->picture, nullptr);
        EXPECT_NE(s.other->picture, nullptr);
    }
}

}  // namespace
