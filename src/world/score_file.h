// The one-entry hi-score file: reading its lines, writing them back safely, and its numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the hi-score table lives, relative to the working directory; tests point it elsewhere.
inline std::string scoreFilePath = "data/score.dat";

struct ScoreRead {
    bool ok = false;                 // the file could be opened and read
    std::vector<std::string> lines;  // its lines without their ends
};

// CR LF, a lone CR or a lone LF each end a line; a last line without an end still counts.
std::vector<std::string> SplitScoreLines(const std::string& bytes);
// Each line followed by CR LF.
std::string JoinScoreLines(const std::vector<std::string>& lines);

ScoreRead ReadScoreFile(const std::string& path);
// Replaces the file atomically (platform::ReplaceFileAtomically), so a failed save leaves the
// old file as it was. Returns whether the new file is in place.
bool WriteScoreFile(const std::string& path, const std::vector<std::string>& lines);

// A decimal integer as the stored best score: blanks before it, an optional sign, digits, and
// nothing else, within the 32-bit range.
std::optional<std::int32_t> ParseScore(const std::string& text);

// The messages a failed read or write shows, as the game always worded them.
std::string CannotOpenMessage(const std::string& path);
std::string CannotCreateMessage(const std::string& path);
std::string ListIndexMessage(int index);
std::string NotAnIntegerMessage(const std::string& text);
