// The score e-mail as one job: compose, deliver, and say in one line what happened.
#include "mail/score_delivery.h"

#include <exception>
#include <vector>

#include "mail/send_form.h"
#include "mail/smtp_client.h"

namespace mail {

DeliveryReport DeliverScore(const ScoreSendRequest& request, const MailSettings& settings,
                            DeliveryCancel& cancel) {
    DeliveryReport report;
    if (cancel.cancelled()) {
        report.failureLine = "the send was cancelled";
        return report;
    }
    const std::string collector =
        settings.collector.empty() ? std::string(kCollectorAddress) : settings.collector;
    const std::vector<std::string> lines =
        ComposeScoreMessage(request.scoreName, request.scoreNumber, request.address);
    report.delivered = DeliverRawMessage(request.address, collector, request.server, lines,
                                         settings.user, settings.password);
    if (!report.delivered) report.failureLine = "the server did not take the message";
    return report;
}

}  // namespace mail
