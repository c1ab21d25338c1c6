// The score e-mail form of the hi-score screen: what a click on its send button does.
//
// The window's click handler of the send button (Image19Click) plays the click sound when the
// sound is on and judges the form's texts with JudgeScoreForm, putting back the boxes' texts
// and mailFieldsDefault it returns. When the outcome is kReadyToSend it runs the send away from
// the window (DeliverScore, score_delivery.h) and, once it has ended, applies FinishScoreForm.
// SubmitScoreForm does all of it in one blocking call (each reply is awaited up to 300 s).
// All texts are in the game's code page, as the edit boxes hold them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// The design-time texts of the two edit boxes; they show the player what to type.
inline constexpr std::string_view kSampleAddress = "your.name@example.com";
inline constexpr std::string_view kSampleHost = "smtp.example.com";
// Where the scores go.
inline constexpr std::string_view kCollectorAddress = "scores@kerbwhack.example.org";
// The fixed start of every score subject, which the collector sorts by.
inline constexpr std::string_view kSubjectTag = "yqx7937384-";

struct SendFormInput {
    std::string mailText;     // text of the edit box `mail`
    std::string smtpText;     // text of the edit box `smtp`
    std::string scoreName;    // caption of `scorename`
    std::string scoreNumber;  // caption of `scorenumber`
    bool mailFieldsDefault = true;
};

enum class SendFormOutcome {
    kClearedSamples,  // the boxes held the samples: both emptied, nothing sent
    kNoAddress,       // empty address: nothing sent, nothing changed
    kRefused,         // a control character in the address or server: nothing sent
    kDelivered,       // the server accepted the message
    kNotDelivered,    // the dialogue failed (nothing is reported to the player)
    kFailed,          // an error while building or sending: the samples are put back
    kReadyToSend,     // judged only: the boxes hold an address and a server to send to
};

struct SendFormResult {
    std::string mailText;  // new text of `mail`
    std::string smtpText;  // new text of `smtp`
    bool mailFieldsDefault = true;
    bool hideLayer = false;  // hide the hi-score layer `hiscore`
    SendFormOutcome outcome = SendFormOutcome::kNoAddress;
};

// Same arguments as DeliverRawMessage: sender, recipients, server, lines, login, password.
using MessageDeliverer =
    std::function<bool(const std::string&, const std::string&, const std::string&,
                       const std::vector<std::string>&, const std::string&, const std::string&)>;

// The subject of the score message: the tag, name, score (no separator), "-", address.
std::string ScoreSubject(std::string_view name, std::string_view score, std::string_view address);

// How the score message names its sender.
struct ScoreMessageOptions {
    // The player's address for the From field as it is sent: the address itself when it is
    // ASCII, its UTF-8 form for a server that takes international addresses. Empty: `address`.
    std::string fromAddress;
    // The right side of the Message-ID; empty: this machine's host name.
    std::string hostName;
    // The To address; empty: kCollectorAddress.
    std::string collector;
};

// Longest address the score mail takes (RFC 5321's limit on a path, in octets).
inline constexpr size_t kMaxAddressOctets = 254;

// The composed lines of the score message (header only, then the empty line): From (the
// player's address with "Kerbwhack" as its name), To, Subject, Date, MIME-Version, X-mailer,
// then a Message-ID.
std::vector<std::string> ComposeScoreMessage(std::string_view name, std::string_view score,
                                             std::string_view address,
                                             const ScoreMessageOptions& options = {});

// Judges the boxes without sending anything: the samples emptied, an empty address, a refused
// text, or kReadyToSend with the boxes as they are and the layer left shown.
SendFormResult JudgeScoreForm(const SendFormInput& input);

// How a send that JudgeScoreForm let start has ended.
enum class SendEnd { kDelivered, kNotDelivered, kError };

// The form after a send: the outcome set, and after an error the samples put back.
SendFormResult FinishScoreForm(SendFormResult judged, SendEnd end);

// Judges the boxes and, when they hold a real address and server, sends the best entry and
// hides the layer. `deliver` defaults to DeliverRawMessage.
SendFormResult SubmitScoreForm(const SendFormInput& input, const MessageDeliverer& deliver = {});

}  // namespace mail
