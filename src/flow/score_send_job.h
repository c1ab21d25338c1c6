// One score e-mail on a thread of its own. The window starts it and never waits for it: a
// cancelled send may still be stuck where it cannot be interrupted (a name lookup), so its
// thread is left to end by itself, holding nothing of the window.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "mail/score_delivery.h"

// How a send ended, as the worker hands it back.
struct FinishedSend {
    bool delivered = false;
    std::string failureLine;  // the report's line, or what went wrong
    bool error = false;       // the send raised an error instead of reporting
};

// Runs the whole dialogue; mail::DeliverScore, or a stand-in in tests.
using ScoreDeliverer = std::function<mail::DeliveryReport(
    const mail::ScoreSendRequest&, const mail::MailSettings&, mail::DeliveryCancel&)>;

// The real dialogue with the server the player named.
inline mail::DeliveryReport DeliverByMail(const mail::ScoreSendRequest& request,
                                          const mail::MailSettings& settings,
                                          mail::DeliveryCancel& cancel) {
    return mail::DeliverScore(request, settings, cancel);
}

class ScoreSendJob {
  public:
    // Starts the worker thread. `finished` runs on that thread with the result, once, even
    // after Cancel (it posts the result to the window, which then throws it away). Throws
    // std::system_error when no thread can be started.
    static std::shared_ptr<ScoreSendJob> Start(mail::ScoreSendRequest request,
                                               mail::MailSettings settings, ScoreDeliverer deliver,
                                               std::function<void(FinishedSend)> finished);

    // Pulls the cancel switch the dialogue watches, and returns at once.
    void Cancel() { cancel_.Cancel(); }
    // Blocks until `finished` has run.
    void WaitUntilEnded();
    bool Ended();

    ScoreSendJob() = default;

  private:
    void MarkEnded();

    mail::DeliveryCancel cancel_;
    std::mutex mutex_;
    std::condition_variable endedChanged_;
    bool ended_ = false;
};

// The worker threads still running, cancelled ones included.
int ScoreSendThreadsRunning();
