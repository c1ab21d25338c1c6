// The one-entry hi-score file: reading its lines, writing them back safely, and its numbers.
#include "world/score_file.h"

#include <limits>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "ui/journal.h"

std::vector<std::string> SplitScoreLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    // Tracks whether an unended last line is pending: "a\r\nb" gives {"a","b"}, "a\r\n" gives
    // {"a"}, and empty input gives no lines.
    bool pending = false;  // characters seen since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            // A CR LF pair ends just one line, so "a\r\n\r\nb" gives "a", "" and "b", while "\n\r"
            // counts as two line ends.
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += ch;
            pending = true;
        }
    }
    if (pending) lines.push_back(line);
    return lines;
}

std::string JoinScoreLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        // Every line, the last one too, gets CR LF, so splitting the joined text gives back the
        // same lines when none of them holds CR or LF.
        out += "\r\n";
    }
    return out;
}

// The file's content passes the journal's door: "0" for no table, "1" and the bytes otherwise.
ScoreRead ReadScoreFile(const std::string& path) {
    // The leading flag character keeps an empty existing file apart from a failed read: an empty
    // file answers "1", which is read as ok with no lines.
    const std::string answer = ui::Journal::Get().Answer("hiscore", [&] {
        const std::optional<std::string> bytes = platform::ReadWholeFile(path, kMaxScoreFileBytes);
        return bytes ? "1" + *bytes : std::string("0");
    });
    ScoreRead result;
    if (answer.empty() || answer[0] != '1') return result;  // missing, a folder, too large...
    result.ok = true;
    result.lines = SplitScoreLines(answer.substr(1));
    return result;
}

bool WriteScoreFile(const std::string& path, const std::vector<std::string>& lines) {
    return ui::Journal::Get().AnswerFlag("hiscore saved", [&] {
        // The existing file's size is checked before anything is written, so an oversized file is
        // never replaced.
        if (platform::FileLargerThan(path, kMaxScoreFileBytes)) return false;
        const std::string bytes = JoinScoreLines(lines);
        if (bytes.size() > kMaxScoreFileBytes) return false;
        return platform::ReplaceFileAtomically(path, bytes);
    });
}

std::optional<std::int32_t> ParseScore(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Empty text, blanks only or a lone sign are rejected; trailing blanks fail in the digit loop,
    // so "12 " is not a score.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long digit runs;
        // the limit is max + 1 so that "-2147483648" gets through.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) value = -value;
    // After the sign is applied, "2147483648" without a minus is over the maximum and fails here,
    // while "-2147483648" is exactly the minimum and is kept.
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string CannotOpenMessage(const std::string& path) {
    return "Cannot open file " + path;
}
std::string CannotCreateMessage(const std::string& path) {
    return "Cannot create file " + path;
}
std::string ListIndexMessage(int index) {
    return "List index out of bounds (" + std::to_string(index) + ")";
}
std::string NotAnIntegerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}
