// The presenter: the window's picture reaches the display only when it changed, or when forced.
#include "ui/presenter.h"

#include <gtest/gtest.h>

#include "ui/null_display.h"

namespace {

// A window whose paint key and picture the test sets, counting the paintings asked of it.
class FakeWindow final : public ui::LoopWindow {
  public:
    void Deliver(const ui::DisplayEvent&) override {}
    std::uint64_t PictureKey() override { return key; }
    const ui::Bitmap& Picture() override {
        ++paintings;
        return picture;
    }
    std::uint64_t key = 1;
    ui::Bitmap picture{4, 3, 0x112233};
    int paintings = 0;
};

TEST(Presenter, ShowsThePictureOnlyWhenItChangedOrWhenForced) {
    ui::NullDisplay display;
    ui::Presenter presenter(display);
    FakeWindow window;
    struct Step {
        const char* what;
        std::uint64_t key;
        std::uint32_t pixel;  // written at (0, 0)
        bool force;
        int paintings;  // so far
        std::size_t presents;
        std::uint32_t shown;  // at (0, 0) of the picture the display has
    } steps[] = {
        {"the first picture", 1, 0x112233, false, 1, 1, 0x112233},
        {"same key: not even painted", 1, 0x112233, false, 1, 1, 0x112233},
        {"same key, forced", 1, 0x112233, true, 2, 2, 0x112233},
        {"new key, same pixels: painted, not shown", 2, 0x112233, false, 3, 2, 0x112233},
        {"new key, new pixels", 3, 0xFF0000, false, 4, 3, 0xFF0000},
        {"pixels changed under an unchanged key are not looked at", 3, 0x00FF00, false, 4, 3,
         0xFF0000},
        {"forced: the change the key missed is shown", 3, 0x00FF00, true, 5, 4, 0x00FF00},
    };
    for (const auto& st : steps) {
        window.key = st.key;
        window.picture.Row(0)[0] = st.pixel;
        presenter.Present(window, st.force);
        EXPECT_EQ(window.paintings, st.paintings) << st.what;
        EXPECT_EQ(display.PresentCount(), st.presents) << st.what;
        EXPECT_EQ(display.LastPicture().Row(0)[0], st.shown) << st.what;
    }
}

}  // namespace
