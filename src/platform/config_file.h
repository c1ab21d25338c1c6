// The game's settings file, $XDG_CONFIG_HOME/kerbwhack/kerbwhack.conf: found, read and written
// back atomically, its owner's permissions kept.
#pragma once

#include <string>

#include "platform/ini_document.h"

namespace platform {

// $XDG_CONFIG_HOME/kerbwhack/kerbwhack.conf, or ~/.config/kerbwhack/kerbwhack.conf when
// XDG_CONFIG_HOME is unset or not absolute; "" when neither it nor HOME is known.
std::string ConfigFilePath();

struct LoadedConfig {
    IniDocument document;
    // Empty when the file was read or is not there yet; otherwise why it was not used (the
    // document is then empty and must not be written over the file).
    std::string warning;
};

LoadedConfig LoadConfig(const std::string& path);

// Writes the document over the file atomically, creating its folder (0700) when needed. An
// existing file keeps its mode; a new one gets 0600, as it may hold a password. Returns "" or
// why it failed.
std::string SaveConfig(const std::string& path, const IniDocument& document);

}  // namespace platform
