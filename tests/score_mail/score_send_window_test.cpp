// The score e-mail in the game window (headless): the send runs on its worker thread while the
// window goes on, the form stays shown with its status band, the send picture does nothing
// meanwhile, the layer's close button gives the send up at once, and the result reaches the
// game only as a posted event. A stand-in for the SMTP dialogue holds each send until the test
// lets it end.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/game_window.h"
#include "app/start_up.h"
#include "flow/score_mail.h"
#include "flow/score_send_job.h"
#include "flow/screens.h"
#include "mail/score_delivery.h"
#include "mail/send_form.h"
#include "ui/application.h"
#include "ui/codepage.h"
#include "world/game_state.h"

namespace {

// A dialogue that waits at its start until the test opens it, then reports what it was told.
class HeldDialogue {
  public:
    mail::DeliveryReport Run(const mail::ScoreSendRequest& request, mail::DeliveryCancel& cancel) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++started_;
        requests_.push_back(request);
        cancels_.push_back(&cancel);
        changed_.notify_all();
        const int mine = started_;
        changed_.wait(lock, [&] { return opened_ >= mine; });
        if (throws_) throw std::runtime_error("no memory for the message");
        return report_;
    }
    // Lets the sends started so far end, each with this report (a send not started yet stays
    // held, so a test waits for it to start first).
    void Open(mail::DeliveryReport report, bool throws = false) {
        const std::lock_guard<std::mutex> lock(mutex_);
        report_ = std::move(report);
        throws_ = throws;
        opened_ = started_;
        changed_.notify_all();
    }
    void WaitStarted(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    int Started() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return started_;
    }
    bool CancelPulled(int send) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return cancels_.at(send)->cancelled();
    }
    mail::ScoreSendRequest Request(int send) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_.at(send);
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    int opened_ = 0;
    bool throws_ = false;
    mail::DeliveryReport report_;
    std::vector<mail::ScoreSendRequest> requests_;
    std::vector<mail::DeliveryCancel*> cancels_;  // alive while their send is held
};

class ScoreSendWindow : public ::testing::Test {
  protected:
    ScoreSendWindow() {
        SetScoreDeliverer([this](const mail::ScoreSendRequest& r, const mail::MailSettings&,
                                 mail::DeliveryCancel& cancel) { return dialogue.Run(r, cancel); });
        skipClick(c);
        app.RunUntil(1000);
        c.hiscore->SetVisible(true);
        c.scorename->caption = "KESTREL  STUDIO";
        c.scorenumber->caption = "10000";
        c.mail->text = "player@example.net";
        c.smtp->text = "mail.isp.example:587";
        mailFieldsDefault = false;
    }
    ~ScoreSendWindow() override {
        // Every held send ends before the stand-in goes; given-up ones are never waited for
        // by the game, but the test must not leave them behind.
        dialogue.Open({true, ""});
        while (ScoreSendThreadsRunning() > 0) std::this_thread::yield();
        SetScoreDeliverer(DeliverByMail);
        mailFieldsDefault = true;
    }

    void ClickOn(const ui::Control* control) {
        const ui::Rect r = control->ScreenRect();
        app.InjectMouseMove(r.x + r.w / 2, r.y + r.h / 2);
        app.InjectMouseButton(r.x + r.w / 2, r.y + r.h / 2, true);
        app.InjectMouseButton(r.x + r.w / 2, r.y + r.h / 2, false);
    }
    std::string Mail() { return ScoreMailStatus().DumpText(); }

    HeldDialogue dialogue;
    ui::Application app{ui::WindowOptions{.headless = true}};
    GameWindow w{app};
    GameControls& c = w.Controls();
};

TEST_F(ScoreSendWindow, TheWindowGoesOnWhileTheSendRunsAndItsResultComesOnlyAsAnEvent) {
    ClickOn(c.Image19);
    dialogue.WaitStarted(1);
    EXPECT_EQ(Mail(), "sending");
    EXPECT_TRUE(c.hiscore->Visible()) << "the form stays shown while it sends";
    EXPECT_TRUE(c.mailStatus->Showing());
    EXPECT_FALSE(c.Image19->Usable());
    const mail::ScoreSendRequest sent = dialogue.Request(0);
    EXPECT_EQ(sent.address, "player@example.net");
    EXPECT_EQ(sent.server, "mail.isp.example:587");
    EXPECT_EQ(sent.scoreName, "KESTREL  STUDIO");
    EXPECT_EQ(sent.scoreNumber, "10000");

    // Frames and timers go on; the send picture takes no click meanwhile.
    const std::uint64_t frames = app.FrameTicks();
    app.RunFrames(30);
    EXPECT_EQ(app.FrameTicks(), frames + 30);
    ClickOn(c.Image19);
    Image19Click(c);
    EXPECT_EQ(dialogue.Started(), 1);
    EXPECT_EQ(Mail(), "sending");

    // The dialogue has ended, but a headless window takes its result only when told to.
    dialogue.Open({true, ""});
    app.RunFrames(5);
    EXPECT_EQ(Mail(), "sending");
    EXPECT_TRUE(c.hiscore->Visible());

    WaitForScoreSend(c);
    EXPECT_EQ(Mail(), "sent");
    EXPECT_FALSE(c.hiscore->Visible());
    EXPECT_TRUE(c.sentNotice->Showing()) << "the main menu says the score was sent";
    EXPECT_TRUE(c.Image19->Usable());
    EXPECT_FALSE(c.mailStatus->Visible());
    EXPECT_EQ(c.mail->text, "player@example.net");

    // The notice goes after a few seconds.
    const std::uint32_t shownAt = app.GetClock().NowMs();
    app.RunUntil(shownAt + kSentNoticeMs - 100);
    EXPECT_TRUE(c.sentNotice->Showing());
    app.RunUntil(shownAt + kSentNoticeMs + 100);
    EXPECT_FALSE(c.sentNotice->Visible());
}

