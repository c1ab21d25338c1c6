// SMTP AUTH: picking the login method the server offers, and the exchanges of CRAM-MD5, PLAIN
// and LOGIN. The password is only ever sent, never kept in a reply, logged or shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

class SmtpClient;

// In order of preference.
enum class AuthMechanism { kNone, kCramMd5, kPlain, kLogin };

// The best method among those the EHLO capabilities list ("AUTH PLAIN LOGIN CRAM-MD5", or the
// old form "AUTH=LOGIN"); kNone when none we know is offered.
AuthMechanism ChooseAuthMechanism(const std::vector<std::string>& capabilities);

// The decoded challenge of a "334 <base64>" reply line; nothing for any other line.
std::optional<std::string> DecodeChallenge(std::string_view replyLine);

// The CRAM-MD5 answer, Base64 of "user hex(HMAC-MD5(password, challenge))".
std::string CramMd5Answer(std::string_view user, std::string_view password,
                          std::string_view challenge);

// Logs in with `mechanism`; returns the code of the server's last reply (235: logged in; 0:
// the connection failed or the server's challenge was not understood). On return
// client.replyLine holds the server's last reply line.
int Authenticate(SmtpClient& client, AuthMechanism mechanism, const std::string& user,
                 const std::string& password);

}  // namespace mail
