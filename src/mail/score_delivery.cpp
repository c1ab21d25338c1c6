// The score e-mail as one job: compose, deliver over plain TCP or TLS with a login when the
// settings hold one, and say in one line what happened.
#include "mail/score_delivery.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "mail/charset.h"
#include "mail/delivery_failure.h"
#include "mail/send_form.h"
#include "mail/smtp_auth.h"
#include "mail/smtp_client.h"
#include "mail/text_helpers.h"
#include "mail/tls_socket.h"
#include "text/code_page.h"
#include "text/code_page_convert.h"

namespace mail {
namespace {

// The message is accepted by the time QUIT is sent; its reply is awaited only this long.
constexpr int kQuitReplyTimeoutMs = 10000;
// Compared both with the result of Authenticate and with the client's last reply code.
constexpr int kAuthenticated = 235;
constexpr int kAuthenticationRequired = 530;

// Any byte of 128 or more makes the text non-ASCII; empty text counts as ASCII.
bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128) return false;
    }
    return true;
}

// Where implicit TLS is the custom: the submissions port.
bool IsImplicitTlsPort(const std::string& port) {
    // An exact text compare of the port as split from the server box, so "465", "smtps" and
    // "submissions" match, but "SMTPS" does not.
    return port == "465" || port == "smtps" || port == "submissions";
}

// One run of the dialogue; each step returns the failure line, or nothing when it went well.
class ScoreDialogue {
  public:
    ScoreDialogue(const ScoreSendRequest& request, const MailSettings& settings,
                  DeliveryCancel& cancel, const DeliveryOptions& options)
        : request_(request), settings_(settings), cancel_(cancel) {
        // The socket's ownership moves into the SmtpClient below; `socket_` keeps a plain pointer
        // for the TLS calls and the handle callback, valid as long as `client_` lives.
        auto socket = std::make_unique<TlsSocket>();
        socket_ = socket.get();
        socket_->resolver = options.resolver;
        socket_->connectTimeoutMs = options.connectTimeoutMs;
        // Every handle change is passed to `cancel_`, so a Cancel from another thread can shut
        // down whatever connection is waiting; the lambda captures `this`, which is why the
        // destructor clears it.
        socket_->onHandleChange = [this](int handle) { cancel_.WatchHandle(handle); };
        client_ = std::make_unique<SmtpClient>(std::move(socket));
        client_->replyTimeout = options.replyTimeoutMs;
    }

    ~ScoreDialogue() {
        // The connection is closed while the callback is still set, so `cancel_` hears of the
        // handle going; the callback is cleared next so the socket, which outlives this body
        // inside `client_`, cannot reach this dialogue again.
        client_->socket->CloseConnection();
        socket_->onHandleChange = nullptr;
    }

    DeliveryReport Run() {
        DeliveryReport report;
        std::optional<std::string> failure = Deliver();
        // A cancel overrides every outcome, even a completed delivery: once pulled, the report
        // always says not delivered with kCancelledLine.
        if (cancel_.cancelled()) failure = std::string(kCancelledLine);
        report.delivered = !failure.has_value();
        if (failure) report.failureLine = *failure;
        return report;
    }

  private:
    // Each step returns at the first failure; the order is cancel check, addresses, port, connect,
    // implicit TLS, banner, greeting, STARTTLS, international-address check, login, then the
    // message.
    std::optional<std::string> Deliver() {
        if (cancel_.cancelled()) return std::string(kCancelledLine);
        if (auto failure = PrepareAddresses()) return failure;
        const ServerAddress server = SplitServer(request_.server);
        host_ = server.host;
        // The port is checked before any connection is tried, so a bad port never reaches the
        // resolver.
        if (!IsWellFormedPort(server.port)) return failure::BadPort(server.port);
        // For example, auto with "host:465" means implicit TLS; auto with port 587 leaves TLS to
        // STARTTLS after the greeting; kStartTls on port 465 is not implicit.
        const bool implicitTls =
            settings_.tls == TlsMode::kImplicit ||
            (settings_.tls == TlsMode::kAuto && IsImplicitTlsPort(server.port));
        client_->serverHost = server.host;
        client_->serverPort = server.port;
        if (!client_->ConnectToServer()) return ConnectFailure(server.port);
        if (implicitTls) {
            if (auto failure = StartTls()) return failure;
        }
        // With implicit TLS the 220 banner is read only after the handshake, as the server sends
        // it inside TLS.
        if (client_->ReadReply() != 220) return ReplyFailure("connection");
        if (auto failure = Greet()) return failure;
        if (auto failure = SecureAfterGreeting(implicitTls)) return failure;
        // Run after SecureAfterGreeting, so the capability checked is one the last greeting
        // reported; a non-ASCII envelope address needs SMTPUTF8.
        if (!IsAscii(envelopeAddress_) && !client_->HasCapability("SMTPUTF8")) {
            return Quit(std::string(failure::kNeedsInternational));
        }
        if (auto failure = LogIn()) return failure;
        return SendMessage();
    }

