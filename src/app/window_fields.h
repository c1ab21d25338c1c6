// Points the window's named control fields at the controls of the built tree.
#pragma once

#include <cstddef>

#include "app/game_window.h"

namespace kw {

// Every control field gets the control of its name; a missing control or one of another kind
// is a fault of the layer table and throws std::logic_error.
void BindFields(GameWindow& window, ui::Control& root);

// How many control fields the window has.
std::size_t BoundFieldCount();

}  // namespace kw
