// The 800 x 600 picture in windows of any size: its place between the black bars, the filter
// its scale calls for, the pointer mapped back (the bars hit nothing), and the window's default
// size from the usable desktop and the desktop's scale.
#include "ui/picture_fit.h"

#include <gtest/gtest.h>

#include "ui/window_scale.h"

namespace {

constexpr int kW = 800, kH = 600;

TEST(PictureFit, ScalesKeepingTheAspectBetweenBars) {
    struct Case {
        int windowW, windowH;
        ui::Rect area;
        bool whole;
    } const cases[] = {
        {800, 600, {0, 0, 800, 600}, true},
        {1600, 1200, {0, 0, 1600, 1200}, true},
        {1920, 1080, {240, 0, 1440, 1080}, false},  // bars left and right
        {2400, 1800, {0, 0, 2400, 1800}, true},
        {1000, 1000, {0, 125, 1000, 750}, false},  // bars above and below
        {1920, 1200, {160, 0, 1600, 1200}, true},  // bars, but a whole scale inside them
        {400, 300, {0, 0, 400, 300}, false},
        {801, 600, {0, 0, 800, 600}, true},  // one column of bar, split as it falls
        {0, 600, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        const ui::PictureFit fit = ui::FitPicture(c.windowW, c.windowH, kW, kH);
        EXPECT_EQ(fit.area.x, c.area.x);
        EXPECT_EQ(fit.area.y, c.area.y);
        EXPECT_EQ(fit.area.w, c.area.w);
        EXPECT_EQ(fit.area.h, c.area.h);
        EXPECT_EQ(fit.wholeScale, c.whole);
    }
}

TEST(PictureFit, ThePointerLandsOnThePicturePointUnderIt) {
    struct Case {
        int windowW, windowH, x, y;
        int pictureX, pictureY;
        bool inside;
    } const cases[] = {
        {800, 600, 0, 0, 0, 0, true},
        {800, 600, 799, 599, 799, 599, true},
        {800, 600, 800, 300, 800, 300, false},
        {1600, 1200, 189, 1141, 94, 570, true},  // START at twice the size
        {1600, 1200, 1599, 1199, 799, 599, true},
        {1920, 1080, 240, 0, 0, 0, true},        // the picture's first pixel
        {1920, 1080, 239, 540, -1, 300, false},  // the left bar
        {1920, 1080, 0, 540, -134, 300, false},
        {1920, 1080, 1680, 540, 800, 300, false},  // the right bar
        {1920, 1080, 1679, 1079, 799, 599, true},
        {1920, 1080, 410, 1026, 94, 570, true},  // START at 1.8 times
        {1000, 1000, 500, 124, 400, -1, false},  // the bar above
        {1000, 1000, 500, 125, 400, 0, true},
        {1000, 1000, 500, 875, 400, 600, false},  // the bar below
        {400, 300, 47, 285, 94, 570, true},       // half size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        const ui::Rect area = ui::FitPicture(c.windowW, c.windowH, kW, kH).area;
        const ui::PicturePoint p = ui::WindowToPicture(area, kW, kH, c.x, c.y);
        EXPECT_EQ(p.x, c.pictureX);
        EXPECT_EQ(p.y, c.pictureY);
        EXPECT_EQ(p.inside, c.inside);
    }
}

TEST(WindowScale, TheDefaultWindowFollowsTheDesktopAndFitsItsUsableBounds) {
    struct Case {
        int usableW, usableH;
        double desktopScale;
        ui::WindowSize window;
    } const cases[] = {
        {1024, 740, 1.0, {800, 600}},
        {1920, 1050, 1.0, {800, 600}},  // 1200 rows do not fit
        {1920, 1200, 1.0, {1600, 1200}},
        {2560, 1400, 1.0, {1600, 1200}},
        {3840, 2100, 1.0, {2400, 1800}},
        {3840, 2100, 2.0, {1600, 1200}},   // one picture in desktop units, twice in pixels
        {3840, 2100, 1.25, {1600, 1200}},  // two in desktop units: 2.5, kept sharp at 2
        {2560, 1400, 1.5, {800, 600}},     // 1.5 pixels a unit: kept sharp at 1
        {5120, 2820, 2.0, {3200, 2400}},
        {1920, 1050, 2.0, {800, 600}},  // too scaled for one picture: what fits in pixels
        {640, 480, 1.0, {800, 600}},    // never below 1
        {640, 480, 0.0, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH) + " at " +
                     std::to_string(c.desktopScale));
        EXPECT_EQ(ui::DefaultWindowSize(c.usableW, c.usableH, c.desktopScale, kW, kH), c.window);
    }
}

TEST(WindowScale, TheDesktopScaleComesFromGdkScaleOrXftDpi) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        double scale;
    } const cases[] = {
        {nullptr, "", 1.0},
        {nullptr, "Xft.dpi:\t192\n", 2.0},
        {nullptr, "Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {nullptr, "Xft.dpi: 120", 1.25},
        {nullptr, "Xft.dpi:\tlots\n", 1.0},
        {nullptr, "Xft.dpi:\t-96\n", 1.0},
        {nullptr, "Xft.dpiX:\t192\n", 1.0},
        {"2", "Xft.dpi:\t96\n", 2.0},   // GDK_SCALE first
        {"0", "Xft.dpi:\t192\n", 2.0},  // not a scale: Xft.dpi decides
        {"2x", "", 1.0},
        {"", "", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gdkScale ? c.gdkScale : "(unset)") + " / " + c.resources);
        EXPECT_DOUBLE_EQ(ui::DesktopScale(c.gdkScale, c.resources), c.scale);
    }
}

}  // namespace
