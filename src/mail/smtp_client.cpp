// Delivery of one finished message through an SMTP server in one blocking dialogue.
#include "mail/smtp_client.h"

#include <cctype>

#include "mail/text_helpers.h"
#include "text/ascii_case.h"

namespace mail {
namespace {

bool IsContinuationLine(const std::string& line) {
    // A line whose first '-' sits at index 3, as in "250-SIZE 1000", is followed by more lines.
    // "250 OK", or a line with no '-', ends the reply.
    return line.find('-') == 3;
}

// The code of a reply line: its first three characters as a number, else 0.
int ReplyCodeOf(const std::string& line) {
    if (line.size() < 3) return 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return 0;
    }
    // For example, "354 go" gives 3*100 + 5*10 + 4 = 354. A non-digit in the first three
    // characters gives 0.
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// Data lines must not hold line ends of their own: one could end the data early and smuggle
// commands to the server.
bool IsSafeDataLine(const std::string& line) {
    // The explicit length 3 keeps the NUL in the set; a plain "\r\n\0" literal would stop at the
    // NUL.
    return line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

SmtpClient::SmtpClient(std::unique_ptr<TcpSocket> connection)
    : socket(connection ? std::move(connection) : std::make_unique<TcpSocket>()),
      heloName(TcpSocket::LocalHostName()) {
    // A bare LF or CR ends a reply line as well as CR LF does, and each line the socket gathers is
    // capped at kMaxReplyBytes.
    socket->acceptAnyLineEnd = true;
    socket->lineLengthLimit = kMaxReplyBytes;
}

bool SmtpClient::ConnectToServer() {
    socket->CloseConnection();
    socket->OpenConnection(serverHost, serverPort);
    return socket->lastErrorCode() == 0;
}

int SmtpClient::ReadReply() {
    fullReply.clear();
    size_t total = 0;
    bool complete = true;
    for (;;) {
        replyLine = socket->ReceiveLine(replyTimeout);
        total += replyLine.size();
        fullReply.push_back(replyLine);
        // On a socket error the (empty) line has already been recorded, so fullReply is never
        // empty and front() below is valid.
        if (socket->lastErrorCode() != 0) {
            complete = false;
            break;
        }
        if (!IsContinuationLine(replyLine)) break;
        // A server that never ends its reply is cut off.
        if (total > kMaxReplyBytes) {
            complete = false;
            break;
        }
    }
    const std::string& first = fullReply.front();
    // Only a reply read to its end gets a code. The enhanced status is still parsed from the first
    // line either way.
    replyCode = complete ? ReplyCodeOf(first) : 0;
    ParseEnhancedStatus(first);
    return replyCode;
}

void SmtpClient::ParseEnhancedStatus(const std::string& line) {
    statusClass = statusSubject = statusDetail = 0;
    if (line.size() < 5) return;
    std::string rest = line.substr(4);
    const std::string classPart = TakeItem(rest, ".");
    // For "550 5.1.1 User unknown", rest is "5.1.1 User unknown": class "5", subject "1", and
    // detail "1" taken up to the space. A class that is not one nonzero digit leaves all three
    // fields 0.
    if (classPart.size() != 1 || ToIntOr(classPart, 0) == 0) return;
    const std::string subjectPart = TakeItem(rest, ".");
    if (subjectPart.size() > 3) return;
    const std::string detailPart = TakeItem(rest, " ");
    if (detailPart.size() > 3) return;
    statusClass = ToIntOr(classPart, 0);
    statusSubject = ToIntOr(subjectPart, 0);
    statusDetail = ToIntOr(detailPart, 0);
}

bool SmtpClient::SendCommand(const std::string& command) {
    socket->SendText(command + "\r\n");
    if (socket->lastErrorCode() == 0) return true;
    // A failed send zeroes replyCode so that callers never see a stale success code.
    replyCode = 0;
    return false;
}

bool SmtpClient::SendEhlo() {
    if (!SendCommand("EHLO " + heloName)) return false;
    const int code = ReadReply();
    // Any 25x code counts as accepted.
    return code >= 250 && code <= 259;
}

bool SmtpClient::SendHelo() {
    if (!SendCommand("HELO " + heloName)) return false;
    const int code = ReadReply();
    return code >= 250 && code <= 259;
}

bool SmtpClient::StartDialogue() {
    authenticated = false;
    // Set credentials stop the dialogue before any connection is opened.
    if (!loginName.empty() || !loginPassword.empty()) return false;
    if (!ConnectToServer()) return false;
    if (ReadReply() != 220) return false;
    return Greet();
}

bool SmtpClient::Greet() {
    extendedMode = true;
    capabilities.clear();
    sizeSupported = false;
    sizeLimit = 0;
    // A host name holding control characters would break the EHLO line, so the loopback literal is
    // used instead.
    if (HasControlCharacter(heloName)) heloName = "127.0.0.1";
    if (!SendEhlo()) {
        extendedMode = false;
        if (!SendHelo()) return false;
    }
    if (!extendedMode) return true;
    // Index 0 is the server's first line of the EHLO reply. Each later line loses its
    // four-character prefix, so "250-SIZE 10240000" becomes "SIZE 10240000".
    for (size_t i = 1; i < fullReply.size(); ++i) {
        capabilities.push_back(fullReply[i].size() > 4 ? fullReply[i].substr(4) : std::string());
    }
    const std::string size = FindCapability("SIZE");
    if (!size.empty()) {
        sizeSupported = true;
        // substr(5) skips "SIZE " to reach the number. A bare "SIZE" line gives a limit of 0 but
        // still marks SIZE as supported.
        sizeLimit = ToIntOr(size.size() > 5 ? size.substr(5) : std::string(), 0);
    }
    return true;
}

bool SmtpClient::SendSender(const std::string& address, long long size, bool smtpUtf8) {
    if (HasControlCharacter(address)) return false;
    std::string command = "MAIL FROM:<" + address + ">";
    if (sizeSupported && size > 0) command += " SIZE=" + std::to_string(size);
    if (smtpUtf8) command += " SMTPUTF8";
    if (!SendCommand(command)) return false;
    return ReadReply() == 250;
}

bool SmtpClient::SendRecipient(const std::string& address) {
    if (HasControlCharacter(address)) return false;
    if (!SendCommand("RCPT TO:<" + address + ">")) return false;
    return ReadReply() == 250;
}

bool SmtpClient::SendData(const std::vector<std::string>& messageLines) {
    for (const std::string& line : messageLines) {
        if (!IsSafeDataLine(line)) return false;
    }
    if (!SendCommand("DATA") || ReadReply() != 354) return false;
    for (const std::string& line : messageLines) {
        // Dot-stuffing: ".hi" goes out as "..hi", so no message line can be read as the
        // terminating ".".
        const bool stuffed = !line.empty() && line.front() == '.';
        if (!SendCommand(stuffed ? "." + line : line)) return false;
    }
    if (!SendCommand(".")) return false;
    return ReadReply() == 250;
}

void SmtpClient::EndDialogue() {
    // The QUIT reply is read only when the send worked; the socket is closed in either case.
    if (SendCommand("QUIT")) ReadReply();
    socket->CloseConnection();
}

std::string SmtpClient::FindCapability(const std::string& name) const {
    for (const std::string& line : capabilities) {
        if (text::StartsWithIgnoringAsciiCase(line, name)) return line;
    }
    return {};
}

bool SmtpClient::HasCapability(const std::string& name) const {
    for (const std::string& line : capabilities) {
        if (text::StartsWithIgnoringAsciiCase(line, name) &&
            (line.size() == name.size() || line[name.size()] == ' ' || line[name.size()] == '=')) {
            return true;
        }
    }
    return false;
}

ServerAddress SplitServer(const std::string& server) {
    // The port stays "smtp" unless text follows the ':'. For example, "mx:587" gives port "587",
    // while "mx:" keeps "smtp".
    ServerAddress address{TextBefore(server, ":"), "smtp"};
    if (server.find(':') != std::string::npos) {
        std::string port = TextAfter(server, ":");
        if (!port.empty()) address.port = std::move(port);
    }
    return address;
}

bool DeliverRawMessage(const std::string& sender, const std::string& recipients,
                       const std::string& server, const std::vector<std::string>& messageLines,
                       const std::string& loginName, const std::string& loginPassword,
                       int replyTimeoutMs) {
    // Nothing with a control character may reach the server as part of a command.
    if (HasControlCharacter(sender) || HasControlCharacter(recipients) ||
        HasControlCharacter(server)) {
        return false;
    }
    bool result = false;
    SmtpClient client;
    client.replyTimeout = replyTimeoutMs;
    const ServerAddress address = SplitServer(server);
    client.serverHost = address.host;
    client.serverPort = address.port;
    client.loginName = loginName;
    client.loginPassword = loginPassword;
    if (!client.StartDialogue()) return false;

    long long size = 0;
    // Each line counts two extra bytes for its CR LF: lines "a" and "bc" give 3 + 4 = 7. Bytes
    // added by dot-stuffing are not counted.
    for (const std::string& line : messageLines) size += static_cast<long long>(line.size()) + 2;
    if (client.SendSender(AddressPart(sender), size)) {
        std::string rest = recipients;
        do {
            // Recipients are taken one at a time from the comma list, and the loop stops at the
            // first refused one.
            const std::string address = AddressPart(TakeItem(rest, ","));
            if (!address.empty()) result = client.SendRecipient(address);
        } while (result && !rest.empty());
        if (result) result = client.SendData(messageLines);
    }
    // QUIT is sent whether delivery succeeded or not.
    client.EndDialogue();
    return result;
}

}  // namespace mail
