// A file written from a thread of its own: the caller only appends to a buffer, and the thread
// hands the buffer to the system at least every quarter of a second, so a crash or a kill loses
// at most the last moment and the caller never waits for the disk.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class BackgroundFile {
  public:
    static constexpr int kFlushMs = 250;

    // Creates or empties `path` (mode 0600: it may hold what the player typed). A file that
    // cannot be made, or a write that fails later, prints one warning naming `what` on standard
    // error; the caller goes on, and what it appends afterwards is dropped.
    BackgroundFile(const std::string& path, std::string what);
    // Writes everything appended, then closes the file.
    ~BackgroundFile();
    BackgroundFile(const BackgroundFile&) = delete;
    BackgroundFile& operator=(const BackgroundFile&) = delete;

    void Append(std::string_view text);
    // Whether everything so far could be written (false after the warning).
    bool Ok() const;

  private:
    void WriterMain();
    void Fail(const std::string& why);  // under the lock

    std::string path_;
    std::string what_;
    int fd_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool failed_ = false;
    bool closing_ = false;
    std::thread writer_;
};

// Where the kept sessions lie: $XDG_STATE_HOME/kerbwhack, or ~/.local/state/kerbwhack; "" when
// neither XDG_STATE_HOME nor HOME is set.
std::string KeptSessionFolder();
// Makes the folder of kept sessions, moves last.kwreplay over previous.kwreplay and returns the
// path of the new last.kwreplay; "" (after one warning on standard error) when that fails.
std::string StartKeptSession();

}  // namespace platform
