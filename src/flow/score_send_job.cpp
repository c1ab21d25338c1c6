// The worker thread of a score e-mail: the dialogue, its errors caught, the result handed back.
#include "flow/score_send_job.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace {

// How many workers are alive, across the whole process. Workers change it from their own threads,
// so it is atomic.
std::atomic<int> threadsRunning{0};

// Counts the worker from before its thread starts to the end of its last step.
class RunningCount {
  public:
    // Counts up when built and down when destroyed. Copying is deleted, so each object stands for
    // exactly one count.
    RunningCount() { threadsRunning.fetch_add(1); }
    ~RunningCount() { threadsRunning.fetch_sub(1); }
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;
};

// Turns every outcome into a FinishedSend. A report copies its flag and line with error left
// false; a std::exception gives error and its what() text; anything else gives error and "unknown
// error". Nothing escapes, which matters because an exception leaving a thread's function ends the
// program.
FinishedSend RunDialogue(const ScoreDeliverer& deliver, const mail::ScoreSendRequest& request,
                         const mail::MailSettings& settings, mail::DeliveryCancel& cancel) {
    FinishedSend result;
    try {
        mail::DeliveryReport report = deliver(request, settings, cancel);
        result.delivered = report.delivered;
        result.failureLine = std::move(report.failureLine);
    } catch (const std::exception& e) {
        result.error = true;
        result.failureLine = e.what();
    } catch (...) {
        result.error = true;
        result.failureLine = "unknown error";
    }
    return result;
}

}  // namespace

std::shared_ptr<ScoreSendJob> ScoreSendJob::Start(mail::ScoreSendRequest request,
                                                  mail::MailSettings settings,
                                                  ScoreDeliverer deliver,
                                                  std::function<void(FinishedSend)> finished) {
    auto job = std::make_shared<ScoreSendJob>();
    // The count exists before the thread does. If starting the thread throws, the lambda holding
    // it is destroyed and the count drops again.
    auto count = std::make_unique<RunningCount>();
    std::thread worker([job, request = std::move(request), settings = std::move(settings),
                        deliver = std::move(deliver), finished = std::move(finished),
                        count = std::move(count)]() mutable {
        // `finished` runs before MarkEnded, so once WaitUntilEnded returns, the result has already
        // been handed back.
        finished(RunDialogue(deliver, request, settings, job->cancel_));
        job->MarkEnded();
        // The password and everything else the worker holds go before it stops counting.
        request = {};
        settings = {};
        deliver = nullptr;
        finished = nullptr;
        job.reset();
        count.reset();
    });
    // The caller's pointer and the worker's copy both keep the job alive, so cancel_ stays valid
    // for whichever side outlasts the other.
    worker.detach();
    return job;
}

void ScoreSendJob::MarkEnded() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    // Notifies after the lock is released; a waiter wakes and finds ended_ already set under the
    // mutex.
    endedChanged_.notify_all();
}

void ScoreSendJob::WaitUntilEnded() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers spurious wakeups and a MarkEnded that ran before the wait began.
    endedChanged_.wait(lock, [this] { return ended_; });
}

bool ScoreSendJob::Ended() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

int ScoreSendThreadsRunning() {
    return threadsRunning.load();
}
