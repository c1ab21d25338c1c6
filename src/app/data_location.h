// Where the game's files are found, and where the player's hi-score is kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kw {

// Where the data folder came from, in the order the folders are tried.
enum class DataSource { Option, Environment, Checkout, Installed };

struct DataSearch {
    std::optional<std::string> option;       // --data DIR
    std::optional<std::string> environment;  // $KERBWHACK_DATA
    std::string executableFolder;            // where the program lies ("" when unknown)
    std::string dataHome;                    // the player's data folder ("" when unknown)
};

struct DataLocation {
    bool found = false;
    std::string error;   // when not found: one line naming the folders tried
    std::string folder;  // "data" for a checkout's ./data, as the game has always named it
    DataSource source = DataSource::Checkout;
    std::string scoreFile;      // where the hi-score table is read and written
    std::string scoreTemplate;  // the shipped table it starts as, when it is not there yet ("")
};

// The files without which the game cannot start; a folder that holds them is a data folder.
const std::vector<std::string>& RequiredDataFiles();

// Tries --data, then $KERBWHACK_DATA, then ./data, then ../share/kerbwhack beside the program.
// A folder named explicitly that lacks the files is an error naming it, never a reason to look
// further. The hi-score stays in a folder named explicitly or in ./data; the installed game
// keeps it in the player's data folder, started from the shipped table.
DataLocation FindGameData(const DataSearch& search);

}  // namespace kw
