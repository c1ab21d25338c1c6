// The game variables listed by name, so that a dump can show every one of them.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

namespace kw {

struct GameVariable {
    const char* name;
    std::variant<bool*, std::int32_t*, double*> value;
};

// Every variable of world/game_state.h, in the order declared there.
std::span<const GameVariable> GameVariables();

}  // namespace kw
