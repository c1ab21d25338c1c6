// The window's layers and controls as rows of data: one row per control holds everything of it
// (kind, geometry, look, the field of GameControls it fills and the handlers of its events);
// parents come before their children, siblings bottom to top (a later row covers an earlier one).
#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "ui/control.h"
#include "world/game_controls.h"

namespace kw {

enum class Kind { Panel, Label, Picture, Edit, Button, TrackBar, ListBox, ScrollBox, Custom, Memo };

// The field of GameControls that points to a control once it is built.
using ControlField =
    std::variant<std::monostate, ui::Panel * GameControls::*, ui::Label * GameControls::*,
                 ui::Picture * GameControls::*, ui::Edit * GameControls::*,
                 ui::Button * GameControls::*, ui::TrackBar * GameControls::*,
                 ui::ListBox * GameControls::*, ui::ScrollBox * GameControls::*,
                 ui::CustomControl * GameControls::*, ui::Memo * GameControls::*>;

// Handlers of a control's events.
using EventHandler = void (*)(GameControls&);
using MoveHandler = void (*)(GameControls&, int x, int y);
struct ControlEvents {
    EventHandler click = nullptr;   // a left click (press and release on it)
    MoveHandler move = nullptr;     // the pointer moving over it
    EventHandler change = nullptr;  // a track bar's position changed
    EventHandler enter = nullptr;   // Enter pressed in an edit box
};

struct FontStyle {
    const char* name = "MS Sans Serif";
    int height = 11;
    std::uint32_t color = ui::kBlack;
    bool bold = false;
    bool underline = false;
};

// The game's look on the secondary screens: frame pictures, button pictures, shadows under
// letters. Pictures are embedded file names, "" for none.
struct ControlSkin {
    const char* frame = "";  // panels and edit boxes: a frame cut in nine, over the colour
    const char* face = "";   // buttons: the picture at rest, held down and disabled
    const char* facePressed = "";
    const char* faceDisabled = "";
    std::uint32_t shadow = ui::Label::kNoShadow;  // labels and memos: the letters' drop shadow
    std::uint32_t caret = ui::kBlack;             // edit boxes: the caret's colour
};

// How a picture sits in its control.
enum class Fit { TopLeft, Center, Stretch };

struct ControlRow {
    Kind kind;
    const char* name;
    const char* parent;            // "" for a layer of the window itself
    int left, top, width, height;  // a left-aligned label (or one of width 0) sizes itself
    bool visible;
    std::uint32_t color;  // background of panels, labels and edit boxes
    ui::Bevel bevel;
    const char* caption;  // label, panel and button caption; initial text of an edit box
    FontStyle font;
    ui::Align align;
    bool transparent;  // labels: no background; pictures: the key colour is not drawn
    const char* hint;
    ui::Cursor cursor;
    const char* picture;  // embedded file name of a picture control, "" for none
    Fit fit;
    ControlField field = {};  // where GameControls keeps it
    ControlEvents on = {};    // its handlers
    ControlSkin skin = {};    // its look beyond the plain control

    constexpr ControlRow Field(ControlField f) const {
        ControlRow r = *this;
        r.field = f;
        return r;
    }
    constexpr ControlRow On(ControlEvents events) const {
        ControlRow r = *this;
        r.on = events;
        return r;
    }
    constexpr ControlRow Skin(ControlSkin look) const {
        ControlRow r = *this;
        r.skin = look;
        return r;
    }
};

// Every control of the window, in building order.
std::span<const ControlRow> WindowRows();

}  // namespace kw
