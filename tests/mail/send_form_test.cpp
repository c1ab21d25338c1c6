// The send button of the score e-mail form: how it judges the two boxes and what it sends.
#include "mail/send_form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using mail::SendFormOutcome;

// A std::string copy of the sample, so the tests can use find, substr and + on it. The tests never
// spell out the sample texts, so they hold for whatever the samples are.
const std::string kSampleAddress(mail::kSampleAddress);
const std::string kSampleHost(mail::kSampleHost);

// A stand-in for the SMTP delivery that records what it was given.
struct RecordingDeliverer {
    // What the delivery returns to SubmitScoreForm: true counts as delivered, and false makes the
    // form report kNotDelivered while keeping the player's texts.
    bool answer = true;
    // The number of times the form called the delivery. JudgesTheBoxes expects 0 for cases that
    // must not send and 1 for cases that must.
    int calls = 0;
    std::string sender, recipients, server, login, password;
    std::vector<std::string> lines;

    // The returned lambda captures this, so the deliverer must outlive the SubmitScoreForm call,
    // as the locals in each test do. Each call overwrites every recorded field, so only the last
    // call's arguments remain.
    mail::MessageDeliverer Function() {
        return [this](const std::string& s, const std::string& r, const std::string& srv,
                      const std::vector<std::string>& l, const std::string& user,
                      const std::string& pass) {
            ++calls;
            sender = s;
            recipients = r;
            server = srv;
            lines = l;
            login = user;
            password = pass;
            return answer;
        };
    }
};

TEST(SendForm, JudgesTheBoxes) {
    // flag is the form's mailFieldsDefault going in. The fields after it are what the result and
    // the deliverer must show afterwards.
    struct Case {
        const char* name;
        std::string mail, smtp;
        bool flag;
        // expected
        std::string mailAfter, smtpAfter;
        bool flagAfter, hidden, sent;
        SendFormOutcome outcome;
    };
    // The rules the table pins down. If the flag is true with an empty address, or the host box
    // holds exactly the sample host, both boxes are emptied, the flag becomes true and nothing is
    // sent. An empty address with a false flag sends nothing and keeps the texts. A CR or LF in
    // either box is refused. Otherwise the texts are sent as typed, the layer is hidden and the
    // flag becomes false.
    const Case cases[] = {
        {"first click after start with an empty address", "", kSampleHost, true, "", "", true,
         false, false, SendFormOutcome::kClearedSamples},
        {"sample host with an address", "jo@example.com", kSampleHost, false, "", "", true, false,
         false, SendFormOutcome::kClearedSamples},
        {"samples untouched", kSampleAddress, kSampleHost, true, "", "", true, false, false,
         SendFormOutcome::kClearedSamples},
        {"real host and address", "jo@example.com", "mail.isp.example", true, "jo@example.com",
         "mail.isp.example", false, true, true, SendFormOutcome::kDelivered},
        {"emptied host box is sent as it is", "jo@example.com", "", true, "jo@example.com", "",
         false, true, true, SendFormOutcome::kDelivered},
        {"sample address with a real host is sent unchanged", kSampleAddress, "mail.isp.example",
         false, kSampleAddress, "mail.isp.example", false, true, true, SendFormOutcome::kDelivered},
        {"host compared case-sensitively", "jo@example.com", "SMTP.example.com", true,
         "jo@example.com", "SMTP.example.com", false, true, true, SendFormOutcome::kDelivered},
        {"host compared without trimming", "jo@example.com", kSampleHost + " ", true,
         "jo@example.com", kSampleHost + " ", false, true, true, SendFormOutcome::kDelivered},
        {"empty address after a submission", "", "mail.isp.example", false, "", "mail.isp.example",
         false, false, false, SendFormOutcome::kNoAddress},
        {"empty address keeps a true flag and clears", "", "mail.isp.example", true, "", "", true,
         false, false, SendFormOutcome::kClearedSamples},
        {"line break in the address", "jo@example.com\r\nRSET", "mail.isp.example", true,
         "jo@example.com\r\nRSET", "mail.isp.example", false, false, false,
         SendFormOutcome::kRefused},
        {"line break in the host", "jo@example.com", "mail.isp.example\n", true, "jo@example.com",
         "mail.isp.example\n", false, false, false, SendFormOutcome::kRefused},
    };
    // A fresh deliverer for each case, so calls counts only that case's delivery.
    for (const Case& c : cases) {
        RecordingDeliverer deliverer;
        // Fields in order: address box, host box, a fixed name, a fixed score and the incoming
        // flag.
        const mail::SendFormResult r = mail::SubmitScoreForm(
            {c.mail, c.smtp, "KESTREL  STUDIO", "10000", c.flag}, deliverer.Function());
        EXPECT_EQ(r.mailText, c.mailAfter) << c.name;
        EXPECT_EQ(r.smtpText, c.smtpAfter) << c.name;
        EXPECT_EQ(r.mailFieldsDefault, c.flagAfter) << c.name;
        EXPECT_EQ(r.hideLayer, c.hidden) << c.name;
        EXPECT_EQ(deliverer.calls, c.sent ? 1 : 0) << c.name;
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
    }
}

