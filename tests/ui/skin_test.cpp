// The secondary screens' look in the toolkit: frames cut in nine, buttons drawn as pictures for
// their state, letters with a drop shadow, edit boxes in a frame, and the one-line status band.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/memo.h"
#include "ui/nine_slice.h"
#include "ui/status_band.h"

namespace {

// Reads the pixel at (x, y) straight from the row, with no bounds check, so every caller keeps its
// coordinates inside the bitmap.
std::uint32_t At(const ui::Bitmap& b, int x, int y) {
    return b.Row(y)[x];
}

// Counts the pixels of r that equal color exactly; r must lie wholly inside b because At does not
// clip, and an empty r gives 0.
int Count(const ui::Bitmap& b, ui::Rect r, std::uint32_t color) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += At(b, x, y) == color;
    return n;
}

// A picture whose every pixel tells where it came from: 0x01XXYY.
std::shared_ptr<ui::Bitmap> Numbered(int w, int h) {
    // Keeps x and y in separate bytes, so pixel (3, 2) reads 0x010302; this only holds while both
    // sides stay under 256.
    auto b = std::make_shared<ui::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Row(y)[x] = 0x010000u | (x << 8) | y;
    return b;
}

// Each case gives the offset along the box, the box's length and the picture's length, then the
// picture column expected there. In these cases each corner is a third of the picture. For box 100
// and picture 48, offset 83 is 67 into the middle, 67 mod 16 is 3, and the source is 16 + 3 = 19.
// The far corner starts at 100 - 16 = 84, which maps to 32.
TEST(NineSlice, EachPlaceOfTheBoxTakesItsCornerEdgeOrTiledMiddle) {
    struct Case {
        int offset, box, picture, source;
        const char* why;
    };
    const Case cases[] = {
        {0, 100, 48, 0, "the first corner as it is"},
        {15, 100, 48, 15, "the corner's last column"},
        {16, 100, 48, 16, "the middle starts"},
        {31, 100, 48, 31, "the middle's last column"},
        {32, 100, 48, 16, "the middle tiles again"},
        {83, 100, 48, 19, "the middle tiles on up to the far corner"},
        {84, 100, 48, 32, "the far corner's first column"},
        {99, 100, 48, 47, "the far corner's last column"},
        {0, 48, 48, 0, "a box the picture's size is the picture"},
        {47, 48, 48, 47, "a box the picture's size is the picture"},
        {0, 20, 48, 0, "a box narrower than two corners: each half from its corner"},
        {9, 20, 48, 9, "the near half"},
        {10, 20, 48, 38, "the far half"},
        {19, 20, 48, 47, "the far corner's last column"},
        {5, 12, 12, 5, "a 12-pixel frame: corners of 4, middle of 4"},
        {8, 40, 12, 4, "a 12-pixel frame tiles its middle"},
    };
    // A box narrower than two corners is split in half, so offset 10 of 20 is 10 from the far end
    // and maps to 48 - 10 = 38.
    for (const Case& c : cases)
        EXPECT_EQ(ui::NineSliceSource(c.offset, c.box, c.picture), c.source)
            << c.why << ": offset " << c.offset << " of " << c.box;
}

