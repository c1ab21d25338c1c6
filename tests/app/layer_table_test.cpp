// The window's layer rows and the builder: geometry agrees with the picture catalogue, the layers
// stack in their order, and faults of a table are caught when the window is built.
#include "app/layer_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

#include "../assets/stored_screen_pictures.h"
#include "app/window_builder.h"
#include "app/window_text.h"
#include "ui/codepage.h"

namespace {

using kw::ControlRow;
using kw::Kind;

std::shared_ptr<const ui::Bitmap> NoPictures(const std::string&, std::string& error) {
    error = "left out by the test";
    return nullptr;
}

TEST(LayerRows, NamesAreUniqueAndParentsComeFirst) {
    std::set<std::string> seen;
    for (const ControlRow& r : kw::WindowRows()) {
        EXPECT_TRUE(seen.insert(r.name).second) << r.name << " appears twice";
        if (*r.parent) {
            EXPECT_TRUE(seen.count(r.parent)) << r.name << " precedes " << r.parent;
        }
    }
}

// Every picture row shows a stored screen picture, keyed exactly when its file is stored keyed,
// and every stored screen picture is shown by a row.
TEST(LayerRows, PicturesAreTheStoredScreenPictures) {
    std::map<std::string, const kw_test::StoredScreenPicture*> stored;
    for (const auto& p : kw_test::kStoredScreenPictures) stored[p.file] = &p;
    std::set<std::string> shown;
    for (const ControlRow& r : kw::WindowRows()) {
        if (r.kind != Kind::Picture) continue;
        SCOPED_TRACE(r.name);
        auto it = stored.find(r.picture);
        ASSERT_NE(it, stored.end()) << r.picture << " is no stored screen picture";
        EXPECT_EQ(r.transparent, it->second->keyed);
        shown.insert(r.picture);
    }
    EXPECT_EQ(shown.size(), stored.size());
}

// Binding the real table fills every control field of GameControls, and each row's handlers
// reach the controls' events.
TEST(LayerRows, BindingFillsEveryControlFieldAndEvent) {
    ui::Control root("root");
    kw::BuildControls(root, kw::WindowRows(), NoPictures);
    GameControls controls;
    kw::BindControls(kw::WindowRows(), root, controls);
    std::size_t clicks = 0, moves = 0;
    for (const ControlRow& r : kw::WindowRows()) {
        SCOPED_TRACE(r.name);
        const ui::Control* c = root.Find(r.name);
        ASSERT_NE(c, nullptr);
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), std::monostate>)
                    ADD_FAILURE() << "no field";
                else
                    EXPECT_EQ(controls.*member, c);
            },
            r.field);
        EXPECT_EQ(r.on.click != nullptr, static_cast<bool>(c->onClick));
        EXPECT_EQ(r.on.move != nullptr, static_cast<bool>(c->onMouseMove));
        clicks += r.on.click != nullptr;
        moves += r.on.move != nullptr;
    }
    EXPECT_EQ(clicks, 21u);
    EXPECT_EQ(moves, 10u);
    EXPECT_TRUE(static_cast<bool>(controls.TrackBar1->onChange));
    EXPECT_EQ(controls.Image21->Name(), "Image21");
    EXPECT_EQ(controls.DXDraw1Control->Name(), "DXDraw1");
}

// The screens are layers of the window, bottom to top; their geometry and start state.
TEST(LayerRows, LayersStackInTheirOrder) {
    struct Layer {
        const char* name;
        int left, top, width, height;
        bool visible;
    };
    const Layer expected[] = {
        {"ScrollBox1", 0, 0, 700, 601, true}, {"Panel2", 696, 0, 105, 600, true},
        {"Panel1", 0, 0, 800, 600, true},     {"nextlevel", 0, 0, 801, 601, false},
        {"credity", -1, -1, 801, 601, false}, {"Panel15", 0, 598, 801, 3, false},
        {"help", -1, -1, 801, 601, false},    {"intro", 0, 0, 801, 601, true},
    };
    ui::Control root("root");
    kw::BuildControls(root, kw::WindowRows(), NoPictures);
    ASSERT_EQ(root.Children().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ui::Control& c = *root.Children()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.Name(), expected[i].name);
        EXPECT_EQ(c.Left(), expected[i].left);
        EXPECT_EQ(c.Top(), expected[i].top);
        EXPECT_EQ(c.Width(), expected[i].width);
        EXPECT_EQ(c.Height(), expected[i].height);
        EXPECT_EQ(c.Visible(), expected[i].visible);
    }
}

