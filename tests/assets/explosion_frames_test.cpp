// The sixteen explosion pictures as the game shows them, one every 50 ms: a flash, then a
// fireball that grows every frame to about the car's size without ever falling back on the way,
// and smoke at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/catalogue.h"
#include "gfx/image_list.h"

namespace {

constexpr gfx::Pixel kLime = 0x00FF00;
constexpr int kFrames = 16;

struct FrameMeasure {
    long shown = 0;      // pixels that are not the key colour
    int shownWidth = 0;  // columns with any of them
    long hot = 0;        // fire: orange, yellow or white
    int hotWidth = 0;    // columns with fire
    long smoky = 0;      // dark, nearly grey pixels
};

int Red(gfx::Pixel p) {
    return int(p >> 16 & 0xFF);
}
int Green(gfx::Pixel p) {
    return int(p >> 8 & 0xFF);
}
int Blue(gfx::Pixel p) {
    return int(p & 0xFF);
}

bool IsFire(gfx::Pixel p) {
    return Red(p) >= 200 && Green(p) >= 100 && Red(p) > Blue(p);
}

bool IsSmoke(gfx::Pixel p) {
    const int hi = std::max({Red(p), Green(p), Blue(p)});
    const int lo = std::min({Red(p), Green(p), Blue(p)});
    return hi < 140 && hi - lo < 24;
}

FrameMeasure Measure(const gfx::Surface& s) {
    FrameMeasure m;
    int shownLeft = s.Width(), shownRight = -1, hotLeft = s.Width(), hotRight = -1;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const gfx::Pixel p = s.At(x, y) & gfx::kColorMask;
            if (p == kLime) continue;
            ++m.shown;
            shownLeft = std::min(shownLeft, x);
            shownRight = std::max(shownRight, x);
            if (IsFire(p)) {
                ++m.hot;
                hotLeft = std::min(hotLeft, x);
                hotRight = std::max(hotRight, x);
            }
            m.smoky += IsSmoke(p);
        }
    m.shownWidth = std::max(0, shownRight - shownLeft + 1);
    m.hotWidth = std::max(0, hotRight - hotLeft + 1);
    return m;
}

class ExplosionFrames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        gfx::ImageList list;
        gfx::BuildImageList(list);
        frames_ = new std::vector<FrameMeasure>;
        for (int i = 0; i < kFrames; ++i) {
            const gfx::PictureItem* item = list.Items.Find("expl" + std::to_string(i));
            ASSERT_NE(item, nullptr) << "expl" << i;
            ASSERT_EQ(item->Picture().Width(), 71) << "expl" << i;
            ASSERT_EQ(item->Picture().Height(), 100) << "expl" << i;
            frames_->push_back(Measure(item->Picture()));
        }
        EXPECT_EQ(list.Items.Find("expl" + std::to_string(kFrames)), nullptr);
    }
    static void TearDownTestSuite() {
        delete frames_;
        frames_ = nullptr;
    }
    static const std::vector<FrameMeasure>& Frames() { return *frames_; }
    static std::vector<FrameMeasure>* frames_;
};
std::vector<FrameMeasure>* ExplosionFrames::frames_ = nullptr;

// Measured as the pixels each picture shows: bigger in every frame than in the one before, for
// the first eight frames (the first half of the explosion) at least and on until its biggest.
TEST_F(ExplosionFrames, GrowEveryFrameUpToTheBiggest) {
    ASSERT_EQ(Frames().size(), std::size_t(kFrames));
    const auto bySize = [](const FrameMeasure& a, const FrameMeasure& b) {
        return a.shown < b.shown;
    };
    const long biggest =
        std::max_element(Frames().begin(), Frames().end(), bySize) - Frames().begin();
    for (long i = 1; i <= std::max(biggest, long(kFrames / 2 - 1)); ++i)
        EXPECT_GT(Frames()[i].shown, Frames()[i - 1].shown)
            << "expl" << i << " is no bigger than expl" << i - 1 << " (biggest: expl" << biggest
            << ")";
}

// An 82-pixel car goes up: at its biggest the cloud fills seven eighths of the 71-pixel
// picture's width, and the fire itself spans seven tenths of the car.
TEST_F(ExplosionFrames, ReachAboutTheCarsSize) {
    ASSERT_EQ(Frames().size(), std::size_t(kFrames));
    int widest = 0, widestFire = 0;
    for (const FrameMeasure& m : Frames()) {
        widest = std::max(widest, m.shownWidth);
        widestFire = std::max(widestFire, m.hotWidth);
    }
    EXPECT_GE(widest, 71 * 7 / 8);
    EXPECT_GE(widestFire, 82 * 7 / 10);
}

// It starts as fire and ends as smoke: the flash is mostly fire, the last picture has none left
// and is mostly dark grey.
TEST_F(ExplosionFrames, StartAsFireAndEndAsSmoke) {
    ASSERT_EQ(Frames().size(), std::size_t(kFrames));
    const FrameMeasure& first = Frames().front();
    const FrameMeasure& last = Frames().back();
    EXPECT_GT(first.hot * 2, first.shown);
    EXPECT_EQ(last.hot, 0);
    EXPECT_GT(last.smoky * 2, last.shown);
}

}  // namespace
