// Finding, reading and atomically rewriting the settings file.
#include "platform/config_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/file_read.h"

namespace platform {
namespace {

// A settings file made for the first time is readable by its owner only.
constexpr unsigned kNewFileMode = 0600;

}  // namespace

std::string ConfigFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Like the state folder, a relative XDG_CONFIG_HOME is ignored in favour of HOME/.config. An
    // empty path makes SaveConfig report that there is no folder.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        return {};
    }
    return base + "/kerbwhack/kerbwhack.conf";
}

LoadedConfig LoadConfig(const std::string& path) {
    LoadedConfig loaded;
    struct stat st {};
    // A missing file is not a warning: the document keeps its defaults. Any other stat failure is
    // reported.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) loaded.warning = path + ": " + std::strerror(errno);
        return loaded;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        loaded.warning = path + ": cannot be read";
        return loaded;
    }
    std::string error;
    // On a parse error the default document stays and the parser's message becomes the warning.
    if (auto doc = IniDocument::Parse(*text, error))
        loaded.document = std::move(*doc);
    else
        loaded.warning = path + ": " + error;
    return loaded;
}

std::string SaveConfig(const std::string& path, const IniDocument& document) {
    if (path.empty()) return "no folder for the settings (HOME is not set)";
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Only a folder made here is restricted to its owner (0700). The permissions of an existing
    // folder are left alone, and a failure to set them is ignored.
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return folder.string() + ": " + ec.message();
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    unsigned mode = kNewFileMode;
    struct stat st {};
    // An existing file keeps its permission bits, including the setuid, setgid and sticky bits in
    // 07777, so a rewrite does not undo a chmod. Only a new file gets 0600.
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    if (!ReplaceFileAtomically(path, document.Text(), mode)) return path + ": cannot be written";
    return {};
}

}  // namespace platform
