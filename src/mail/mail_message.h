// A mail message: its header record and the composed text lines handed to the SMTP client.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/mime_part.h"

namespace mail {

// Name of our mail code in the MIME-Version comment and the default X-mailer banner.
inline constexpr std::string_view kMailLibraryName = "Kerbwhack mail";

class MailHeader {
  public:
    std::string sender;
    std::vector<std::string> recipients;
    std::vector<std::string> copyRecipients;
    std::string subjectText;
    std::string organizationText;
    std::vector<std::string> extraHeaderLines;
    // Local date-time in days since 30 Dec 1899; 0 means "not yet set".
    double sentAt = 0;
    std::string mailerName;
    // Charset of the texts above; the system charset of this run unless set otherwise.
    std::string systemCharset;

    MailHeader();

    // Puts the header field lines (From, To, Subject, Date, CC, Organization, MIME-Version,
    // X-mailer, the extra lines) in front of what `lines` holds. Sets `sentAt` to now when it
    // is 0, so writing the same header twice gives the same date.
    void WriteHeaderLines(std::vector<std::string>& lines);
};

class MailMessage {
  public:
    MimePart topPart;
    std::vector<std::string> textLines;
    MailHeader headerRecord;

    // Fills `textLines` with the whole message: one header block, an empty line, the body.
    void ComposeText();
};

}  // namespace mail
