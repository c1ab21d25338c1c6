// Fuzzes the login exchange: the server's challenge lines ("334 <base64>") and replies come from
// the fuzzer, for each login method. No crash; a decoded challenge is canonical Base64; the
// password never leaves the client as plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "mail/base64.h"
#include "mail/smtp_auth.h"
#include "mail/smtp_client.h"
#include "mail/tcp_socket.h"

namespace {

constexpr std::string_view kUser = "jo";
constexpr std::string_view kPassword = "Pa55-w0rd-never-sent";

// A connection whose peer sends the fuzzer's bytes and records what the client sends.
class ScriptedServer : public mail::TcpSocket {
  public:
    explicit ScriptedServer(std::string data) : data_(std::move(data)) {}
    std::string sent;

  protected:
    std::string ReadFromPeer(int) override {
        if (data_.empty()) {
            SetError(mail::kErrorConnectionClosed);
            return {};
        }
        // A fixed piece at a time, so lines also arrive split.
        std::string chunk = data_.substr(0, 7);
        data_.erase(0, chunk.size());
        return chunk;
    }
    long WriteToPeer(std::string_view bytes) override {
        sent.append(bytes);
        return static_cast<long>(bytes.size());
    }

  private:
    std::string data_;
};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The decoder alone: whatever it accepts is canonical Base64 of what it returns.
    if (const auto decoded = mail::DecodeChallenge(input)) {
        std::string_view payload(input);
        payload.remove_prefix(payload.size() > 3 ? 4 : 3);
        while (!payload.empty() && payload.back() == ' ') payload.remove_suffix(1);
        Check(mail::Base64Encode(*decoded) == payload);
        const std::string answer = mail::CramMd5Answer(kUser, kPassword, *decoded);
        const auto plain = mail::Base64Decode(answer);
        Check(plain && plain->size() == kUser.size() + 1 + 32);
        Check(plain->find(kPassword) == std::string::npos);
    }

    // The whole exchange for each method, the input as the server's side.
    for (const mail::AuthMechanism mechanism :
         {mail::AuthMechanism::kCramMd5, mail::AuthMechanism::kPlain,
          mail::AuthMechanism::kLogin}) {
        auto socket = std::make_unique<ScriptedServer>(input);
        ScriptedServer* server = socket.get();
        mail::SmtpClient client(std::move(socket));
        client.replyTimeout = 0;
        const int code =
            mail::Authenticate(client, mechanism, std::string(kUser), std::string(kPassword));
        Check(code >= 0 && code <= 999);
        Check(server->sent.find(kPassword) == std::string::npos);
        // Every line the client sent ends with CR LF and holds no other line end.
        std::string_view rest(server->sent);
        while (!rest.empty()) {
            const size_t end = rest.find("\r\n");
            Check(end != std::string_view::npos);
            Check(rest.substr(0, end).find_first_of("\r\n") == std::string_view::npos);
            rest.remove_prefix(end + 2);
        }
    }
    return 0;
}
