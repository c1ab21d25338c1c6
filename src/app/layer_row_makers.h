// The shapes of the layer table's rows: panels, labels, pictures, close buttons and the other
// kinds, each with the defaults the window's screens share, and the screens' fonts and colours.
#pragma once

#include "app/layer_table.h"

namespace kw::rows {

using ui::Align;
using ui::Bevel;
using ui::Cursor;

constexpr std::uint32_t kBg = ui::kGameBackground;  // the window colour
constexpr std::uint32_t kOrange = 0xFF8000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = ui::kWhite;
constexpr std::uint32_t kYellow = ui::kYellow;

// The secondary screens' look, in the main menu's palette.
constexpr std::uint32_t kCream = 0xF6F0E4;                   // the game's white, for small print
constexpr std::uint32_t kPlate = 0x280403;                   // the boxes' plate
constexpr std::uint32_t kField = 0x140000;                   // the edit boxes' field
constexpr std::uint32_t kShadow = 0x120000;                  // letters' drop shadow
constexpr ControlSkin kBoxSkin{.frame = "skinbox.bmp"};      // a raised box with an orange rim
constexpr ControlSkin kInsetSkin{.frame = "skininset.bmp"};  // a recessed edge
constexpr ControlSkin kLayerSkin{.frame = "skinlayer.bmp"};  // full-window layers' ground
constexpr ControlSkin kEditSkin{.frame = "skinedit.bmp", .caret = kYellow};
constexpr ControlSkin kShadowed{.shadow = kShadow};
constexpr ControlSkin kSaveSkin{
    .face = "skinsave.bmp", .facePressed = "skinsavedown.bmp", .faceDisabled = "skinsaveoff.bmp"};

constexpr FontStyle Sans(int height, std::uint32_t color, bool bold = false,
                         bool underline = false) {
    return {"MS Sans Serif", height, color, bold, underline};
}
constexpr FontStyle Arial(int height, std::uint32_t color, bool bold = false) {
    return {"Arial", height, color, bold, false};
}
// Labels that the start-up switches to the game font keep this face until then.
constexpr FontStyle Game(int height, std::uint32_t color, bool bold = false) {
    return Sans(height, color, bold);
}
constexpr FontStyle kSmall = Sans(11, ui::kBlack);

constexpr ControlRow PanelRow(const char* name, const char* parent, int l, int t, int w, int h,
                              bool visible, Bevel bevel, std::uint32_t color = kBg,
                              const char* caption = "") {
    return {Kind::Panel,
            name,
            parent,
            l,
            t,
            w,
            h,
            visible,
            color,
            bevel,
            caption,
            kSmall,
            Align::Center,
            false,
            "",
            Cursor::Arrow,
            "",
            Fit::TopLeft};
}

// A label of width 0 sizes itself to its caption. Every label of the screens lies over a panel
// picture or the window colour, so none paints a background of its own.
constexpr ControlRow LabelRow(const char* name, const char* parent, int l, int t, int w, int h,
                              const char* caption, FontStyle font, Align align = Align::Left,
                              const char* hint = "", Cursor cursor = Cursor::Arrow,
                              bool visible = true) {
    return {Kind::Label, name,    parent, l,     t,    w,    h,      visible, kBg,
            Bevel::None, caption, font,   align, true, hint, cursor, "",      Fit::TopLeft};
}

constexpr ControlRow PictureRow(const char* name, const char* parent, int l, int t, int w, int h,
                                const char* picture, bool transparent, bool visible = true,
                                const char* hint = "", Cursor cursor = Cursor::Arrow,
                                Fit fit = Fit::TopLeft) {
    return {Kind::Picture, name, parent, l,           t,           w,    h,      visible, kBg,
            Bevel::None,   "",   kSmall, Align::Left, transparent, hint, cursor, picture, fit};
}

// A close button in the top-right corner of a full-window layer.
constexpr ControlRow CloseRow(const char* name, const char* parent, int l, int t,
                              const char* picture) {
    return PictureRow(name, parent, l, t, 21, 21, picture, true, true, "Close", Cursor::Hand);
}

constexpr ControlRow OtherRow(Kind kind, const char* name, const char* parent, int l, int t, int w,
                              int h, bool visible = true, const char* caption = "",
                              FontStyle font = kSmall, std::uint32_t color = kBg,
                              Cursor cursor = Cursor::Arrow) {
    return {kind,        name,    parent, l,           t,     w,  h,      visible, color,
            Bevel::None, caption, font,   Align::Left, false, "", cursor, "",      Fit::TopLeft};
}

}  // namespace kw::rows
