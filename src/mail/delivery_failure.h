// The one line a failed score send shows the player, for each way it can fail. Text from the
// server or the player is shown printable (text::Printable) and cut to a readable length.
#pragma once

#include <string>
#include <string_view>

namespace mail::failure {

inline constexpr std::string_view kNoAnswer = "no answer from the server";
inline constexpr std::string_view kConnectionLost = "the server closed the connection";
inline constexpr std::string_view kReplyTooLong = "the server's reply is too long";
inline constexpr std::string_view kNeedsLogin = "this server needs a login";
inline constexpr std::string_view kLoginNeedsTls = "a login needs TLS, and this server offers none";
inline constexpr std::string_view kLoginButTlsOff =
    "a login needs TLS, and the settings turn TLS off";
inline constexpr std::string_view kNoLoginMethod =
    "this server offers no login method the game knows";
inline constexpr std::string_view kNoStartTls = "this server offers no STARTTLS";
inline constexpr std::string_view kUntrusted = "the server's certificate is not trusted";
inline constexpr std::string_view kTlsFailed = "the secure connection to the server failed";
inline constexpr std::string_view kNeedsInternational =
    "this address needs a server that accepts international addresses";
inline constexpr std::string_view kPasswordIgnored =
    "the password in the settings file is ignored: others can read the file";
inline constexpr std::string_view kAddressTooLong =
    "the address is too long: at most 254 characters";
inline constexpr std::string_view kNoAddress = "there is no address to send from";
inline constexpr std::string_view kControlCharacter =
    "the address or the server holds a control character";

// Longest piece of outside text (a server reply, a host name) a line shows.
inline constexpr size_t kMaxQuotedText = 160;

// "cannot find the server <host>"
std::string CannotFindServer(std::string_view host);
// "the port <port> is not a number from 1 to 65535 or a known service"
std::string BadPort(std::string_view port);
// "cannot connect to the server <host>: <reason>"
std::string CannotConnect(std::string_view host, std::string_view reason);
// "the server refused the <what>: <reply line>" (what: "connection", "sender", ...)
std::string Refused(std::string_view what, std::string_view replyLine);
// "the server's answer is not SMTP: <line>"
std::string NotSmtp(std::string_view line);

// Outside text made printable and cut to kMaxQuotedText characters ("..." marks a cut).
std::string Quoted(std::string_view outside);

}  // namespace mail::failure
