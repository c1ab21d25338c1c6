// Replacing a whole file so that a crash or a power cut leaves either the old file or the new one.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` to a temporary file beside `path` (`path`.PID.tmp), flushes it to the disk and
// renames it over `path`, then flushes the folder so the rename lasts too. The new file is an
// ordinary one, readable by all (0644). On failure the temporary file is removed and the old
// file is left as it was. Temporaries left by saves of processes that no longer run (killed
// mid-save) are removed first. Returns whether the new file is in place.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);
// The same with the new file's permission bits given (0600 for a file only its owner may read).
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode);

}  // namespace platform
