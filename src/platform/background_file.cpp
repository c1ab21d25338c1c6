// The background file writer and the folder of kept sessions.
#include "platform/background_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/user_folders.h"

namespace platform {

BackgroundFile::BackgroundFile(const std::string& path, std::string what)
    : path_(path), what_(std::move(what)) {
    // Fail needs the lock. Because no thread is started here, the destructor has nothing to join,
    // and Append drops text from then on because failed_ is set.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        std::lock_guard lock(mutex_);
        Fail(std::strerror(errno));
        return;
    }
    // The thread is started last, once fd_ and the other fields it reads are set.
    writer_ = std::thread([this] { WriterMain(); });
}

BackgroundFile::~BackgroundFile() {
    {
        std::lock_guard lock(mutex_);
        // closing_ is set under the lock, so the writer cannot check the flag and then miss the
        // wake-up. The writer still writes what is pending before it returns, and only after the
        // join is fd_ closed.
        closing_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (fd_ >= 0) ::close(fd_);
}

void BackgroundFile::Append(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!failed_) pending_.append(text);
}

bool BackgroundFile::Ok() const {
    std::lock_guard lock(mutex_);
    return !failed_;
}

void BackgroundFile::Fail(const std::string& why) {
    // Only the first failure prints a warning. The buffer is emptied so it cannot keep growing.
    if (failed_) return;
    failed_ = true;
    pending_.clear();
    std::fprintf(stderr, "kerbwhack: %s %s cannot be written (%s); the game goes on without it\n",
                 what_.c_str(), path_.c_str(), why.c_str());
}

void BackgroundFile::WriterMain() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // This returns at once when closing_ is set, and otherwise after kFlushMs. Swapping the
        // buffer out lets Append keep filling a fresh one while this thread writes without the
        // lock.
        wake_.wait_for(lock, std::chrono::milliseconds(kFlushMs), [this] { return closing_; });
        std::string out;
        out.swap(pending_);
        const bool last = closing_;
        lock.unlock();
        std::size_t done = 0;
        std::string error;
        while (done < out.size()) {
            const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes counts as a failure, so the loop cannot spin without making
            // progress.
            if (n <= 0) {
                error = n < 0 ? std::strerror(errno) : "nothing written";
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        lock.lock();
        if (!error.empty()) Fail(error);
        // On the pass that saw closing_, everything taken has been written, so the thread ends.
        if (last || failed_) return;
    }
}

std::string KeptSessionFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // XDG_STATE_HOME is used only when it is an absolute path. For example, with it unset and
    // HOME=/home/u, the folder is /home/u/.local/state/ followed by the game's folder name.
    if (state && *state == '/') return std::string(state) + "/kerbwhack";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/state/kerbwhack";
    return "";
}

std::string StartKeptSession() {
    const std::string folder = KeptSessionFolder();
    if (folder.empty()) {
        std::fputs("kerbwhack: neither XDG_STATE_HOME nor HOME is set; this session is not kept\n",
                   stderr);
        return "";
    }
    if (!MakePrivateFolders(folder)) {
        std::fprintf(stderr, "kerbwhack: the folder %s cannot be made; this session is not kept\n",
                     folder.c_str());
        return "";
    }
    const std::string last = folder + "/last.kwreplay";
    const std::string previous = folder + "/previous.kwreplay";
    // ENOENT just means there was no earlier session, so there is no warning. If the move fails
    // for any other reason, the path is still returned and the old last file gets overwritten.
    if (::rename(last.c_str(), previous.c_str()) != 0 && errno != ENOENT)
        std::fprintf(stderr, "kerbwhack: %s cannot be kept as %s (%s)\n", last.c_str(),
                     previous.c_str(), std::strerror(errno));
    return last;
}

}  // namespace platform
