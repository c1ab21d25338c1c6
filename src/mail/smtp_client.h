// Delivery of one finished message through an SMTP server in one blocking dialogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mail/tcp_socket.h"

namespace mail {

// Longest wait for each chunk of a server reply.
inline constexpr int kDefaultReplyTimeoutMs = 300000;
// Longest reply line, and longest whole reply, that the client takes from a server.
inline constexpr size_t kMaxReplyBytes = 64 * 1024;

class SmtpClient {
  public:
    std::string serverHost = "127.0.0.1";
    // A port number or a service name.
    std::string serverPort = "smtp";
    int replyTimeout = kDefaultReplyTimeoutMs;
    // The connection, owned by the client; closed when the client goes.
    std::unique_ptr<TcpSocket> socket;

    int replyCode = 0;
    std::string replyLine;
    std::vector<std::string> fullReply;
    // The extension lines of the EHLO reply, without their code.
    std::vector<std::string> capabilities;
    bool extendedMode = false;
    // Credentials: this client has no AUTH mechanism, so a dialogue with either set is refused
    // rather than silently carried on without logging in.
    std::string loginName;
    std::string loginPassword;
    bool authenticated = false;
    bool sizeSupported = false;
    int sizeLimit = 0;
    // Enhanced status code (class.subject.detail) of the last reply; 0s when it had none.
    int statusClass = 0;
    int statusSubject = 0;
    int statusDetail = 0;
    std::string heloName;

    // A client over a new TcpSocket, or over `connection` (a socket of a derived kind).
    explicit SmtpClient(std::unique_ptr<TcpSocket> connection = nullptr);

    bool ConnectToServer();
    // Reads one whole reply (continuation lines "nnn-" included) and returns its code, taken
    // from the first line. A reply cut short by an error, or larger than kMaxReplyBytes,
    // gives 0.
    int ReadReply();
    bool SendEhlo();
    bool SendHelo();
    // Connect, greeting (220), EHLO or else HELO, then the capabilities.
    bool StartDialogue();
    // EHLO, or HELO when the server refuses it, then the capabilities of the EHLO reply
    // (none after HELO). Also the greeting again after STARTTLS.
    bool Greet();
    // MAIL FROM, with " SIZE=n" when the server offers SIZE and size > 0, and " SMTPUTF8" when
    // asked (the address is then UTF-8).
    bool SendSender(const std::string& address, long long size, bool smtpUtf8 = false);
    bool SendRecipient(const std::string& address);
    // DATA, the lines (a leading "." doubled), then the final dot.
    bool SendData(const std::vector<std::string>& messageLines);
    // QUIT, one reply whatever it is, then the connection is closed.
    void EndDialogue();
    // First capability line starting with `name` (case ignored), or "".
    std::string FindCapability(const std::string& name) const;
    // True when a capability line is `name` itself, or `name` and its parameters.
    bool HasCapability(const std::string& name) const;

    // Sends one command line with CR LF; false (nothing sent) if it is not connected or the
    // send fails.
    bool SendCommand(const std::string& command);

  private:
    void ParseEnhancedStatus(const std::string& line);
};

struct ServerAddress {
    std::string host;
    std::string port;
};

// "host" or "host:port"; a missing or empty port is the "smtp" service.
ServerAddress SplitServer(const std::string& server);

// Delivers `messageLines` (without the final dot line) from `sender` to the "," separated
// `recipients` through `server` ("host" or "host:port"). True when every recipient and the
// data were accepted. Addresses or a server holding control characters are refused before
// anything is sent.
bool DeliverRawMessage(const std::string& sender, const std::string& recipients,
                       const std::string& server, const std::vector<std::string>& messageLines,
                       const std::string& loginName, const std::string& loginPassword,
                       int replyTimeoutMs = kDefaultReplyTimeoutMs);

}  // namespace mail
