// The window's layers and controls as rows of data: one row per control, parents before their
// children, siblings bottom to top (a later row covers an earlier one).
#pragma once

#include <cstdint>
#include <span>

#include "ui/control.h"

namespace kw {

enum class Kind { Panel, Label, Picture, Edit, Button, TrackBar, ListBox, ScrollBox, Custom, Memo };

struct FontStyle {
    const char* name = "MS Sans Serif";
    int height = 11;
    std::uint32_t color = ui::kBlack;
    bool bold = false;
    bool underline = false;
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
};

// Every control of the window, in building order.
std::span<const ControlRow> WindowRows();

// Labels that take the game font at start-up, in the order the start-up sets it.
std::span<const char* const> GameFontLabels();

}  // namespace kw
