// What the score e-mail adds to the screens: the form's status band, one line over the bottom
// of Panel11 inside its frame ("sending…" or why the send failed), and the "score sent" notice
// on the main menu. Both are drawn in the menu's colours with the game's face.
#pragma once

#include "ui/control.h"

namespace kw {

// Adds the band, hidden, on top of the form's other controls; it paints the form's status line.
ui::CustomControl& AddMailStatusBand(ui::Control& form);
// Adds the notice, hidden, on top of the main menu's other controls.
ui::CustomControl& AddSentNotice(ui::Control& menu);

}  // namespace kw
