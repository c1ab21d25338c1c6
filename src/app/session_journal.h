// The journal of one run of the program: a replay's journal read in, or the session recorded
// (into --record FILE, or, for a game in a window, into the kept last session).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace platform {
class BackgroundFile;
}

namespace kw {

class SessionJournal {
  public:
    static constexpr int kBadJournal = 2;  // exit code of a file that is no usable journal

    SessionJournal();
    // Stops the journal's door; the recording's last lines reach the file.
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // Starts replaying or recording as the command line says. Returns false after one line on
    // standard error when the journal to replay cannot be read or is not one.
    bool Open(const CommandLine& cl);
    // The window's settings at start pass the door: recorded, or taken from the replayed
    // journal (a film opens as the recorded window did).
    void PassDisplayChoice(int& scale, bool& fullscreen);
    // The full final state and "end".
    void Finish(std::uint64_t frames);

  private:
    std::unique_ptr<platform::BackgroundFile> file_;
};

}  // namespace kw
