// SMTP AUTH: picking the login method and running its exchange.
#include "mail/smtp_auth.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "mail/base64.h"
#include "mail/smtp_client.h"
#include "text/ascii_case.h"

namespace mail {
namespace {

// The reply code with which the server asks for the next piece of an exchange. Any other code ends
// the exchange, and that code is returned.
constexpr int kContinue = 334;

// The words after "AUTH " or "AUTH=", upper-cased.
std::vector<std::string> OfferedMethods(const std::vector<std::string>& capabilities) {
    std::vector<std::string> methods;
    for (const std::string& line : capabilities) {
        // Needs "AUTH" plus a separator at index 4, so "AUTHX PLAIN" and a bare "AUTH" are
        // skipped. The prefix match ignores case.
        if (line.size() < 5 || !text::StartsWithIgnoringAsciiCase(line, "AUTH") ||
            (line[4] != ' ' && line[4] != '=')) {
            continue;
        }
        std::string word;
        // Running one index past the end, and treating that position as a space, flushes the last
        // word. So "AUTH PLAIN LOGIN" yields PLAIN and LOGIN with no separate tail step.
        for (size_t i = 5; i <= line.size(); ++i) {
            const char c = i < line.size() ? line[i] : ' ';
            if (c == ' ' || c == '\t') {
                if (!word.empty()) methods.push_back(word);
                word.clear();
            } else {
                // Upper-cases ASCII letters only (for example 'p', 112, becomes 'P', 80), so the
                // exact comparisons in Offers match whatever case the server used.
                word += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
            }
        }
    }
    return methods;
}

bool Offers(const std::vector<std::string>& methods, std::string_view name) {
    for (const std::string& m : methods) {
        if (m == name) return true;
    }
    return false;
}

bool SendLine(SmtpClient& client, const std::string& line) {
    return client.SendCommand(line);
}

}  // namespace

AuthMechanism ChooseAuthMechanism(const std::vector<std::string>& capabilities) {
    const std::vector<std::string> methods = OfferedMethods(capabilities);
    // The order of these checks is the preference: CRAM-MD5, then PLAIN, then LOGIN, whatever
    // order the server listed them in.
    if (Offers(methods, "CRAM-MD5")) return AuthMechanism::kCramMd5;
    if (Offers(methods, "PLAIN")) return AuthMechanism::kPlain;
    if (Offers(methods, "LOGIN")) return AuthMechanism::kLogin;
    return AuthMechanism::kNone;
}

std::optional<std::string> DecodeChallenge(std::string_view replyLine) {
    // Accepts "334" alone or "334 " followed by text, and refuses "334x". Trailing spaces are
    // trimmed before decoding.
    if (replyLine.size() < 3 || replyLine.substr(0, 3) != "334") return std::nullopt;
    std::string_view rest = replyLine.substr(3);
    if (!rest.empty() && rest.front() != ' ') return std::nullopt;
    if (!rest.empty()) rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    return Base64Decode(rest);
}

std::string CramMd5Answer(std::string_view user, std::string_view password,
                          std::string_view challenge) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The password is the HMAC key and the challenge is the message. For MD5, length ends at 16,
    // which gives 32 hex digits.
    HMAC(EVP_md5(), password.data(), static_cast<int>(password.size()),
         reinterpret_cast<const unsigned char*>(challenge.data()), challenge.size(), digest,
         &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string answer(user);
    answer += ' ';
    for (unsigned int i = 0; i < length; ++i) {
        // Writes the high nibble, then the low nibble, in lower-case hex: byte 0xA7 becomes "a7".
        answer += kHex[digest[i] >> 4];
        answer += kHex[digest[i] & 15];
    }
    return Base64Encode(answer);
}

int Authenticate(SmtpClient& client, AuthMechanism mechanism, const std::string& user,
                 const std::string& password) {
    switch (mechanism) {
        case AuthMechanism::kCramMd5: {
            if (!SendLine(client, "AUTH CRAM-MD5")) return 0;
            // Any reply other than 334 ends the exchange with that code, for example 504 when the
            // server refuses the method.
            if (client.ReadReply() != kContinue) return client.replyCode;
            const std::optional<std::string> challenge = DecodeChallenge(client.replyLine);
            if (!challenge) {
                // An undecodable challenge is cancelled with "*". The reply to the cancel is read
                // and discarded so the dialogue stays in step, and 0 is returned.
                SendLine(client, "*");  // cancels the exchange
                client.ReadReply();
                return 0;
            }
            if (!SendLine(client, CramMd5Answer(user, password, *challenge))) return 0;
            return client.ReadReply();
        }
        case AuthMechanism::kPlain: {
            std::string token;
            // The PLAIN token is an empty authorization identity, NUL, user, NUL, password. It
            // goes out as a single Base64 argument with no 334 round trip.
            token += '\0';
            token += user;
            token += '\0';
            token += password;
            if (!SendLine(client, "AUTH PLAIN " + Base64Encode(token))) return 0;
            return client.ReadReply();
        }
        case AuthMechanism::kLogin: {
            if (!SendLine(client, "AUTH LOGIN")) return 0;
            if (client.ReadReply() != kContinue) return client.replyCode;
            // LOGIN sends user and password as two separate Base64 lines, each only after a 334
            // prompt.
            if (!SendLine(client, Base64Encode(user))) return 0;
            if (client.ReadReply() != kContinue) return client.replyCode;
            if (!SendLine(client, Base64Encode(password))) return 0;
            return client.ReadReply();
        }
        case AuthMechanism::kNone:
            break;
    }
    // kNone, and any value outside the enum, returns 0 without sending anything.
    return 0;
}

}  // namespace mail