// A few controls whose every property the builder must carry over.
TEST(WindowBuilder, CarriesTheRowsOver) {
    ui::Control root("root");
    kw::BuildControls(root, kw::WindowRows(), NoPictures);

    auto* uroven = dynamic_cast<ui::Label*>(root.Find("uroven"));
    ASSERT_NE(uroven, nullptr);
    EXPECT_EQ(uroven->Parent()->Name(), "Panel2");
    EXPECT_EQ(uroven->caption, "1");
    EXPECT_EQ(uroven->font.height, 20);
    EXPECT_EQ(uroven->font.color, ui::kYellow);
    EXPECT_TRUE(uroven->autoSize);

    auto* completed = dynamic_cast<ui::Label*>(root.Find("completedlevel"));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->alignment, ui::Align::Center);
    EXPECT_FALSE(completed->autoSize);
    EXPECT_EQ(completed->Width(), 266);

    auto* hiscore = dynamic_cast<ui::Panel*>(root.Find("hiscore"));
    ASSERT_NE(hiscore, nullptr);
    EXPECT_EQ(hiscore->Parent()->Name(), "Panel1");
    EXPECT_EQ(hiscore->bevel, ui::Bevel::LoweredInner);
    EXPECT_EQ(hiscore->caption, "hiscore");
    EXPECT_FALSE(hiscore->Visible());

    auto* startsb = dynamic_cast<ui::Picture*>(root.Find("startsb"));
    ASSERT_NE(startsb, nullptr);
    EXPECT_EQ(startsb->cursor, ui::Cursor::Hand);
    EXPECT_FALSE(startsb->Visible());

    auto* lightson = root.Find("lightson");
    ASSERT_NE(lightson, nullptr);
    EXPECT_EQ(lightson->hint, "Lights are ON");

    auto* mail = dynamic_cast<ui::Edit*>(root.Find("mail"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->text, "your.name@example.com");

    EXPECT_NE(dynamic_cast<ui::Button*>(root.Find("save")), nullptr);
    EXPECT_NE(dynamic_cast<ui::TrackBar*>(root.Find("TrackBar1")), nullptr);
    EXPECT_NE(dynamic_cast<ui::ScrollBox*>(root.Find("creditssb")), nullptr);
    EXPECT_NE(dynamic_cast<ui::CustomControl*>(root.Find("DXDraw1")), nullptr);
}

// A row of the test tables with only what the cases vary; the rest as a plain visible control.
ControlRow TestRow(Kind kind, const char* name, const char* parent, ui::Rect bounds,
                   const char* caption, const char* picture, bool transparent) {
    return {kind,
            name,
            parent,
            bounds.x,
            bounds.y,
            bounds.w,
            bounds.h,
            true,
            0,
            ui::Bevel::None,
            caption,
            {},
            ui::Align::Left,
            transparent,
            "",
            ui::Cursor::Arrow,
            picture,
            kw::Fit::TopLeft};
}

