// The send button of the hi-score screen's e-mail form: the click sound, then the form's
// texts go to the mail layer, which judges them and sends the best entry; what comes back is
// put into the boxes. Blocks the window for the whole SMTP dialogue.
#include "flow/score_mail.h"

#include <algorithm>
#include <sstream>

#include "mail/send_form.h"
#include "ui/journal.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

namespace {

// What the form's send gave back, as the journal keeps it: the two boxes' texts, the default
// flag and whether the layer hides (never the login or the password, which the result lacks).
std::string EncodeResult(const mail::SendFormResult& r) {
    return ui::journal::Escape(r.mailText) + " " + ui::journal::Escape(r.smtpText) + " " +
           (r.mailFieldsDefault ? "1" : "0") + " " + (r.hideLayer ? "1" : "0") + " " +
           std::to_string(static_cast<int>(r.outcome));
}

mail::SendFormResult DecodeResult(const std::string& text, const mail::SendFormInput& in) {
    mail::SendFormResult r{in.mailText, in.smtpText, in.mailFieldsDefault, false,
                           mail::SendFormOutcome::kNoAddress};
    std::istringstream fields(text);
    std::string mailText, smtpText, fieldsDefault, hide;
    int outcome = 0;
    if (!(fields >> mailText >> smtpText >> fieldsDefault >> hide >> outcome)) return r;
    r.mailText = ui::journal::Unescape(mailText).value_or(in.mailText);
    r.smtpText = ui::journal::Unescape(smtpText).value_or(in.smtpText);
    r.mailFieldsDefault = fieldsDefault == "1";
    r.hideLayer = hide == "1";
    r.outcome = static_cast<mail::SendFormOutcome>(outcome);
    return r;
}

}  // namespace

void Image19Click(GameControls& w) {
    PlayEffect(w.click);
    const mail::SendFormInput in{w.mail->text, w.smtp->text, w.scorename->caption,
                                 w.scorenumber->caption, mailFieldsDefault};
    // The send talks to the world: a replay takes what the recorded one gave back.
    const mail::SendFormResult r =
        DecodeResult(ui::Journal::Get().Answer(
                         "mail form", [&] { return EncodeResult(mail::SubmitScoreForm(in)); }),
                     in);
    w.mail->text = r.mailText;
    w.smtp->text = r.smtpText;
    w.mail->caret = std::min(w.mail->caret, w.mail->text.size());
    w.smtp->caret = std::min(w.smtp->caret, w.smtp->text.size());
    mailFieldsDefault = r.mailFieldsDefault;
    if (r.hideLayer) w.hiscore->SetVisible(false);
}
