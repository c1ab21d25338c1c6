// The score e-mail's phases: idle, sending, sent or failed, a second send refused while one is
// in flight, and results that come after their send was given up thrown away.
#include "flow/mail_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each step calls Begin or Cancel, calls Finish with the number from the first or second Begin, or
// calls Forget.
enum class Op { kBegin, kCancel, kFinishFirst, kFinishSecond, kForget };

// delivered and line are used only by Finish. takes is the expected result of the call, and dump
// is the expected DumpText right after it.
struct Step {
    Op op;
    bool delivered = false;
    std::string line;
    bool takes = true;  // Begin: a number was given; Cancel/Finish: it returned true
    std::string dump;   // DumpText afterwards
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// For example, in "cancel discards the late result": Begin gives sending; Cancel returns true and
// gives idle; Finish for that send returns false and leaves idle; a second Cancel returns false
// because nothing is in flight.
const Case kCases[] = {
    {"a delivered send",
     {{Op::kBegin, false, "", true, "sending"}, {Op::kFinishFirst, true, "", true, "sent"}}},
    {"a failed send keeps its line",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, false, "no answer from the server", true,
       "failed: no answer from the server"}}},
    {"a failure without a line gets a general one",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, false, "", true, "failed: the score was not sent"}}},
    {"a second send while one is in flight is refused",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kBegin, false, "", false, "sending"},
      {Op::kFinishFirst, true, "", true, "sent"}}},
    {"cancel discards the late result",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kCancel, false, "", true, "idle"},
      {Op::kFinishFirst, true, "", false, "idle"},
      {Op::kCancel, false, "", false, "idle"}}},
    {"a late result does not settle the next send",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kCancel, false, "", true, "idle"},
      {Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, true, "", false, "sending"},
      {Op::kFinishSecond, false, "the server refused the sender: 550 no", true,
       "failed: the server refused the sender: 550 no"}}},
    {"a result comes once",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, false, "no answer from the server", true,
       "failed: no answer from the server"},
      {Op::kFinishFirst, true, "", false, "failed: no answer from the server"}}},
    {"the form closed forgets a result but not a send in flight",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, false, "x", true, "failed: x"},
      {Op::kForget, false, "", true, "idle"},
      {Op::kBegin, false, "", true, "sending"},
      {Op::kForget, false, "", true, "sending"}}},
    {"a new send clears the last failure",
     {{Op::kBegin, false, "", true, "sending"},
      {Op::kFinishFirst, false, "x", true, "failed: x"},
      {Op::kBegin, false, "", true, "sending"}}},
};

// Each case runs on a fresh MailStatus. The numbers returned by Begin are kept in order, so a
// Finish step can name the first or second send.
TEST(MailStatus, PhasesThroughTheirSteps) {
    for (const Case& c : kCases) {
        MailStatus status;
        EXPECT_EQ(status.DumpText(), "idle") << c.name;
        std::vector<std::uint64_t> numbers;
        int index = 0;
        for (const Step& s : c.steps) {
            const std::string where = std::string(c.name) + ", step " + std::to_string(++index);
            bool took = true;
            switch (s.op) {
                case Op::kBegin: {
                    const std::uint64_t n = status.Begin();
                    // A zero from Begin means the send was refused.
                    took = n != 0;
                    if (took) {
                        // Every number must differ from all earlier ones in the case, so a late
                        // result for a given-up send cannot match a newer send.
                        for (std::uint64_t earlier : numbers) EXPECT_NE(n, earlier) << where;
                        numbers.push_back(n);
                        EXPECT_EQ(status.InFlight(), n) << where;
                    }
                    break;
                }
                case Op::kCancel:
                    took = status.Cancel();
                    break;
                case Op::kFinishFirst:
                case Op::kFinishSecond: {
                    const std::size_t which = s.op == Op::kFinishFirst ? 0 : 1;
                    // ASSERT ends the whole test if a case finishes a send that was never begun.
                    ASSERT_LT(which, numbers.size()) << where;
                    took = status.Finish(numbers[which], s.delivered, s.line);
                    break;
                }
                case Op::kForget:
                    status.Forget();
                    break;
            }
            EXPECT_EQ(took, s.takes) << where;
            EXPECT_EQ(status.DumpText(), s.dump) << where;
            // After every step, Sending must hold exactly when the dump reads "sending", and
            // InFlight must be non-zero exactly then.
            EXPECT_EQ(status.Sending(), status.DumpText() == "sending") << where;
            EXPECT_EQ(status.InFlight() != 0, status.Sending()) << where;
        }
    }
}

}  // namespace
