// The game's state as the journal's digests hold it: the dump's JSON object flattened into
// fields ("lives", "captions.score", "timers.mizi.enabled"), each value as its JSON text.
#pragma once

#include <string_view>

#include "ui/journal.h"

namespace kw {

// Nested objects give dotted names; arrays and scalars are one field each. Input that is not a
// JSON object gives what was read up to the fault.
ui::JournalFields FlattenJson(std::string_view json);

}  // namespace kw