// A 6x6 picture gives corners of 2 and a middle of columns 2 and 3. Enter puts the box's origin at
// target (5, 5) and clips to target x 5..24 and y 5..19. Offset 19 across lies in the middle: 19 -
// 2 = 17, and 17 mod 2 is 1, giving column 3. Offset 14 down gives row 2, so the expected pixel is
// 0x010302.
TEST(NineSlice, DrawsOverTheBoxLeavingKeyPixelsAndTheClip) {
    ui::Bitmap target(40, 30, 0x202020);
    auto frame = Numbered(6, 6);
    // A key pixel is skipped, so the target's own colour must stay under it.
    frame->Row(0)[0] = ui::kFrameKey;  // a rounded corner: the ground shows there
    ui::Canvas canvas(target);
    canvas.Enter(5, 5, 20, 15);  // the box reaches past the clip on the right and below
    ui::DrawNineSlice(canvas, *frame, {0, 0, 30, 20});
    EXPECT_EQ(At(target, 5, 5), 0x202020u) << "key pixel not drawn";
    EXPECT_EQ(At(target, 6, 5), 0x010100u) << "the corner's second column";
    EXPECT_EQ(At(target, 5 + 4, 5 + 2), 0x010202u) << "middle column 2 of the tiled edge";
    EXPECT_EQ(At(target, 5 + 5, 5 + 2), 0x010302u) << "middle column 3";
    EXPECT_EQ(At(target, 5 + 6, 5 + 2), 0x010202u) << "the middle again";
    EXPECT_EQ(At(target, 24, 19), 0x010302u) << "the last pixel inside the clip";
    EXPECT_EQ(At(target, 25, 10), 0x202020u) << "clipped on the right";
    EXPECT_EQ(At(target, 10, 20), 0x202020u) << "clipped below";
    EXPECT_EQ(At(target, 4, 4), 0x202020u) << "nothing before the box";
}

// Which picture a button shows: its state's own, or the resting one when the state has none,
// or none at all (the plain box) when it has no resting picture.
TEST(Button, ShowsThePictureOfItsState) {
    // Three separate pictures let the test compare pointers, so each case shows exactly which one
    // FaceNow picked.
    auto rest = std::make_shared<ui::Bitmap>(2, 2), down = std::make_shared<ui::Bitmap>(2, 2),
         off = std::make_shared<ui::Bitmap>(2, 2);
    struct Case {
        bool hasDown, hasOff, enabled, parentEnabled, pressed;
        const ui::Bitmap* shown;
    };
    // A disabled button or a disabled parent shows the disabled picture even while pressed. A
    // state without its own picture falls back to the resting one.
    const Case cases[] = {
        {true, true, true, true, false, rest.get()},   {true, true, true, true, true, down.get()},
        {true, true, false, true, false, off.get()},   {true, true, false, true, true, off.get()},
        {true, true, true, false, false, off.get()},   {false, true, true, true, true, rest.get()},
        {true, false, false, true, false, rest.get()},
    };
    for (const Case& c : cases) {
        // A new parent in each case keeps one case's enabled flags from reaching the next.
        ui::Panel parent("box");
        auto& b = parent.Make<ui::Button>("save");
        b.face = rest;
        if (c.hasDown) b.facePressed = down;
        if (c.hasOff) b.faceDisabled = off;
        b.enabled = c.enabled;
        parent.enabled = c.parentEnabled;
        b.pressed = c.pressed;
        EXPECT_EQ(b.FaceNow(), c.shown)
            << "down " << c.hasDown << " off " << c.hasOff << " enabled " << c.enabled << "/"
            << c.parentEnabled << " pressed " << c.pressed;
    }
    // With no resting picture, FaceNow gives null even though a pressed picture is set and the
    // button is pressed.
    ui::Button plain("plain");
    plain.facePressed = down;
    plain.pressed = true;
    EXPECT_EQ(plain.FaceNow(), nullptr) << "no resting picture: the plain box";
}