TEST_F(ScoreSendWindow, AFailureLeavesTheFormWithTheTypedTextsAndSaysWhy) {
    ClickOn(c.Image19);
    dialogue.WaitStarted(1);
    dialogue.Open({false, "no answer from the server"});
    WaitForScoreSend(c);
    EXPECT_EQ(Mail(), "failed: no answer from the server");
    EXPECT_EQ(MailStatusLine(), "no answer from the server");
    EXPECT_TRUE(c.hiscore->Visible());
    EXPECT_TRUE(c.mailStatus->Showing());
    EXPECT_FALSE(c.sentNotice->Visible());
    EXPECT_EQ(c.mail->text, "player@example.net");
    EXPECT_EQ(c.smtp->text, "mail.isp.example:587");

    // The player may try again at once.
    EXPECT_TRUE(c.Image19->Usable());
    ClickOn(c.Image19);
    dialogue.WaitStarted(2);
    EXPECT_EQ(Mail(), "sending");
    EXPECT_EQ(MailStatusLine(), ui::ToCodePage("sending\u2026"));
}

TEST_F(ScoreSendWindow, TheCloseButtonGivesTheSendUpAtOnceAndItsLateResultIsThrownAway) {
    ClickOn(c.Image19);
    dialogue.WaitStarted(1);
    ClickOn(c.Image21);  // the dialogue is still held: the click must not wait for it
    EXPECT_EQ(Mail(), "idle");
    EXPECT_FALSE(c.hiscore->Visible());
    EXPECT_TRUE(c.Panel1->Visible());
    EXPECT_TRUE(dialogue.CancelPulled(0));
    EXPECT_TRUE(c.Image19->Usable());

    // The given-up send reports success later: nothing of it reaches the game.
    dialogue.Open({true, ""});
    while (ScoreSendThreadsRunning() > 0) std::this_thread::yield();
    WaitForScoreSend(c);
    EXPECT_EQ(Mail(), "idle");
    EXPECT_FALSE(c.sentNotice->Visible());

    // Nor does it settle a newer send.
    c.hiscore->SetVisible(true);
    ClickOn(c.Image19);
    dialogue.WaitStarted(2);
    ClickOn(c.Image21);
    c.hiscore->SetVisible(true);
    ClickOn(c.Image19);
    dialogue.WaitStarted(3);
    dialogue.Open({true, ""});
    app.RunFrames(2);
    WaitForScoreSend(c);
    EXPECT_EQ(Mail(), "sent");
}

TEST_F(ScoreSendWindow, AnErrorOfTheSendPutsTheSampleTextsBack) {
    ClickOn(c.Image19);
    dialogue.WaitStarted(1);
    dialogue.Open({}, /*throws=*/true);
    WaitForScoreSend(c);
    EXPECT_EQ(Mail(), "failed: the score could not be sent: no memory for the message");
    EXPECT_EQ(c.mail->text, mail::kSampleAddress);
    EXPECT_EQ(c.smtp->text, mail::kSampleHost);
    EXPECT_TRUE(c.hiscore->Visible());
    EXPECT_FALSE(mailFieldsDefault) << "the next click judges the boxes anew";
}

TEST_F(ScoreSendWindow, TheSampleTextsAreEmptiedAndNothingIsSent) {
    c.mail->text = std::string(mail::kSampleAddress);
    c.smtp->text = std::string(mail::kSampleHost);
    mailFieldsDefault = true;
    ClickOn(c.Image19);
    EXPECT_EQ(c.mail->text, "");
    EXPECT_EQ(c.smtp->text, "");
    EXPECT_EQ(Mail(), "idle");
    EXPECT_FALSE(c.mailStatus->Visible());
    WaitForScoreSend(c);
    EXPECT_EQ(dialogue.Started(), 0);
}

}  // namespace
