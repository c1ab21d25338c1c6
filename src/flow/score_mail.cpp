// The send button of the hi-score screen's e-mail form and everything a send does to the form:
// the click judges the boxes on the window's thread; a send runs on a worker thread and its
// result comes back as an event the window runs between its other handlers.
#include "flow/score_mail.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>
#include <utility>

#include "mail/send_form.h"
#include "text/printable.h"
#include "ui/application.h"
#include "ui/codepage.h"
#include "ui/journal.h"
#include "ui/journal_format.h"
#include "world/effects.h"
#include "world/game_state.h"

namespace {

struct ScoreMail {
    MailStatus status;
    std::shared_ptr<ScoreSendJob> job;  // the send in flight
    mail::SendFormResult judged;        // the boxes as the click that started it judged them
    std::function<mail::MailSettings()> settings = [] { return mail::MailSettings{}; };
    ScoreDeliverer deliver = DeliverByMail;
    bool noticeArmed = false;  // the "score sent" notice is due from noticeFrom on
    std::uint32_t noticeFrom = 0;
};

ScoreMail& Mail() {
    static ScoreMail mail;
    return mail;
}

void PutBoxes(GameControls& w, const mail::SendFormResult& r) {
    w.mail->text = r.mailText;
    w.smtp->text = r.smtpText;
    w.mail->caret = std::min(w.mail->caret, w.mail->text.size());
    w.smtp->caret = std::min(w.smtp->caret, w.smtp->text.size());
}

// The send picture and the status band follow the status.
void ShowStatus(GameControls& w) {
    w.Image19->enabled = !Mail().status.Sending();
    if (!w.mailStatus) return;
    w.mailStatus->SetVisible(!MailStatusLine().empty());
    ++w.mailStatus->revision;
}

// A send's result, on the window's thread; a result nobody waits for any more changes nothing.
void ApplyFinishedSend(GameControls& w, std::uint64_t number, const FinishedSend& finished) {
    ScoreMail& m = Mail();
    // An error's own text may hold anything; the band and the dump show it printable.
    std::string line = finished.error
                           ? "the score could not be sent: " + text::Printable(finished.failureLine)
                           : finished.failureLine;
    if (!m.status.Finish(number, finished.delivered && !finished.error, std::move(line))) return;
    m.job.reset();
    if (finished.error) {
        PutBoxes(w, mail::FinishScoreForm(m.judged, mail::SendEnd::kError));
    } else if (finished.delivered) {
        w.hiscore->SetVisible(false);
        m.noticeArmed = true;
        m.noticeFrom = w.app->GetClock().NowMs();
        UpdateSentNotice(w, m.noticeFrom);
    }
    ShowStatus(w);
}

// A send's result as the journal keeps it: the send's number, the two flags and the line
// (never the login or the password, which the result does not hold).
std::string EncodeFinishedSend(std::uint64_t number, const FinishedSend& finished) {
    return std::to_string(number) + " " + (finished.delivered ? "1" : "0") + " " +
           (finished.error ? "1" : "0") + " " + ui::journal::Escape(finished.failureLine);
}

// A recorded result applied as the window applied it; a line that is not one changes nothing.
void ApplyRecordedSend(GameControls& w, const std::string& value) {
    std::istringstream fields(value);
    std::uint64_t number = 0;
    std::string delivered, error, line;
    if (!(fields >> number >> delivered >> error)) return;
    fields >> line;
    ApplyFinishedSend(w, number,
                      {delivered == "1", ui::journal::Unescape(line).value_or(""), error == "1"});
}

// A result from the world: journaled, then applied.
void SettleSend(GameControls& w, std::uint64_t number, const FinishedSend& finished) {
    ui::Journal::Get().Post("mail", EncodeFinishedSend(number, finished));
    ApplyFinishedSend(w, number, finished);
}

void StartSend(GameControls& w, const mail::SendFormResult& judged) {
    ScoreMail& m = Mail();
    m.judged = judged;
    const std::uint64_t number = m.status.Begin();
    ShowStatus(w);
    // A replay never talks to a server: the result comes from the journal, as a posted event.
    if (ui::Journal::Get().Replaying()) return;
    try {
        mail::ScoreSendRequest request{judged.mailText, judged.smtpText, w.scorename->caption,
                                       w.scorenumber->caption};
        GameControls* controls = &w;
        // The worker holds the window's queue, never the window: a result that comes after
        // the window has gone is never run.
        m.job = ScoreSendJob::Start(
            std::move(request), m.settings(), m.deliver,
            [posted = w.app->Posted(), controls, number](FinishedSend finished) {
                posted->Post([controls, number, finished = std::move(finished)] {
                    SettleSend(*controls, number, finished);
                });
            });
    } catch (const std::exception& e) {
        SettleSend(w, number, {false, e.what(), true});
    }
}

}  // namespace

void Image19Click(GameControls& w) {
    if (Mail().status.Sending()) return;  // the picture is disabled while a send runs
    PlayEffect(w.click);
    const mail::SendFormResult judged =
        mail::JudgeScoreForm({w.mail->text, w.smtp->text, w.scorename->caption,
                              w.scorenumber->caption, mailFieldsDefault});
    PutBoxes(w, judged);
    mailFieldsDefault = judged.mailFieldsDefault;
    if (judged.outcome == mail::SendFormOutcome::kReadyToSend) StartSend(w, judged);
}

void CancelScoreSend(GameControls& w) {
    ScoreMail& m = Mail();
    if (m.job) m.job->Cancel();
    m.job.reset();
    m.status.Cancel();
    ShowStatus(w);
}

void ScoreFormClosed(GameControls& w) {
    CancelScoreSend(w);
    Mail().status.Forget();
    ShowStatus(w);
}

void WaitForScoreSend(GameControls& w) {
    ScoreMail& m = Mail();
    if (m.status.Sending() && m.job) m.job->WaitUntilEnded();
    w.app->RunPosted();
}

const MailStatus& ScoreMailStatus() {
    return Mail().status;
}

std::string MailStatusLine() {
    const MailStatus& status = Mail().status;
    if (status.Sending()) return ui::ToCodePage("sending\u2026");
    if (status.Phase() == MailPhase::kFailed) return status.FailureLine();
    return {};
}

void UpdateSentNotice(GameControls& w, std::uint32_t nowMs) {
    ScoreMail& m = Mail();
    if (m.noticeArmed && nowMs - m.noticeFrom >= kSentNoticeMs) m.noticeArmed = false;
    if (w.sentNotice) w.sentNotice->SetVisible(m.noticeArmed && !w.hiscore->Visible());
}

void ResetScoreMail(GameControls& w) {
    ScoreFormClosed(w);
    ui::Journal::Get().SetPostHandler(
        "mail", [&w](const std::string& value) { ApplyRecordedSend(w, value); });
    Mail().noticeArmed = false;
    if (w.sentNotice) w.sentNotice->SetVisible(false);
}

void SetMailSettingsSource(std::function<mail::MailSettings()> source) {
    Mail().settings = std::move(source);
}

void SetScoreDeliverer(ScoreDeliverer deliver) {
    Mail().deliver = std::move(deliver);
}