TEST(Render, ButtonPicturesFramesAndShadows) {
    // A headless application draws into a bitmap that RenderWindow returns, and each later call
    // draws the current state again.
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& box = app.Root().Make<ui::Panel>("Panel16");
    box.SetBounds(0, 0, 300, 200);
    box.color = 0x280403;
    // A one-colour 3x3 frame makes every corner, edge and tiled middle the same colour, so a whole
    // row and an inner pixel can both be checked against it.
    box.frame = std::make_shared<ui::Bitmap>(3, 3, 0xFF8000);
    auto& button = box.Make<ui::Button>("save");
    button.SetBounds(10, 100, 105, 33);
    button.caption = "SAVE HI-SCORE";
    button.color = 0x280403;
    // A 101x31 picture centred in the 105x33 button sits (105-101)/2 = 2 to the right and
    // (33-31)/2 = 1 down, at window (12, 101). That is where its key pixel shows the button's
    // colour.
    auto face = std::make_shared<ui::Bitmap>(101, 31, 0x5C0E0A);
    face->Row(0)[0] = ui::kFrameKey;
    button.face = face;
    button.faceDisabled = std::make_shared<ui::Bitmap>(101, 31, 0x3A1E1A);
    auto& edit = box.Make<ui::Edit>("Edit1");
    edit.SetBounds(10, 50, 113, 21);
    edit.textBackground = 0x140000;
    // Every pixel of this frame is a key except the corner, so the field inside shows
    // textBackground and only (10, 50) takes the frame's colour.
    auto field = std::make_shared<ui::Bitmap>(3, 3, ui::kFrameKey);
    field->Row(0)[0] = 0xC86014;
    edit.frame = field;
    edit.caretColor = 0xFFFF00;
    auto& title = box.Make<ui::Label>("congrat01");
    // A zero size lets the label size itself to the caption. At height 40 the shadow offset is 3,
    // which is why the shadow count below widens the box by 3.
    title.SetBounds(150, 10, 0, 0);
    title.caption = "congratulations";
    title.font.height = 40;
    title.font.color = ui::kWhite;
    title.transparent = true;
    title.shadow = 0x120000;

    const ui::Bitmap& b = app.RenderWindow();
    EXPECT_EQ(Count(b, {0, 0, 300, 1}, 0xFF8000), 300) << "the frame instead of the bevel";
    EXPECT_EQ(At(b, 150, 150), 0xFF8000u) << "the frame's middle tiled";
    EXPECT_EQ(At(b, 12, 101), 0x280403u) << "the face's key pixel shows the button's colour";
    // Every pixel of the face except its single key pixel keeps the picture's colour, so no
    // caption was drawn over it.
    EXPECT_EQ(Count(b, {12, 101, 101, 31}, 0x5C0E0A), 101 * 31 - 1)
        << "the picture centred, no caption drawn over it";
    EXPECT_EQ(At(b, 10, 50), 0xC86014u) << "the edit box's frame corner";
    EXPECT_EQ(At(b, 30, 60), 0x140000u) << "its field";
    EXPECT_GT(Count(b, {150, 10, title.Width() + 3, title.Height() + 3}, 0x120000), 20)
        << "the shadow beside the letters";
    EXPECT_GT(Count(b, {150, 10, title.Width(), title.Height()}, ui::kWhite), 20);

    // Giving the edit box focus makes the caret appear in caretColor on the next render.
    app.SetFocusControl(&edit);
    EXPECT_GT(Count(app.RenderWindow(), {12, 52, 109, 17}, 0xFFFF00), 5) << "the caret's colour";

    // Turning the button off selects faceDisabled. (60, 115) lies inside the centred picture.
    button.enabled = false;
    EXPECT_EQ(At(app.RenderWindow(), 60, 115), 0x3A1E1Au) << "the disabled picture";
}

TEST(Render, MemoLinesCastTheirShadowOnlyWhenAsked) {
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& memo = app.Root().Make<ui::Memo>("Memo1");
    memo.SetBounds(0, 0, 345, 100);
    memo.color = 0x2F0000;
    memo.font.height = 13;
    memo.font.bold = true;
    memo.font.color = ui::kWhite;
    memo.lines = {"KERBWHACK", "", "program"};
    // Before the shadow is set, the shadow colour appears nowhere, so the counts after setting it
    // come from the shadow alone.
    EXPECT_EQ(Count(app.RenderWindow(), {0, 0, 345, 100}, 0x120000), 0);
    memo.shadow = 0x120000;
    const ui::Bitmap& b = app.RenderWindow();
    EXPECT_GT(Count(b, {0, 0, 345, 17}, 0x120000), 10) << "under the first line";
    // The rows from 17 to 31 hold the empty second line, and that line has no letters to cast a
    // shadow.
    EXPECT_EQ(Count(b, {0, 17, 345, 15}, 0x120000), 0) << "the empty line casts none";
    EXPECT_GT(Count(b, {0, 32, 345, 17}, 0x120000), 10) << "under the third line";
}