// The host text, port suffix included, goes to the delivery unchanged. Login and password stay
// empty.
TEST(SendForm, SendsTheBestEntryToTheCollector) {
    RecordingDeliverer deliverer;
    mail::SubmitScoreForm(
        {"jo@example.com", "mail.isp.example:2525", "KESTREL  STUDIO", "10000", false},
        deliverer.Function());
    EXPECT_EQ(deliverer.sender, "jo@example.com");
    EXPECT_EQ(deliverer.recipients, mail::kCollectorAddress);
    EXPECT_EQ(deliverer.server, "mail.isp.example:2525");
    EXPECT_EQ(deliverer.login, "");
    EXPECT_EQ(deliverer.password, "");
    // An ASSERT rather than an EXPECT, so lines[1] and back() below are never read from a
    // too-short vector.
    ASSERT_GE(deliverer.lines.size(), 7u);
    EXPECT_EQ(deliverer.lines[0], "From: Kerbwhack <jo@example.com>");
    EXPECT_EQ(deliverer.lines[1], "To: " + std::string(mail::kCollectorAddress));
    // The message lines end with an empty line.
    EXPECT_EQ(deliverer.lines.back(), "");
}

// The name and score are joined with nothing between them: "KESTREL  STUDIO" and "10000" become
// "KESTREL  STUDIO10000". Each dash stays even when the name or the address is empty.
TEST(SendForm, SubjectJoinsNameAndScoreWithoutASeparator) {
    EXPECT_EQ(mail::ScoreSubject("KESTREL  STUDIO", "10000", "jo@example.com"),
              "yqx7937384-KESTREL  STUDIO10000-jo@example.com");
    EXPECT_EQ(mail::ScoreSubject("", "0", ""), "yqx7937384-0-");
}

// A delivery that returns false still hides the layer but leaves both boxes as the player typed
// them.
TEST(SendForm, FailedDeliveryKeepsThePlayersTexts) {
    RecordingDeliverer deliverer;
    deliverer.answer = false;
    const mail::SendFormResult r = mail::SubmitScoreForm(
        {"jo@example.com", "mail.isp.example", "KESTREL  STUDIO", "10000", false},
        deliverer.Function());
    EXPECT_EQ(r.outcome, SendFormOutcome::kNotDelivered);
    EXPECT_EQ(r.mailText, "jo@example.com");
    EXPECT_EQ(r.smtpText, "mail.isp.example");
    EXPECT_TRUE(r.hideLayer);
    EXPECT_FALSE(r.mailFieldsDefault);
}

// An exception thrown by the delivery does not escape SubmitScoreForm. It becomes kFailed, and the
// sample texts go back into both boxes.
TEST(SendForm, AnErrorWhileSendingPutsTheSamplesBack) {
    const mail::SendFormResult r = mail::SubmitScoreForm(
        {"jo@example.com", "mail.isp.example", "KESTREL  STUDIO", "10000", false},
        [](const auto&, const auto&, const auto&, const auto&, const auto&, const auto&) -> bool {
            throw std::runtime_error("out of sockets");
        });
    EXPECT_EQ(r.outcome, SendFormOutcome::kFailed);
    EXPECT_EQ(r.mailText, kSampleAddress);
    EXPECT_EQ(r.smtpText, kSampleHost);
    EXPECT_TRUE(r.hideLayer);
    // Still false, so the next click with an address judges the boxes anew.
    EXPECT_FALSE(r.mailFieldsDefault);
}

// With no deliverer given, the form's default delivery runs. A name under .invalid never resolves,
// and the test shows a failed lookup comes back as kNotDelivered, not as a thrown error.
TEST(SendForm, UnreachableServerIsNotDeliveredAndNothingElseHappens) {
    const mail::SendFormResult r = mail::SubmitScoreForm(
        {"jo@example.com", "no-such-host.invalid", "KESTREL  STUDIO", "10000", false});
    EXPECT_EQ(r.outcome, SendFormOutcome::kNotDelivered);
    EXPECT_EQ(r.mailText, "jo@example.com");
    EXPECT_EQ(r.smtpText, "no-such-host.invalid");
    EXPECT_TRUE(r.hideLayer);
}

TEST(SendForm, SamplesAreOfTheRightKind) {
    EXPECT_NE(kSampleAddress.find('@'), std::string::npos);
    // The sample host lies in the sample address's domain.
    const std::string domain = kSampleAddress.substr(kSampleAddress.find('@') + 1);
    EXPECT_EQ(kSampleHost.substr(kSampleHost.size() - domain.size()), domain);
}

}  // namespace
