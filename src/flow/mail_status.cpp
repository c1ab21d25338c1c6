// The score e-mail's phases and the numbering that tells a late result from the awaited one.
#include "flow/mail_status.h"

namespace {

// A failure the send did not explain.
constexpr const char* kUnexplainedFailure = "the score was not sent";

}  // namespace

// lastNumber_ is raised before it is used and only Begin raises it, so the first send is 1 and 0
// stays free to mean "none". After send 1 is cancelled, the next Begin gives 2, so a late
// Finish(1, ...) is refused.
std::uint64_t MailStatus::Begin() {
    if (Sending()) return 0;
    phase_ = MailPhase::kSending;
    failureLine_.clear();
    inFlight_ = ++lastNumber_;
    return inFlight_;
}

bool MailStatus::Cancel() {
    if (!Sending()) return false;
    phase_ = MailPhase::kIdle;
    inFlight_ = 0;
    return true;
}

// The result counts only while a send is in flight and `number` is that send's: after Cancel the
// phase is idle, and after a newer Begin the numbers differ, so in both cases the result changes
// nothing and false is returned.
bool MailStatus::Finish(std::uint64_t number, bool delivered, std::string failureLine) {
    if (!Sending() || number != inFlight_) return false;
    inFlight_ = 0;
    if (delivered) {
        phase_ = MailPhase::kSent;
        return true;
    }
    phase_ = MailPhase::kFailed;
    // A failure never has an empty line, so DumpText and the status band always have something to
    // show for it.
    failureLine_ = failureLine.empty() ? std::string(kUnexplainedFailure) : std::move(failureLine);
    return true;
}

void MailStatus::Forget() {
    // A send in flight is left alone, so its phase, number and later result are kept across a
    // closed form.
    if (Sending()) return;
    phase_ = MailPhase::kIdle;
    failureLine_.clear();
}

std::string MailStatus::DumpText() const {
    switch (phase_) {
        case MailPhase::kIdle:
            return "idle";
        case MailPhase::kSending:
            return "sending";
        case MailPhase::kSent:
            return "sent";
        case MailPhase::kFailed:
            return "failed: " + failureLine_;
    }
    // Only reached for a phase value outside the four named ones.
    return "idle";
}