// An auto-sized label grows by the shadow's offset, so the shadow of its last letter and of its
// lowest pixels is not cut off; the letters keep their place.
TEST(Label, AutoSizeMakesRoomForTheShadow) {
    // Each alignment compares a plain label with a shadowed one that has the same caption, font
    // and position.
    for (ui::Align align : {ui::Align::Left, ui::Align::Center, ui::Align::Right}) {
        ui::Label plain("plain"), shadowed("shadowed");
        for (ui::Label* l : {&plain, &shadowed}) {
            l->SetBounds(100, 10, 0, 0);
            l->caption = "150";
            l->font.height = 21;
            l->alignment = align;
        }
        shadowed.shadow = 0x120000;
        // UpdateLayout sizes both labels from their captions. At height 21 the shadow offset is 2,
        // hence the +2 in width and in height.
        plain.UpdateLayout();
        shadowed.UpdateLayout();
        EXPECT_EQ(shadowed.Width(), plain.Width() + 2);
        EXPECT_EQ(shadowed.Height(), plain.Height() + 2);
        // A right-aligned label grows to the left so that its right edge stays put; the other
        // alignments grow to the right.
        if (align == ui::Align::Right)
            EXPECT_EQ(shadowed.Left(), plain.Left() - 2) << "the right edge stays";
        else
            EXPECT_EQ(shadowed.Left(), plain.Left());
    }
    ui::Application app(ui::WindowOptions{.headless = true});
    auto& label = app.Root().Make<ui::Label>("higscore");
    label.SetBounds(10, 10, 0, 0);
    label.caption = "|";
    label.font.height = 21;
    label.font.color = ui::kWhite;
    label.transparent = true;
    label.alignment = ui::Align::Center;
    label.shadow = 0x120000;
    const ui::Bitmap& b = app.RenderWindow();
    // The last column and the last row inside the label's bounds, which the shadow must not pass.
    const int right = 10 + label.Width() - 1, bottom = 10 + label.Height() - 1;
    int inkRight = -1, shadowRight = -1;
    // Scans the top-left 60x60 area for the rightmost pixel of the letters and the rightmost pixel
    // of the shadow.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            if (At(b, x, y) == ui::kWhite) inkRight = std::max(inkRight, x);
            if (At(b, x, y) == 0x120000u) shadowRight = std::max(shadowRight, x);
        }
    EXPECT_EQ(shadowRight, inkRight + 2) << "the whole shadow beside the letters is drawn";
    EXPECT_LE(shadowRight, right) << "inside the bounds";
    EXPECT_EQ(Count(b, {0, bottom + 1, 60, 10}, 0x120000), 0);
}

TEST(Label, ShadowOffsetGrowsWithTheLetters) {
    // Each pair gives a font height and its expected offset: 1 through 17, 2 from 18 through 29,
    // and 3 from 30.
    const std::pair<int, int> cases[] = {{11, 1}, {13, 1}, {17, 1}, {18, 2},
                                         {21, 2}, {29, 2}, {30, 3}, {40, 3}};
    for (auto [height, offset] : cases)
        EXPECT_EQ(ui::Label::ShadowOffset(height), offset) << "height " << height;
}

