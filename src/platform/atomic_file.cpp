// Atomic file replacement: a temporary file, fsync, rename, fsync of the folder.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string TemporaryName(const std::string& path, long pid) {
    return path + "." + std::to_string(pid) + ".tmp";
}

// The process id in a temporary name of `base` ("score.dat.1234.tmp"), or -1.
long OwnerOf(const std::string& name, const std::string& base) {
    const std::string suffix = ".tmp";
    if (name.size() <= base.size() + 1 + suffix.size() || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return -1;
    const std::string digits =
        name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(digits);
}

// Removes the temporaries of saves whose process is gone; a running one may still be saving.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string base = fs::path(path).filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(FolderOf(path), error)) {
        const long pid = OwnerOf(entry.path().filename().string(), base);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(entry.path().c_str());
    }
}

bool WriteAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry list is on the disk too. A failure here
// does not undo the replacement, which readers already see.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFileAtomically(path, bytes, 0644);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    // One save at a time in this process: its temporary name is this process's.
    static std::mutex saving;
    std::lock_guard lock(saving);
    RemoveStaleTemporaries(path);
    const std::string temporary = TemporaryName(path, static_cast<long>(::getpid()));
    ::unlink(temporary.c_str());  // left by an earlier process that had our id
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Set explicitly, so the umask does not decide who may read the file.
    const bool written =
        ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace platform
