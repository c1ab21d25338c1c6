// The plain surface: what a copy and a move take of its pixels, clip and frame recorder.
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "gfx/draw_ops.h"

namespace gfx {
namespace {

static_assert(!std::is_copy_constructible_v<Surface> && !std::is_copy_assignable_v<Surface>,
              "a surface is copied only through Copy()");

// A 4 x 3 surface of distinct pixels, clipped and recording into `calls`.
Surface Drawing(std::vector<DrawCall>& calls) {
    Surface s(4, 3);
    for (int i = 0; i < 12; ++i) s.Pixels()[i] = 0x010101 * (i + 1);
    s.SetClip({1, 1, 3, 2});
    s.SetRecorder(&calls);
    return s;
}

void ExpectSamePixels(const Surface& a, const Surface& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin()));
}

TEST(Surface, CopyTakesThePixelsAloneUnclippedAndNotRecording) {
    std::vector<DrawCall> calls;
    const Surface original = Drawing(calls);
    const Surface copy = original.Copy();
    ExpectSamePixels(copy, original);
    const Rect clip = copy.Clip();
    EXPECT_EQ(std::vector<int>({clip.left, clip.top, clip.right, clip.bottom}),
              std::vector<int>({0, 0, 4, 3}));
    EXPECT_EQ(copy.Recorder(), nullptr);
    EXPECT_EQ(original.Recorder(), &calls) << "the original keeps its own";
}

// The moved surface is the same drawing target: its clip and recorder go with it.
void ExpectMoved(const Surface& to, Surface& from, const Surface& expected,
                 const std::vector<DrawCall>& calls, const char* how) {
    ExpectSamePixels(to, expected);
    const Rect clip = to.Clip();
    EXPECT_EQ(std::vector<int>({clip.left, clip.top, clip.right, clip.bottom}),
              std::vector<int>({1, 1, 3, 2}))
        << how;
    EXPECT_EQ(to.Recorder(), &calls) << how;
    EXPECT_TRUE(from.Empty()) << how;
    EXPECT_TRUE(from.Pixels().empty()) << how;
    EXPECT_EQ(from.Recorder(), nullptr) << how;
}

TEST(Surface, MoveTakesEverythingAndLeavesTheSourceEmpty) {
    std::vector<DrawCall> calls;
    Surface source = Drawing(calls);
    const Surface expected = source.Copy();
    Surface constructed(std::move(source));
    ExpectMoved(constructed, source, expected, calls, "move construction");
    Surface assigned;
    assigned = std::move(constructed);
    ExpectMoved(assigned, constructed, expected, calls, "move assignment");
}

}  // namespace
}  // namespace gfx
