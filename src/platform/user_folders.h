// The folders a Linux desktop gives a program: the player's data folder, the program's own.
#pragma once

#include <string>

namespace platform {

// $XDG_DATA_HOME, or $HOME/.local/share when it is unset or empty; "" when neither is set.
std::string DataHome();

// The folder the running program was started from (where its executable lies); "" when unknown.
std::string ExecutableFolder();

// Makes `path` and any missing folders above it, each new one with mode 0700 (only the player
// may look inside). Returns whether `path` is a folder afterwards.
bool MakePrivateFolders(const std::string& path);

}  // namespace platform
