// The send button of the hi-score screen's e-mail form: the click sound, then the form's
// texts go to the mail layer, which judges them and sends the best entry; what comes back is
// put into the boxes. Blocks the window for the whole SMTP dialogue.
#include "flow/score_mail.h"

#include <algorithm>

#include "mail/send_form.h"
#include "world/effects.h"
#include "world/game_controls.h"
#include "world/game_state.h"

void Image19Click(GameControls& w) {
    PlayEffect(w.click);
    const mail::SendFormResult r =
        mail::SubmitScoreForm({w.mail->text, w.smtp->text, w.scorename->caption,
                               w.scorenumber->caption, mailFieldsDefault});
    w.mail->text = r.mailText;
    w.smtp->text = r.smtpText;
    w.mail->caret = std::min(w.mail->caret, w.mail->text.size());
    w.smtp->caret = std::min(w.smtp->caret, w.smtp->text.size());
    mailFieldsDefault = r.mailFieldsDefault;
    if (r.hideLayer) w.hiscore->SetVisible(false);
}
