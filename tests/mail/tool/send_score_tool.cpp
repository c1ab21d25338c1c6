// Sends one score e-mail through DeliverScore, as the game's worker does, and prints the report:
//
//   send_score_tool SERVER ADDRESS NAME SCORE
//
// ADDRESS and NAME are UTF-8 and reach the dialogue in the game's code page (the locale's), as
// the form's boxes hold them. The settings come from the settings file and the environment
// (LoadMailSettings). Prints "delivered" (exit 0) or "failed: <line>" (exit 1).
#include <iostream>
#include <string>

#include "mail/charset.h"
#include "mail/mail_settings.h"
#include "mail/score_delivery.h"
#include "text/code_page.h"
#include "text/code_page_convert.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: send_score_tool SERVER ADDRESS NAME SCORE\n";
        return 2;
    }
    const std::string page = text::CodePageName(mail::SystemCodePage());
    const mail::ScoreSendRequest request{text::ToCodePage(argv[2], page), argv[1],
                                         text::ToCodePage(argv[3], page), argv[4]};
    const mail::MailSettings settings = mail::LoadMailSettings();
    mail::DeliveryCancel cancel;
    mail::DeliveryOptions options;
    options.replyTimeoutMs = 20000;  // a local server answers at once; a fault ends soon
    const mail::DeliveryReport report = mail::DeliverScore(request, settings, cancel, options);
    if (report.delivered) {
        std::cout << "delivered\n";
        return 0;
    }
    std::cout << "failed: " << report.failureLine << "\n";
    return 1;
}