    // The envelope and From address (UTF-8 when it is not ASCII) and the recipients.
    std::optional<std::string> PrepareAddresses() {
        // The raw texts are checked before any of them is parsed or sent.
        if (HasControlCharacter(request_.address) || HasControlCharacter(request_.server) ||
            HasControlCharacter(settings_.collector)) {
            return std::string(failure::kControlCharacter);
        }
        const std::string address = AddressPart(request_.address);
        if (address.empty()) return std::string(failure::kNoAddress);
        envelopeAddress_ = address;
        // A non-ASCII address is converted from the system code page; a conversion failure is
        // reported as needing an international address.
        if (!IsAscii(address)) {
            try {
                envelopeAddress_ =
                    text::FromCodePage(address, text::CodePageName(SystemCodePage()));
            } catch (const std::exception&) {
                return std::string(failure::kNeedsInternational);
            }
        }
        // The limit applies to the converted octets, so 200 characters that each take two UTF-8
        // bytes (400 octets) are refused.
        if (envelopeAddress_.size() > kMaxAddressOctets) {
            return std::string(failure::kAddressTooLong);
        }
        std::string rest =
            settings_.collector.empty() ? std::string(kCollectorAddress) : settings_.collector;
        // The collector list is split on commas, each item reduced to its address part and empty
        // ones skipped; "a@x, ,b@y" gives two recipients.
        do {
            const std::string recipient = AddressPart(TakeItem(rest, ","));
            if (!recipient.empty()) recipients_.push_back(recipient);
        } while (!rest.empty());
        // A collector list with no usable item, such as ",", falls back to the game's collector.
        if (recipients_.empty()) recipients_.emplace_back(kCollectorAddress);
        return std::nullopt;
    }

    std::optional<std::string> ConnectFailure(const std::string& port) {
        // The socket's last error decides the line; an error not listed here is reported with the
        // socket's own text.
        const int error = client_->socket->lastErrorCode();
        if (error == kErrorHostNotFound) return failure::CannotFindServer(host_);
        if (error == kErrorServiceNotFound) return failure::BadPort(port);
        if (error == kErrorTimedOut) return std::string(failure::kNoAnswer);
        return failure::CannotConnect(host_, client_->socket->lastErrorText());
    }

    // Why a reply did not come (code 0), or what the server said when it refused `what`.
    std::optional<std::string> ReplyFailure(std::string_view what) {
        const int code = client_->replyCode;
        // Code 0 means no reply was parsed; socket error 0 then means text arrived that is not an
        // SMTP reply, so the link still works and QUIT is sent; the other errors skip QUIT.
        if (code == 0) {
            switch (client_->socket->lastErrorCode()) {
                case 0:
                    return Quit(failure::NotSmtp(client_->replyLine));
                case kErrorTimedOut:
                    return std::string(failure::kNoAnswer);
                case kErrorLineTooLong:
                    return std::string(failure::kReplyTooLong);
                default:
                    return std::string(failure::kConnectionLost);
            }
        }
        // A 530 at any step means the server wants a login; when the file's password was dropped,
        // the player is told that instead of just "needs login".
        if (code == kAuthenticationRequired) {
            return Quit(std::string(settings_.passwordIgnored ? failure::kPasswordIgnored
                                                              : failure::kNeedsLogin));
        }
        return Quit(failure::Refused(what, client_->replyLine));
    }

    std::optional<std::string> StartTls() {
        // The handshake wait uses the same limit as a reply.
        switch (socket_->StartTls(host_, client_->replyTimeout)) {
            case TlsOutcome::kEstablished:
                return std::nullopt;
            case TlsOutcome::kUntrusted:
                return std::string(failure::kUntrusted);
            case TlsOutcome::kFailed:
                break;
        }
        // Only a failed handshake is told apart by a timeout; an untrusted certificate is reported
        // as such whatever the socket error.
        if (socket_->lastErrorCode() == kErrorTimedOut) return std::string(failure::kNoAnswer);
        return std::string(failure::kTlsFailed);
    }

    std::optional<std::string> Greet() {
        if (client_->Greet()) return std::nullopt;
        return ReplyFailure("greeting");
    }

    // STARTTLS whenever the server offers it (unless TLS is off), then the greeting again; a
    // server that offers it and then fails it is never talked to in plain text again.
    std::optional<std::string> SecureAfterGreeting(bool implicitTls) {
        // With implicit TLS already running, or TLS switched off, STARTTLS is never tried.
        if (implicitTls || settings_.tls == TlsMode::kOff) return std::nullopt;
        if (!client_->HasCapability("STARTTLS")) {
            // Only a forced kStartTls fails when it is not offered; kAuto goes on in plain text.
            if (settings_.tls == TlsMode::kStartTls) {
                return Quit(std::string(failure::kNoStartTls));
            }
            return std::nullopt;
        }
        if (!client_->SendCommand("STARTTLS")) return ReplyFailure("switch to TLS");
        if (client_->ReadReply() != 220) return ReplyFailure("switch to TLS");
        // Once the server has said 220 to STARTTLS, a failed handshake ends the dialogue with no
        // fallback to plain text.
        if (auto failure = StartTls()) return failure;
        // The greeting is repeated over TLS.
        return Greet();
    }

