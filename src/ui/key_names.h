// The key names of scripted runs ("Up", "A", "F1", "KPEnter", "Shift") and their SDL scancodes.
#pragma once

#include <string_view>

namespace ui {

// The scancode of a key name (case ignored), or -1 for a name that is not a key.
int ScancodeForKeyName(std::string_view name);

}  // namespace ui
