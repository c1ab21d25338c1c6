// Reading a whole file into memory.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace platform {

// The bytes of the ordinary file at `path`, or nothing when it cannot be opened or read, is not
// an ordinary file (a folder, a pipe or a device) or holds more than `maxBytes`. Never more than
// `maxBytes` + 1 bytes are read, and opening a pipe does not wait for a writer.
std::optional<std::string> ReadWholeFile(
    const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Whether `path` is an ordinary file of more than `bytes`.
bool FileLargerThan(const std::string& path, std::size_t bytes);

}  // namespace platform