TEST(WindowBuilder, MissingPicturesAreNamedAndLeaveTheControlEmpty) {
    const ControlRow rows[] = {
        TestRow(Kind::Panel, "box", "", {0, 0, 100, 100}, "", "", false),
        TestRow(Kind::Picture, "pic", "box", {1, 2, 3, 4}, "", "nowhere.bmp", true),
    };
    ui::Control root("root");
    const auto missing = kw::BuildControls(root, rows, NoPictures);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].control, "pic");
    EXPECT_EQ(missing[0].file, "nowhere.bmp");
    EXPECT_EQ(missing[0].reason, "left out by the test");
    auto* pic = dynamic_cast<ui::Picture*>(root.Find("pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->picture, nullptr);
}

TEST(WindowBuilder, KeyColourIsTheBottomLeftPixel) {
    const ControlRow rows[] = {
        TestRow(Kind::Picture, "pic", "", {0, 0, 2, 2}, "", "p.bmp", true),
    };
    auto load = [](const std::string&, std::string&) {
        auto bmp = std::make_shared<ui::Bitmap>(2, 2, 0x112233);
        bmp->Row(1)[0] = 0x00FF00;
        return std::shared_ptr<const ui::Bitmap>(bmp);
    };
    ui::Control root("root");
    EXPECT_TRUE(kw::BuildControls(root, rows, load).empty());
    auto* pic = dynamic_cast<ui::Picture*>(root.Find("pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->transparent);
    EXPECT_EQ(pic->transparentColor, 0x00FF00u);
}

// Given a list for later, the builder puts off the pictures of controls that are not showing
// (hidden themselves or inside a hidden parent) and loads the rest; a picture put off comes
// later with its key colour, and one that cannot be loaded is named then.
TEST(WindowBuilder, PicturesOfControlsNotShowingArePutOff) {
    ControlRow rows[] = {
        TestRow(Kind::Panel, "shown", "", {0, 0, 100, 100}, "", "", false),
        TestRow(Kind::Picture, "onShown", "shown", {0, 0, 2, 2}, "", "a.bmp", true),
        TestRow(Kind::Panel, "hidden", "", {0, 0, 100, 100}, "", "", false),
        TestRow(Kind::Picture, "inHidden", "hidden", {0, 0, 2, 2}, "", "b.bmp", true),
        TestRow(Kind::Picture, "itselfHidden", "shown", {0, 0, 2, 2}, "", "missing.bmp", true),
    };
    rows[2].visible = false;
    rows[4].visible = false;
    std::vector<std::string> asked;
    auto load = [&asked](const std::string& file,
                         std::string& error) -> std::shared_ptr<const ui::Bitmap> {
        asked.push_back(file);
        if (file == "missing.bmp") {
            error = "not there";
            return nullptr;
        }
        auto bmp = std::make_shared<ui::Bitmap>(2, 2, 0x112233);
        bmp->Row(1)[0] = file == "a.bmp" ? 0x00FF00 : 0xFF00FF;
        return bmp;
    };
    ui::Control root("root");
    std::vector<kw::PendingPicture> later;
    EXPECT_TRUE(kw::BuildControls(root, rows, load, &later).empty());
    EXPECT_EQ(asked, std::vector<std::string>{"a.bmp"});
    auto* onShown = dynamic_cast<ui::Picture*>(root.Find("onShown"));
    auto* inHidden = dynamic_cast<ui::Picture*>(root.Find("inHidden"));
    ASSERT_NE(onShown, nullptr);
    ASSERT_NE(inHidden, nullptr);
    EXPECT_NE(onShown->picture, nullptr);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].control, inHidden);
    EXPECT_EQ(later[0].file, "b.bmp");
    EXPECT_EQ(later[1].file, "missing.bmp");
    EXPECT_EQ(inHidden->picture, nullptr);

    EXPECT_FALSE(kw::LoadPendingPicture(later[0], load).has_value());
    ASSERT_NE(inHidden->picture, nullptr);
    EXPECT_EQ(inHidden->transparentColor, 0xFF00FFu);
    const auto missing = kw::LoadPendingPicture(later[1], load);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->control, "itselfHidden");
    EXPECT_EQ(missing->file, "missing.bmp");
    EXPECT_EQ(missing->reason, "not there");

    // Without a list, everything is loaded at once, as before.
    ui::Control eager("root");
    asked.clear();
    EXPECT_EQ(kw::BuildControls(eager, rows, load).size(), 1u);
    EXPECT_EQ(asked, (std::vector<std::string>{"a.bmp", "b.bmp", "missing.bmp"}));
}

TEST(WindowBuilder, FaultsOfATableAreCaught) {
    const ControlRow orphan[] = {
        TestRow(Kind::Label, "lost", "nobody", {0, 0, 0, 0}, "x", "", true),
    };
    const ControlRow twice[] = {
        TestRow(Kind::Panel, "p", "", {0, 0, 1, 1}, "", "", false),
        TestRow(Kind::Panel, "p", "", {0, 0, 1, 1}, "", "", false),
    };
    ui::Control a("root"), b("root");
    EXPECT_THROW(kw::BuildControls(a, orphan, NoPictures), std::logic_error);
    EXPECT_THROW(kw::BuildControls(b, twice, NoPictures), std::logic_error);
}

void NoHandler(GameControls&) {}

