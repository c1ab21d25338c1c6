// The presenter: the window's picture reaches the display only when it changed, or when forced.
#include "ui/presenter.h"

#include <gtest/gtest.h>

#include "ui/null_display.h"

namespace {

// A window whose paint key, picture and changed areas the test sets, counting the paintings
// asked of it.
class FakeWindow final : public ui::LoopWindow {
  public:
    // Picture counts each call as a painting. TakeChangedAreas hands over the preset areas and
    // returns knowsChanges, which the steps use to say whether the window knows what changed.
    void Deliver(const ui::DisplayEvent&) override {}
    std::uint64_t PictureKey() override { return key; }
    const ui::Bitmap& Picture() override {
        ++paintings;
        return picture;
    }
    bool TakeChangedAreas(std::vector<ui::Rect>& areas) override {
        areas = changed;
        return knowsChanges;
    }
    std::uint64_t key = 1;
    ui::Bitmap picture{4, 3, 0x112233};
    bool knowsChanges = false;
    std::vector<ui::Rect> changed;
    int paintings = 0;
};

TEST(Presenter, ShowsThePictureOnlyWhenItChangedOrWhenForced) {
    ui::NullDisplay display;
    ui::Presenter presenter(display);
    FakeWindow window;
    const ui::Rect whole{0, 0, 4, 3}, corner{0, 0, 1, 1};
    // All steps share one presenter and run in order, so each is judged against the key of the
    // step before it, and paintings and presents are running totals.
    struct Step {
        const char* what;
        std::uint64_t key;
        std::uint32_t pixel;  // written at (0, 0)
        bool force;
        bool knowsChanges;
        std::vector<ui::Rect> changed;  // as the window tells them
        int paintings;                  // so far
        std::size_t presents;
        std::uint32_t shown;          // at (0, 0) of the picture the display has
        std::vector<ui::Rect> areas;  // the display was given last
    } steps[] = {
        {"the first picture", 1, 0x112233, false, false, {}, 1, 1, 0x112233, {whole}},
        {"same key: not even painted", 1, 0x112233, false, true, {corner}, 1, 1, 0x112233, {whole}},
        {"same key, forced: whole", 1, 0x112233, true, true, {corner}, 2, 2, 0x112233, {whole}},
        {"new key, no area changed: painted, not shown",
         2,
         0x112233,
         false,
         true,
         {},
         3,
         2,
         0x112233,
         {whole}},
        {"new key, one area changed: that area",
         3,
         0xFF0000,
         false,
         true,
         {corner},
         4,
         3,
         0xFF0000,
         {corner}},
        {"new key, changes unknown: whole", 4, 0x00FF00, false, false, {}, 5, 4, 0x00FF00, {whole}},
        {"pixels changed under an unchanged key are not looked at",
         4,
         0x0000FF,
         false,
         true,
         {corner},
         5,
         4,
         0x00FF00,
         {whole}},
        {"forced: the change the key missed is shown",
         4,
         0x0000FF,
         true,
         true,
         {},
         6,
         5,
         0x0000FF,
         {whole}},
    };
    for (const auto& st : steps) {
        window.key = st.key;
        // Writing pixel (0, 0) lets shown tell which picture the display last got. In the step
        // where key 4 is unchanged, the display still holds 0x00FF00 although the window now has
        // 0x0000FF, and only the forced step shows it.
        window.picture.Row(0)[0] = st.pixel;
        window.knowsChanges = st.knowsChanges;
        window.changed = st.changed;
        // An unchanged key without force skips even the painting, while a new key with an empty
        // list of known changes is painted but nothing is presented.
        presenter.Present(window, st.force);
        EXPECT_EQ(window.paintings, st.paintings) << st.what;
        EXPECT_EQ(display.PresentCount(), st.presents) << st.what;
        EXPECT_EQ(display.LastPicture().Row(0)[0], st.shown) << st.what;
        EXPECT_EQ(display.LastAreas(), st.areas) << st.what;
    }
}

}  // namespace
