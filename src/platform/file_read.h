// Reading a whole file into memory.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The bytes of the file at `path`, or nothing when it cannot be opened or read (a folder
// cannot be read).
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace platform
