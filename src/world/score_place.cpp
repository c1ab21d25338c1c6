// The player's copy of the hi-score table.
#include "world/score_place.h"

#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/user_folders.h"
#include "world/score_file.h"

void PreparePlayerScoreFile() {
    // An empty template means the data folder's own file is used, so nothing is copied.
    if (scoreFileTemplate.empty()) return;
    std::error_code ec;
    const std::filesystem::path path(scoreFilePath);
    // An existing file is never overwritten by the template.
    if (std::filesystem::exists(path, ec)) return;
    if (!platform::MakePrivateFolders(path.parent_path().string())) return;
    // If the template cannot be read, nothing is written and the later read reports the missing
    // file.
    if (const auto shipped = platform::ReadWholeFile(scoreFileTemplate))
        platform::ReplaceFileAtomically(scoreFilePath, *shipped);
}
