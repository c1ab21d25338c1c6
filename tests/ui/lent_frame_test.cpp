// The window's picture painted straight into a frame buffer the display lends: rows wider than
// the picture, pixels around it that are not the picture's. Whatever happens to the window, the
// lent buffer and what was sent on to the screen hold exactly the picture a whole painting
// gives, and nothing outside the picture is written.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/control_tree.h"
#include "ui/display.h"
#include "ui/painter.h"
#include "ui/presenter.h"

namespace {

constexpr int kW = 160, kH = 120;
constexpr std::uint32_t kGuard = 0xDEADBEEF;  // no painting writes a top byte

// What a frame buffer holds before anything was painted into it, and a screen that lost its
// picture: a pattern no control paints.
std::uint32_t Noise(int x, int y, int seed) {
    return static_cast<std::uint32_t>(x * 7919 + y * 104729 + seed * 31337) & 0xFFFFFF;
}

// A display lending its frame buffer as a window system's would: each row `kSlack` pixels
// longer than the picture's and `kBorder` guard pixels all round. The screen holds what the
// presents sent on: the lent buffer's changed areas, or a handed-over picture's.
class LendingDisplay final : public ui::Display {
  public:
    static constexpr int kBorder = 3, kSlack = 5;
    static constexpr int kStride = kW + 2 * kBorder + kSlack;

    LendingDisplay() : store_(static_cast<std::size_t>(kStride) * (kH + 2 * kBorder), kGuard) {
        NewBuffer();
    }

    bool lending = true;

    std::optional<ui::LentFrame> LendFrame() override {
        if (!lending) return std::nullopt;
        return ui::LentFrame{View(), static_cast<std::uint64_t>(generation_)};
    }
    void PresentLent(const std::vector<ui::Rect>& changed) override {
        ++lentPresents;
        for (const ui::Rect& r : changed) Copy(View(), r);
    }
    void Present(const ui::Bitmap& picture) override {
        PresentAreas(picture, {ui::Rect{0, 0, picture.width, picture.height}});
    }
    void PresentAreas(const ui::Bitmap& picture, const std::vector<ui::Rect>& changed) override {
        ++handedPresents;
        ui::Bitmap copy = picture;
        for (const ui::Rect& r : changed) Copy(copy, r);
    }

    // A new buffer holding no picture (the window was resized, or exposed): the screen lost
    // its picture too.
    void NewBuffer() {
        ++generation_;
        const ui::PixelView v = View();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                v.Row(y)[x] = Noise(x, y, generation_);
                screen.Row(y)[x] = Noise(x, y, -generation_);
            }
    }
    // The picture's part of the buffer.
    ui::Bitmap Lent() {
        ui::Bitmap b(kW, kH);
        for (int y = 0; y < kH; ++y) std::copy_n(View().Row(y), kW, b.Row(y));
        return b;
    }
    // The guard pixels written, as "x,y" in buffer coordinates (empty: none).
    std::vector<std::string> GuardsWritten() const {
        std::vector<std::string> out;
        for (int y = 0; y < kH + 2 * kBorder; ++y)
            for (int x = 0; x < kStride; ++x) {
                const bool picture =
                    x >= kBorder && x < kBorder + kW && y >= kBorder && y < kBorder + kH;
                if (!picture && store_[static_cast<std::size_t>(y) * kStride + x] != kGuard)
                    out.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        return out;
    }

    ui::Bitmap screen{kW, kH};
    int lentPresents = 0, handedPresents = 0;

    bool WaitEvent(ui::DisplayEvent&, int) override { return false; }
    bool PollEvent(ui::DisplayEvent&) override { return false; }
    void SetCursor(ui::Cursor) override {}
    void SetCaption(const std::string&) override {}
    void SetIcons(const std::vector<std::shared_ptr<const ui::Bitmap>>&) override {}
    void Show(bool) override {}
    bool ShowMessageBox(const std::string&, bool) override { return false; }
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    int WindowScale() const override { return 1; }

  private:
    ui::PixelView View() {
        return {store_.data() + kBorder * kStride + kBorder,
                static_cast<std::ptrdiff_t>(kStride * sizeof(std::uint32_t)), kW, kH};
    }
    void Copy(const ui::PixelView& from, const ui::Rect& area) {
        const ui::Rect r = ui::Intersect(area, {0, 0, kW, kH});
        for (int y = r.y; y < r.y + r.h; ++y)
            std::copy_n(from.Row(y) + r.x, r.w, screen.Row(y) + r.x);
    }

    std::vector<std::uint32_t> store_;
    int generation_ = 0;
};

// A window as the game's is made: panels, a button, a label, a play view that paints its own
// pixels row by row through the canvas's target (as the game's surface does) and may say which
// parts of it changed, and a hint.
class TreeWindow final : public ui::LoopWindow {
  public:
    TreeWindow() {
        root.bevel = ui::Bevel::None;
        root.SetBounds(0, 0, kW, kH);
        auto& side = root.Make<ui::Panel>("side");
        side.SetBounds(110, 0, 50, 120);
        side.color = 0x405060;
        button = &side.Make<ui::Button>("exit");
        button->SetBounds(5, 80, 40, 20);
        button->caption = "Exit";
        label = &side.Make<ui::Label>("clock");
        label->SetBounds(5, 10, 40, 15);
        label->caption = "00";
        view = &root.Make<ui::CustomControl>("view");
        view->SetBounds(5, 5, 100, 110);
        view->opaque = true;
        for (int y = 0; y < scene.height; ++y)
            for (int x = 0; x < scene.width; ++x) scene.Row(y)[x] = (x * 2) << 16 | (y * 2) << 8;
        view->onPaint = [this](ui::Canvas& canvas) {
            const ui::PixelView& t = canvas.Target();
            const ui::Rect d = ui::Intersect(
                canvas.Clip(), {canvas.OriginX(), canvas.OriginY(), scene.width, scene.height});
            for (int y = d.y; y < d.y + d.h; ++y)
                for (int x = d.x; x < d.x + d.w; ++x)
                    t.Row(y)[x] = scene.Row(y - canvas.OriginY())[x - canvas.OriginX()];
        };
    }

