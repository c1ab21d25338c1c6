// The one-entry hi-score file: reading its lines, writing them back safely, and its numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the hi-score table lives, relative to the working directory; tests point it elsewhere.
inline std::string scoreFilePath = "data/score.dat";

// A score file holds a name and a number. A file much larger than that is not one: it is neither
// read into memory nor replaced, since a save writes back every line it read.
inline constexpr std::size_t kMaxScoreFileBytes = 64 * 1024;

struct ScoreRead {
    bool ok = false;                 // the file could be opened and read, and is not too large
    std::vector<std::string> lines;  // its lines without their ends
};

// CR LF, a lone CR or a lone LF each end a line; a last line without an end still counts.
std::vector<std::string> SplitScoreLines(const std::string& bytes);
// Each line followed by CR LF.
std::string JoinScoreLines(const std::vector<std::string>& lines);

ScoreRead ReadScoreFile(const std::string& path);
// Replaces the file atomically (platform::ReplaceFileAtomically), so a failed save leaves the
// old file as it was. A file too large to be read is left alone, and no file is written that
// would be too large to read back. Returns whether the new file is in place.
bool WriteScoreFile(const std::string& path, const std::vector<std::string>& lines);

// A decimal integer as the stored best score: blanks before it, an optional sign, digits, and
// nothing else, within the 32-bit range.
std::optional<std::int32_t> ParseScore(const std::string& text);

// The messages a failed read or write shows, as the game always worded them.
std::string CannotOpenMessage(const std::string& path);
std::string CannotCreateMessage(const std::string& path);
std::string ListIndexMessage(int index);
std::string NotAnIntegerMessage(const std::string& text);
