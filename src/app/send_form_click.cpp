// The send button of the hi-score screen's e-mail form: the click sound, then the form's
// texts go to the mail layer, which judges them and sends the best entry; what comes back is
// put into the boxes. Blocks the window for the whole SMTP dialogue.
#include <algorithm>

#include "app/game_window.h"
#include "audio/media_player.h"
#include "mail/send_form.h"
#include "world/game_state.h"

void GameWindow::Image19Click() {
    if (soundOn) click->Play();
    const mail::SendFormResult r = mail::SubmitScoreForm(
        {mail->text, smtp->text, scorename->caption, scorenumber->caption, mailFieldsDefault});
    mail->text = r.mailText;
    smtp->text = r.smtpText;
    mail->caret = std::min(mail->caret, mail->text.size());
    smtp->caret = std::min(smtp->caret, smtp->text.size());
    mailFieldsDefault = r.mailFieldsDefault;
    if (r.hideLayer) hiscore->SetVisible(false);
}
