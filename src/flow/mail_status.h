// Where the score e-mail of the hi-score form stands: idle, sending, sent, or failed with the
// one line the player reads. Sends are numbered, so the result of a send the player has given
// up on is told apart from the one the form waits for, and thrown away.
#pragma once

#include <cstdint>
#include <string>

enum class MailPhase { kIdle, kSending, kSent, kFailed };

class MailStatus {
  public:
    // A new send is in flight: returns its number, or 0 when one already is (nothing changes).
    std::uint64_t Begin();
    // The send in flight is given up; returns whether there was one.
    bool Cancel();
    // The result of send `number`: taken when that send is the one in flight (returns true),
    // otherwise thrown away. A failure without a line of its own gets a general one.
    bool Finish(std::uint64_t number, bool delivered, std::string failureLine);
    // The form was closed: a result shown so far is forgotten. A send in flight stays.
    void Forget();

    MailPhase Phase() const { return phase_; }
    bool Sending() const { return phase_ == MailPhase::kSending; }
    // The number of the send in flight; 0 for none.
    std::uint64_t InFlight() const { return inFlight_; }
    // Why the last send failed (empty unless it did).
    const std::string& FailureLine() const { return failureLine_; }
    // As a dump names it: "idle", "sending", "sent" or "failed: " and the line.
    std::string DumpText() const;

  private:
    MailPhase phase_ = MailPhase::kIdle;
    std::uint64_t inFlight_ = 0;
    std::uint64_t lastNumber_ = 0;
    std::string failureLine_;
};
