// The score e-mail form of the hi-score screen: what a click on its send button does.
#include "mail/send_form.h"

#include <exception>

#include "mail/mail_message.h"
#include "mail/message_id.h"
#include "mail/smtp_client.h"
#include "mail/text_helpers.h"

namespace mail {

std::string ScoreSubject(std::string_view name, std::string_view score, std::string_view address) {
    std::string subject(kSubjectTag);
    subject += name;
    subject += score;
    subject += '-';
    subject += address;
    return subject;
}

std::vector<std::string> ComposeScoreMessage(std::string_view name, std::string_view score,
                                             std::string_view address,
                                             const ScoreMessageOptions& options) {
    MailMessage message;
    // Servers refuse a From without a real mailbox: the player's, under the game's name.
    const std::string from(options.fromAddress.empty() ? address : options.fromAddress);
    message.headerRecord.sender = "Kerbwhack <" + AddressPart(from) + ">";
    message.headerRecord.subjectText = ScoreSubject(name, score, address);
    message.headerRecord.recipients.emplace_back(
        options.collector.empty() ? std::string(kCollectorAddress) : options.collector);
    // Receiving servers also want a Message-ID; it follows the six fields.
    message.headerRecord.extraHeaderLines.push_back(
        "Message-ID: " +
        NewMessageId(options.hostName.empty() ? TcpSocket::LocalHostName() : options.hostName));
    message.ComposeText();
    return message.textLines;
}

SendFormResult JudgeScoreForm(const SendFormInput& input) {
    SendFormResult result;
    result.mailText = input.mailText;
    result.smtpText = input.smtpText;
    result.mailFieldsDefault = input.mailFieldsDefault;
    // A non-empty address makes the click judge the boxes anew; the server box decides.
    if (!input.mailText.empty()) result.mailFieldsDefault = input.smtpText == kSampleHost;
    if (result.mailFieldsDefault) {
        result.mailText.clear();
        result.smtpText.clear();
        result.outcome = SendFormOutcome::kClearedSamples;
        return result;
    }
    if (input.mailText.empty()) {
        result.outcome = SendFormOutcome::kNoAddress;
        return result;
    }
    // An address or server with a line break or other control character could smuggle
    // commands into the SMTP dialogue: refuse it and leave the form as it is.
    if (HasControlCharacter(input.mailText) || HasControlCharacter(input.smtpText)) {
        result.outcome = SendFormOutcome::kRefused;
        return result;
    }
    result.outcome = SendFormOutcome::kReadyToSend;
    return result;
}

SendFormResult FinishScoreForm(SendFormResult judged, SendEnd end) {
    switch (end) {
        case SendEnd::kDelivered:
            judged.outcome = SendFormOutcome::kDelivered;
            break;
        case SendEnd::kNotDelivered:
            judged.outcome = SendFormOutcome::kNotDelivered;
            break;
        case SendEnd::kError:
            judged.mailText = kSampleAddress;
            judged.smtpText = kSampleHost;
            judged.outcome = SendFormOutcome::kFailed;
            break;
    }
    return judged;
}

SendFormResult SubmitScoreForm(const SendFormInput& input, const MessageDeliverer& deliver) {
    SendFormResult result = JudgeScoreForm(input);
    if (result.outcome != SendFormOutcome::kReadyToSend) return result;
    result.hideLayer = true;
    SendEnd end = SendEnd::kError;
    try {
        const std::vector<std::string> lines =
            ComposeScoreMessage(input.scoreName, input.scoreNumber, input.mailText);
        const std::string collector(kCollectorAddress);
        const bool delivered =
            deliver ? deliver(input.mailText, collector, input.smtpText, lines, "", "")
                    : DeliverRawMessage(input.mailText, collector, input.smtpText, lines, "", "");
        end = delivered ? SendEnd::kDelivered : SendEnd::kNotDelivered;
    } catch (const std::exception&) {
        end = SendEnd::kError;
    }
    return FinishScoreForm(std::move(result), end);
}

}  // namespace mail
