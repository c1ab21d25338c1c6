// A mail message: its header record and the composed text lines handed to the SMTP client.
#include "mail/mail_message.h"

#include <algorithm>

#include "mail/charset.h"
#include "mail/header_encoding.h"
#include "mail/mail_date.h"
#include "text/ascii_case.h"

namespace mail {
namespace {

std::string JoinAddresses(const std::vector<std::string>& addresses, std::string_view charset) {
    std::string joined;
    for (const std::string& address : addresses) {
        if (!joined.empty()) joined += " , ";
        joined += EncodeAddressHeader(address, charset);
    }
    return joined;
}

// The part's own content fields, which follow the message header fields.
constexpr std::string_view kContentFields[] = {
    "CONTENT-TYPE", "CONTENT-DESCRIPTION",       "CONTENT-DISPOSITION",
    "CONTENT-ID",   "CONTENT-TRANSFER-ENCODING",
};

}  // namespace

MailHeader::MailHeader() : systemCharset(SystemCharsetName()) {}

void MailHeader::WriteHeaderLines(std::vector<std::string>& lines) {
    std::vector<std::string> block;
    block.push_back("From: " + EncodeAddressHeader(sender, systemCharset));
    if (!recipients.empty()) block.push_back("To: " + JoinAddresses(recipients, systemCharset));
    if (!subjectText.empty()) {
        // The first word shares the line with "Subject: " within the fold width (a segment
        // stays under 78 characters), so no fold comes right after the colon.
        constexpr std::string_view kField = "Subject: ";
        block.push_back(std::string(kField) +
                        EncodeHeaderText(subjectText, systemCharset, 78 - 1 - kField.size()));
    }
    if (sentAt == 0) sentAt = CurrentLocalDateTime();
    block.push_back("Date: " + FormatMailDate(sentAt));
    if (!copyRecipients.empty()) {
        block.push_back("CC: " + JoinAddresses(copyRecipients, systemCharset));
    }
    if (!organizationText.empty()) {
        block.push_back("Organization: " + EncodeHeaderText(organizationText, systemCharset));
    }
    block.push_back("MIME-Version: 1.0 (produced by " + std::string(kMailLibraryName) + ")");
    block.push_back("X-mailer: " +
                    (mailerName.empty() ? std::string(kMailLibraryName) + " 1.0" : mailerName));
    for (const std::string& extra : extraHeaderLines) {
        if (!extra.empty()) block.push_back(extra);
    }
    lines.insert(lines.begin(), block.begin(), block.end());
}

void MailMessage::ComposeText() {
    std::vector<std::string> lines;
    headerRecord.WriteHeaderLines(lines);
    for (const std::string_view field : kContentFields) {
        const auto found = std::find_if(topPart.headerLines.begin(), topPart.headerLines.end(),
                                        [field](const std::string& line) {
                                            return text::StartsWithIgnoringAsciiCase(line, field);
                                        });
        if (found != topPart.headerLines.end()) lines.push_back(*found);
    }
    topPart.headerLines = std::move(lines);
    topPart.ComposeLines();
    textLines = topPart.composedLines;
}

}  // namespace mail
