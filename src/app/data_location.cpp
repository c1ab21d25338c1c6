// The search for the game's data folder and the hi-score's place.
#include "app/data_location.h"

#include <filesystem>
#include <system_error>

namespace kw {

// A function-local static built on the first call and shared afterwards. Its order decides which
// missing file FirstMissing names first.
const std::vector<std::string>& RequiredDataFiles() {
    static const std::vector<std::string> files = {
        "mainmusic.ogg", "carstarst.wav", "explosion.wav", "click.wav", "au.wav", "intro.avi"};
    return files;
}

namespace {

// The first required file the folder lacks, or "" when it holds them all.
std::string FirstMissing(const std::string& folder) {
    // The non-throwing overload counts a path that cannot be inspected as missing.
    std::error_code ec;
    for (const std::string& name : RequiredDataFiles())
        if (!std::filesystem::is_regular_file(folder + "/" + name, ec)) return name;
    return "";
}

DataLocation Found(std::string folder, DataSource source) {
    DataLocation d;
    d.found = true;
    d.source = source;
    d.folder = std::move(folder);
    // The hi-score lies inside the found folder; only the installed case moves it afterwards.
    d.scoreFile = d.folder + "/score.dat";
    return d;
}

DataLocation Explicit(const std::string& folder, DataSource source, const char* namedBy) {
    const std::string missing = FirstMissing(folder);
    if (missing.empty()) return Found(folder, source);
    DataLocation d;
    d.error = "the folder " + folder + " named by " + namedBy +
              " does not hold the game's files (" + missing + " is missing)";
    return d;
}

// A folder tried and why it did not serve: "./data (intro.avi is missing)".
std::string Tried(const std::string& shown, const std::string& folder) {
    std::error_code ec;
    // A path that is not a folder is listed bare; otherwise its first missing file is added.
    if (!std::filesystem::is_directory(folder, ec)) return shown;
    return shown + " (" + FirstMissing(folder) + " is missing)";
}

}  // namespace

DataLocation FindGameData(const DataSearch& search) {
    if (search.option) return Explicit(*search.option, DataSource::Option, "--data");
    // An empty KERBWHACK_DATA counts as unset and falls through to ./data.
    if (search.environment && !search.environment->empty())
        return Explicit(*search.environment, DataSource::Environment, "KERBWHACK_DATA");
    if (FirstMissing("data").empty()) return Found("data", DataSource::Checkout);

    std::vector<std::string> tried = {Tried("./data", "data")};
    if (!search.executableFolder.empty()) {
        // lexically_normal folds the "..", so "/usr/bin" gives "/usr/share/kerbwhack".
        const std::string installed =
            (std::filesystem::path(search.executableFolder) / "../share/kerbwhack")
                .lexically_normal()
                .string();
        if (FirstMissing(installed).empty()) {
            DataLocation d = Found(installed, DataSource::Installed);
            if (!search.dataHome.empty()) {
                // Without a dataHome the table stays in the installed folder and scoreTemplate
                // stays empty.
                d.scoreTemplate = d.scoreFile;
                d.scoreFile = search.dataHome + "/kerbwhack/score.dat";
            }
            return d;
        }
        tried.push_back(Tried(installed, installed));
    }
    DataLocation d;
    d.error = "cannot find the game's files; looked in";
    // The first entry gets a space and the others ", ", giving "looked in ./data,
    // /usr/share/kerbwhack (...)".
    for (std::size_t i = 0; i < tried.size(); ++i) d.error += (i ? ", " : " ") + tried[i];
    d.error += " (--data DIR or KERBWHACK_DATA names another folder)";
    return d;
}

}  // namespace kw