    void Deliver(const ui::DisplayEvent&) override {}
    std::uint64_t PictureKey() override {
        ui::LayoutTree(root);
        return ui::Painter::Key(root, hint);
    }
    const ui::Bitmap& Picture() override {
        ui::LayoutTree(root);
        return painter.Paint(root, hint);
    }
    bool PaintInto(const ui::PixelView& frame, std::uint64_t generation) override {
        ui::LayoutTree(root);
        return painter.PaintInto(root, hint, frame, generation);
    }
    bool TakeChangedAreas(std::vector<ui::Rect>& areas) override {
        areas = painter.TakeChangedAreas();
        return true;
    }

    // The play view scrolled by one row: all of it changed.
    void Scroll() {
        std::rotate(scene.pixels.begin(), scene.pixels.begin() + scene.width, scene.pixels.end());
        ++view->revision;
    }
    // One square of the play view redrawn, said as a changed part.
    void Blot(int x, int y, std::uint32_t colour) {
        for (int row = y; row < y + 6; ++row) std::fill_n(scene.Row(row) + x, 6, colour);
        view->ChangeParts({{x, y, 6, 6}});
    }

    // The picture a painter that never painted before gives: the truth to compare with.
    ui::Bitmap Whole() {
        ui::LayoutTree(root);
        ui::Painter fresh(kW, kH);
        return fresh.Paint(root, hint);
    }

    ui::Panel root;
    ui::Button* button = nullptr;
    ui::Label* label = nullptr;
    ui::CustomControl* view = nullptr;
    ui::Bitmap scene{100, 110};
    ui::HintView hint;
    ui::Painter painter{kW, kH};
};

// The first pixel where two pictures differ, "" when they are equal.
std::string FirstDifference(const ui::Bitmap& got, const ui::Bitmap& want) {
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (got.Row(y)[x] != want.Row(y)[x]) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): 0x%06X, not 0x%06X", x, y,
                              got.Row(y)[x], want.Row(y)[x]);
                return text;
            }
    return "";
}

