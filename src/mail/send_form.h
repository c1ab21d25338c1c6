// The score e-mail form of the hi-score screen: what a click on its send button does.
//
// The window's click handler of the send button (Image19Click) plays the click sound when the
// sound is on and then hands the form's texts to SubmitScoreForm, applying what comes back:
//
//   const mail::SendFormResult r = mail::SubmitScoreForm(
//       {mail->text, smtp->text, scorename->caption, scorenumber->caption, mailFieldsDefault});
//   mail->text = r.mailText, smtp->text = r.smtpText, mailFieldsDefault = r.mailFieldsDefault;
//   if (r.hideLayer) hiscore->SetVisible(false);
//
// The call blocks for the whole SMTP dialogue (each reply is awaited up to 300 s). All texts
// are in the game's code page, as the edit boxes hold them.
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

// The composed lines of the score message (header only, then the empty line).
std::vector<std::string> ComposeScoreMessage(std::string_view name, std::string_view score,
                                             std::string_view address);

// Judges the boxes and, when they hold a real address and server, sends the best entry.
// `deliver` defaults to DeliverRawMessage.
SendFormResult SubmitScoreForm(const SendFormInput& input, const MessageDeliverer& deliver = {});

}  // namespace mail
