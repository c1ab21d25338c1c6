// The picture over the play view while a level is paused: the view dimmed, and a band in the
// game's face saying so.
#pragma once

#include "ui/control.h"

namespace kw {

// Adds the picture, hidden, on top of the window's controls over the play view `over`.
ui::CustomControl& AddPausePicture(ui::Control& root, const ui::Rect& over);

}  // namespace kw
