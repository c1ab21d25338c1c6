// The player's and the program's folders.
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string DataHome() {
    // An empty XDG_DATA_HOME counts as unset; a set value is returned as it is, without any check
    // that it is absolute.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    return "";
}

std::string ExecutableFolder() {
    std::error_code ec;
    // On Linux /proc/self/exe links to the running executable; any error reading it gives "".
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    return exe.parent_path().string();
}

bool MakePrivateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path p(path);
    if (std::filesystem::is_directory(p, ec)) return true;
    // The parents are made first, by recursion; its result is ignored, as the mkdir below fails
    // anyway when a parent is missing. The parent of "/" is "/", which ends the recursion.
    if (p.has_parent_path() && p.parent_path() != p) MakePrivateFolders(p.parent_path().string());
    // EEXIST is accepted, since another process may have made the folder in the meantime; the
    // is_directory check below tells such a folder from a file of that name.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace platform