TEST(StatusBand, MarkerAndTextPlaces) {
    struct Case {
        int w, h;
        ui::Rect mark;
        int textX, textW;
    };
    // In these cases the text starts 6 past the marker, 6 + 11 + 6 = 23, and takes the rest of the
    // width less 6: 392 - 23 - 6 = 363. When that comes out negative, as in 20 - 23 - 6, the width
    // is 0.
    const Case cases[] = {
        {392, 19, {6, 4, 11, 11}, 23, 363},   // the e-mail form's band
        {392, 30, {6, 10, 11, 11}, 23, 363},  // a taller band keeps the marker's size
        {200, 12, {6, 4, 4, 4}, 16, 178},     // a thin one shrinks it
        {20, 19, {6, 4, 11, 11}, 23, 0},      // no room left for text
    };
    for (const Case& c : cases) {
        const ui::BandLayout at = ui::LayOutBand(c.w, c.h);
        EXPECT_EQ(at.mark, c.mark) << c.w << " x " << c.h;
        EXPECT_EQ(at.textX, c.textX) << c.w << " x " << c.h;
        EXPECT_EQ(at.textW, c.textW) << c.w << " x " << c.h;
    }
}

TEST(StatusBand, TextIsCutToFitWithDots) {
    ui::Font font;
    font.height = 11;
    int whole = 0, h = 0;
    const std::string line = "failed: the server did not answer (10060)";
    // MeasureText writes the line's width into whole and its height into h. The first check then
    // gives FitBandText exactly that width.
    ui::Canvas::MeasureText(line, font, whole, h);
    EXPECT_EQ(ui::FitBandText(line, font, whole), line) << "fits exactly";
    const std::string cut = ui::FitBandText(line, font, whole - 1);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // rfind with position 0 only matches at the start, so this checks that the text kept before
    // the dots is a prefix of the line.
    EXPECT_EQ(line.rfind(cut.substr(0, cut.size() - 3), 0), 0u) << "the start of the line";
    int w = 0;
    ui::Canvas::MeasureText(cut, font, w, h);
    EXPECT_LE(w, whole - 1);
    // A width of 2 leaves no room even for the dots, so the result is empty instead of partial
    // dots.
    EXPECT_EQ(ui::FitBandText(line, font, 2), "") << "not even the dots fit";
    EXPECT_EQ(ui::FitBandText("", font, 0), "");
}

TEST(StatusBand, PaintsItsToneInsideItsBoxOnly) {
    ui::Font font;
    font.height = 11;
    for (ui::BandTone tone : {ui::BandTone::Busy, ui::BandTone::Failure}) {
        ui::Bitmap target(420, 60, 0x202020);
        ui::Canvas canvas(target);
        // The band covers rows 30 to 48, so row 49 is the first row checked as untouched below it.
        const ui::Rect band{6, 30, 392, 19};
        ui::DrawStatusBand(canvas, band, "sending...", font, tone);
        EXPECT_EQ(Count(target, {6, 30, 392, 1}, ui::kBandRule), 392) << "the rule on top";
        EXPECT_EQ(Count(target, {0, 0, 420, 30}, 0x202020), 420 * 30) << "nothing above";
        EXPECT_EQ(Count(target, {0, 49, 420, 11}, 0x202020), 420 * 11) << "nothing below";
        const std::uint32_t text =
            tone == ui::BandTone::Busy ? ui::kBandBusyText : ui::kBandFailureText;
        // The text starts at x 6 + 23, which is LayOutBand's textX for a 392x19 band, and at y 32,
        // below the rule.
        const ui::Rect textArea{6 + 23, 32, 100, 17};
        // Counts the pixels that are not the plate's colour. More than 30 of them means letters
        // were drawn.
        EXPECT_GT(textArea.w * textArea.h - Count(target, textArea, ui::kBandPlate), 30)
            << "letters on the plate";
        EXPECT_GT(Count(target, textArea, text), 0) << "the text in the tone";
        const std::uint32_t mark =
            tone == ui::BandTone::Busy ? ui::kBandRule : ui::kBandFailureMark;
        // The marker sits at the band's corner plus (6, 4), where LayOutBand places it for a band
        // 19 high.
        EXPECT_EQ(At(target, 6 + 6, 30 + 4), mark) << "the marker's corner";
    }
}

}  // namespace