// A row whose field is missing or of another kind than its control, or a change handler on a
// control that is no track bar, is caught when the window binds its controls.
TEST(WindowBuilder, FaultsOfBindingAreCaught) {
    const ControlRow label = TestRow(Kind::Label, "score", "", {0, 0, 0, 0}, "0", "", true);
    const ControlRow cases[] = {
        label,                               // no field
        label.Field(&GameControls::Panel1),  // a label bound to a panel field
        label.Field(&GameControls::score).On({.change = NoHandler}),  // no track bar
    };
    for (const ControlRow& row : cases) {
        ui::Control root("root");
        kw::BuildControls(root, std::span(&row, 1), NoPictures);
        GameControls controls;
        EXPECT_THROW(kw::BindControls(std::span(&row, 1), root, controls), std::logic_error);
    }
    ui::Control root("root");
    const ControlRow good = label.Field(&GameControls::score).On({.click = NoHandler});
    kw::BuildControls(root, std::span(&good, 1), NoPictures);
    GameControls controls;
    kw::BindControls(std::span(&good, 1), root, controls);
    EXPECT_EQ(controls.score, root.Find("score"));
}

// Every picture of the window is built into the program and decodes.
TEST(WindowBuilder, EveryEmbeddedPictureLoads) {
    for (const ControlRow& r : kw::WindowRows()) {
        if (r.kind != Kind::Picture) continue;
        std::string error;
        auto bmp = kw::LoadEmbeddedPicture(r.picture, error);
        EXPECT_NE(bmp, nullptr) << r.picture << ": " << error;
    }
}

// The screens' frames and button pictures are built into the program: a frame cuts in nine
// (whole thirds) and is no bigger than the smallest box it frames, a button's pictures fit it.
TEST(WindowBuilder, EverySkinPictureLoadsAndFitsItsControl) {
    int skinned = 0;
    for (const ControlRow& r : kw::WindowRows()) {
        SCOPED_TRACE(r.name);
        for (const char* file :
             {r.skin.frame, r.skin.face, r.skin.facePressed, r.skin.faceDisabled}) {
            if (!*file) continue;
            ++skinned;
            std::string error;
            auto bmp = kw::LoadEmbeddedPicture(file, error);
            ASSERT_NE(bmp, nullptr) << file << ": " << error;
            if (file == r.skin.frame) {
                EXPECT_EQ(bmp->width % 3, 0) << file;
                EXPECT_EQ(bmp->height % 3, 0) << file;
                EXPECT_LE(bmp->width, r.width) << file;
                EXPECT_LE(bmp->height, r.height) << file;
            } else {
                EXPECT_EQ(r.kind, Kind::Button);
                EXPECT_LE(bmp->width, r.width) << file;
                EXPECT_LE(bmp->height, r.height) << file;
            }
        }
    }
    EXPECT_GT(skinned, 0);
    // Building the real table with the embedded pictures misses none of them.
    ui::Control root("root");
    EXPECT_TRUE(kw::BuildControls(root, kw::WindowRows(), kw::LoadEmbeddedPicture).empty());
    auto* save = dynamic_cast<ui::Button*>(root.Find("save"));
    ASSERT_NE(save, nullptr);
    EXPECT_NE(save->face, nullptr);
    EXPECT_NE(save->faceDisabled, nullptr);
    auto* edit = dynamic_cast<ui::Edit*>(root.Find("Edit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(edit->frame, nullptr);
    EXPECT_NE(edit->caretColor, edit->textBackground) << "the caret shows on the field";
}

// The window's texts in the game's code page: a letter the code page lacks keeps its base letter.
TEST(WindowText, ConvertsToTheCodePage) {
    struct Case {
        const char* codePage;
        const char* utf8;
        const char* expected;
    };
    const Case cases[] = {
        {"CP1250", "Česky",
         "\xC8"
         "esky"},
        {"CP1252", "Česky", "Cesky"},
        {"CP1252", "Žluťoučký kůň", "\x8Elutouck\xFD kun"},  // Ž and ý are in it
        {"CP1252", "Lights are ON", "Lights are ON"},
        {"CP1251", "Česky", "Cesky"},
        {"CP1252", "\xF0\x9F\x98\x80!", "!"},  // nothing to fall back on: dropped
    };
    const std::string saved = ui::CodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + c.utf8);
        ui::SetCodePage(c.codePage);
        EXPECT_EQ(kw::ToWindowText(c.utf8), c.expected);
    }
    ui::SetCodePage(saved);
}

}  // namespace