TEST(LentFrame, HoldsExactlyThePictureThroughEveryChange) {
    struct Step {
        const char* what;
        std::function<void(TreeWindow&, LendingDisplay&)> change;
        bool force;    // as the loop presents after an exposure
        bool lending;  // whether the display lends its buffer for this present
    } steps[] = {
        {"the first picture", [](TreeWindow&, LendingDisplay&) {}, true, true},
        {"the play view scrolls", [](TreeWindow& w, LendingDisplay&) { w.Scroll(); }, false, true},
        {"a part of the play view changes",
         [](TreeWindow& w, LendingDisplay&) { w.Blot(20, 30, 0xFF0000); }, false, true},
        {"the button hidden", [](TreeWindow& w, LendingDisplay&) { w.button->SetVisible(false); },
         false, true},
        {"the button shown elsewhere",
         [](TreeWindow& w, LendingDisplay&) {
             w.button->SetVisible(true);
             w.button->SetTop(50);
         },
         false, true},
        {"the clock's label changes",
         [](TreeWindow& w, LendingDisplay&) { w.label->caption = "17"; }, false, true},
        {"a hint shown by the pointer",
         [](TreeWindow& w, LendingDisplay&) {
             w.hint = {"Exit", 120, 40};
         },
         false, true},
        {"the hint follows the pointer over the play view",
         [](TreeWindow& w, LendingDisplay&) {
             w.hint = {"Exit", 30, 20};
             w.Scroll();
         },
         false, true},
        {"the hint gone", [](TreeWindow& w, LendingDisplay&) { w.hint = {}; }, false, true},
        {"a new buffer, one small change: all of it painted",
         [](TreeWindow& w, LendingDisplay& d) {
             d.NewBuffer();
             w.Blot(50, 50, 0x00FF00);
         },
         true, true},
        {"a new buffer, the play view scrolling",
         [](TreeWindow& w, LendingDisplay& d) {
             d.NewBuffer();
             w.Scroll();
         },
         true, true},
        {"painted into its own picture: nothing lent",
         [](TreeWindow& w, LendingDisplay&) {
             w.Scroll();
             w.label->caption = "18";
         },
         false, false},
        {"its own picture again, a small change",
         [](TreeWindow& w, LendingDisplay&) { w.Blot(10, 90, 0x0000FF); }, false, false},
        {"the same buffer lent again: it missed what changed meanwhile",
         [](TreeWindow& w, LendingDisplay&) { w.Blot(70, 10, 0xFFFF00); }, false, true},
        {"the picture read between presents (a screenshot), then a small change",
         [](TreeWindow& w, LendingDisplay&) {
             EXPECT_EQ(FirstDifference(w.Picture(), w.Whole()), "") << "the screenshot";
             w.Blot(30, 60, 0xFF00FF);
         },
         false, true},
        {"the button pressed", [](TreeWindow& w, LendingDisplay&) { w.button->pressed = true; },
         false, true},
    };
    TreeWindow window;
    LendingDisplay display;
    ui::Presenter presenter(display);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        display.lending = st.lending;
        st.change(window, display);
        const int lentBefore = display.lentPresents, handedBefore = display.handedPresents;
        presenter.Present(window, st.force);
        EXPECT_EQ(display.lentPresents - lentBefore, st.lending ? 1 : 0);
        EXPECT_EQ(display.handedPresents - handedBefore, st.lending ? 0 : 1);
        const ui::Bitmap want = window.Whole();
        if (st.lending) {
            EXPECT_EQ(FirstDifference(display.Lent(), want), "") << "the buffer";
        }
        EXPECT_EQ(FirstDifference(display.screen, want), "") << "the screen";
        EXPECT_EQ(display.GuardsWritten(), std::vector<std::string>{});
    }
}

// The painter paints into a lent frame only of its picture's size; any other is left alone.
TEST(LentFrame, AFrameOfAnotherSizeIsNotPaintedInto) {
    struct Case {
        const char* what;
        int w, h;
    } cases[] = {{"narrower", kW - 1, kH}, {"lower", kW, kH - 1}, {"larger", kW + 8, kH + 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeWindow window;
        std::vector<std::uint32_t> store(static_cast<std::size_t>(c.w) * c.h, kGuard);
        const ui::PixelView frame{
            store.data(), static_cast<std::ptrdiff_t>(c.w * sizeof(std::uint32_t)), c.w, c.h};
        EXPECT_FALSE(window.PaintInto(frame, 1));
        EXPECT_EQ(std::count(store.begin(), store.end(), kGuard),
                  static_cast<std::ptrdiff_t>(store.size()));
        EXPECT_EQ(FirstDifference(window.Picture(), window.Whole()), "")
            << "its own picture is still whole";
    }
}

}  // namespace
