// Opening an address with a desktop program (xdg-open), started directly, never through a shell.
#pragma once

#include <string>

namespace platform {

// Starts `program url`, the program looked up on PATH, in a session of its own with stdin from
// /dev/null and default signal handling; a small waiter thread reaps it when it ends, so no
// zombie is left behind. Returns the child's process id, or -1 when it could not be started.
int OpenUrl(const std::string& url, const std::string& program = "xdg-open");

}  // namespace platform
