// Opening the run's journal: reading a replay's, or recording into a file of its own.
#include "app/session_journal.h"

#include <cstdio>
#include <sstream>

#include "platform/background_file.h"
#include "platform/file_read.h"
#include "text/printable.h"
#include "ui/journal.h"

namespace kw {
namespace {

// A journal larger than this is not read: an hour of play stays far below it.
constexpr std::size_t kMaxJournalBytes = std::size_t{512} << 20;

}  // namespace

SessionJournal::SessionJournal() = default;

// Stop comes before the reset because the recording callback set up in Open holds a raw pointer
// into file_, so the journal must no longer be writing when that file goes away.
SessionJournal::~SessionJournal() {
    ui::Journal::Get().Stop();
    file_.reset();
}

bool SessionJournal::Open(const CommandLine& cl) {
    ui::Journal& journal = ui::Journal::Get();
    if (!cl.replay.empty()) {
        // The printable form of the path is only used in the error lines; the read itself goes
        // through the path exactly as given.
        const std::string name = text::Printable(cl.replay);
        const auto bytes = platform::ReadWholeFile(cl.replay, kMaxJournalBytes);
        if (!bytes) {
            std::fprintf(stderr, "kerbwhack: %s: the journal cannot be read\n", name.c_str());
            return false;
        }
        ui::journal::ReadResult read = ui::journal::ReadJournal(*bytes);
        using Status = ui::journal::ReadResult::Status;
        // A truncated journal is still replayed with the entries read up to the cut; any other
        // status is refused with the reader's own error text.
        if (read.status != Status::kComplete && read.status != Status::kTruncated) {
            std::fprintf(stderr, "kerbwhack: %s: %s\n", name.c_str(), read.error.c_str());
            return false;
        }
        journal.StartReplay(std::move(read.entries));
        return true;
    }
    // Headless runs and replays never touch the kept sessions.
    std::string path = cl.record;
    // An explicit --record path wins; without one, only a run with a window asks for the
    // kept-session path, and an empty path means no recording at all while Open still succeeds.
    if (path.empty() && !cl.headless) path = platform::StartKeptSession();
    if (path.empty()) return true;
    file_ = std::make_unique<platform::BackgroundFile>(path, "the journal");
    // A file that cannot be opened drops the recording but not the run: Open still returns true.
    if (!file_->Ok()) {
        file_.reset();
        return true;
    }
    platform::BackgroundFile* file = file_.get();
    journal.StartRecording([file](std::string_view line) { file->Append(line); });
    return true;
}

void SessionJournal::PassDisplayChoice(int& scale, bool& fullscreen) {
    // The lambda builds the text to record, e.g. scale 2 and windowed give "scale 2 fullscreen 0";
    // Answer returns the text to use, which is the recorded one when replaying.
    std::istringstream answer(ui::Journal::Get().Answer("display", [&] {
        return "scale " + std::to_string(scale) + " fullscreen " + (fullscreen ? "1" : "0");
    }));
    std::string word;
    int s = 0, f = 0;
    // Both words are read and ignored; only the numbers count, so "scale 3 fullscreen 1" sets 3
    // and true, and a line that fails to parse leaves both values untouched.
    if (answer >> word >> s >> word >> f) scale = s, fullscreen = f == 1;
}

void SessionJournal::Finish(std::uint64_t frames) {
    ui::Journal::Get().FinishRecording(frames);
}

}  // namespace kw