    bool LoginConfigured() const {
        // With a user set but the file's password dropped and none from the environment, no login
        // is tried; a server that demands one then answers 530 and ReplyFailure reports the
        // ignored password. A user with an empty password that was not dropped is still tried.
        return !settings_.user.empty() &&
               !(settings_.passwordIgnored && settings_.password.empty());
    }

    std::optional<std::string> LogIn() {
        if (!LoginConfigured()) return std::nullopt;
        // Credentials never travel in plain text.
        if (!socket_->tlsActive()) {
            return Quit(std::string(settings_.tls == TlsMode::kOff ? failure::kLoginButTlsOff
                                                                   : failure::kLoginNeedsTls));
        }
        // A server that takes no login at all gets none; it says so if it wants one after all.
        if (!client_->HasCapability("AUTH")) return std::nullopt;
        // The mechanism is picked from what the server advertised; kNone means none in common, and
        // the dialogue ends.
        const AuthMechanism mechanism = ChooseAuthMechanism(client_->capabilities);
        if (mechanism == AuthMechanism::kNone) return Quit(std::string(failure::kNoLoginMethod));
        const int code = Authenticate(*client_, mechanism, settings_.user, settings_.password);
        if (code == kAuthenticated) {
            client_->authenticated = true;
            return std::nullopt;
        }
        // No code and no socket error: the server answered with something that is not SMTP.
        if (code == 0 && client_->socket->lastErrorCode() == 0) {
            return Quit(failure::NotSmtp(client_->replyLine));
        }
        // A 530 from the login exchange itself is shown as a refused login, not as a missing one,
        // since a login was tried.
        if (code == kAuthenticationRequired)
            return Quit(failure::Refused("login", client_->replyLine));
        return ReplyFailure("login");
    }

    std::optional<std::string> SendMessage() {
        ScoreMessageOptions options;
        options.fromAddress = envelopeAddress_;
        options.collector = settings_.collector;
        const std::vector<std::string> lines = ComposeScoreMessage(
            request_.scoreName, request_.scoreNumber, request_.address, options);
        long long size = 0;
        // The size announced with the sender counts each line's bytes plus 2 for its CRLF; three
        // lines of 10 bytes give 36.
        for (const std::string& line : lines) size += static_cast<long long>(line.size()) + 2;
        // The UTF-8 flag goes with the sender only for a non-ASCII envelope address, the same case
        // that required SMTPUTF8 earlier.
        const bool utf8 = !IsAscii(envelopeAddress_);
        if (!client_->SendSender(envelopeAddress_, size, utf8)) return ReplyFailure("sender");
        for (const std::string& recipient : recipients_) {
            if (!client_->SendRecipient(recipient)) return ReplyFailure("recipient");
        }
        if (!client_->SendData(lines)) return ReplyFailure("message");
        // After DATA is accepted the message counts as delivered; QUIT's reply is awaited at most
        // 10 s, or less if the reply timeout is already shorter, and EndDialogue's result does not
        // change the outcome.
        client_->replyTimeout = std::min(client_->replyTimeout, kQuitReplyTimeoutMs);
        client_->EndDialogue();
        return std::nullopt;
    }

    // Says goodbye without waiting for the answer, and passes `line` on.
    std::string Quit(std::string line) {
        // QUIT is sent only on an open connection with no error; the connection is closed either
        // way without reading a reply.
        if (client_->socket->isOpen() && client_->socket->lastErrorCode() == 0) {
            client_->SendCommand("QUIT");
        }
        client_->socket->CloseConnection();
        return line;
    }

    // These three are references, so the request, settings and cancel switch must outlive the
    // dialogue; DeliverScore keeps that true by destroying it before returning.
    const ScoreSendRequest& request_;
    const MailSettings& settings_;
    DeliveryCancel& cancel_;
    TlsSocket* socket_ = nullptr;  // owned by client_
    std::unique_ptr<SmtpClient> client_;
    std::string host_;
    std::string envelopeAddress_;
    std::vector<std::string> recipients_;
};

}  // namespace

DeliveryReport DeliverScore(const ScoreSendRequest& request, const MailSettings& settings,
                            DeliveryCancel& cancel, const DeliveryOptions& options) {
    // One dialogue per call; it is destroyed on return, which closes the connection.
    ScoreDialogue dialogue(request, settings, cancel, options);
    return dialogue.Run();
}

}  // namespace mail
