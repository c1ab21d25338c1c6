// Fuzzes the SMTP reply reader and the socket's line reader with server data cut into chunks
// at fuzzer-chosen places: no crash, no unbounded growth, no line end left inside a line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mail/smtp_client.h"
#include "mail/tcp_socket.h"

namespace {

// A connection whose peer sends the given chunks, then closes.
class ChunkedSocket : public mail::TcpSocket {
  public:
    explicit ChunkedSocket(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

  protected:
    std::string ReadFromPeer(int) override {
        if (next_ >= chunks_.size()) {
            SetError(mail::kErrorConnectionClosed);
            return {};
        }
        return chunks_[next_++];
    }

  private:
    std::vector<std::string> chunks_;
    size_t next_ = 0;
};

// The first byte seeds the chunk lengths (1 to 64 bytes); the rest is the server's data.
std::vector<std::string> Chunks(const uint8_t* data, size_t size) {
    std::vector<std::string> chunks;
    uint32_t state = data[0] * 2654435761u + 1;
    size_t at = 1;
    while (at < size) {
        state = state * 1664525u + 1013904223u;
        const size_t length = std::min<size_t>(1 + (state >> 26), size - at);
        chunks.emplace_back(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return chunks;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::vector<std::string> chunks = Chunks(data, size);

    mail::SmtpClient client(std::make_unique<ChunkedSocket>(chunks));
    for (int reply = 0; reply < 10000; ++reply) {
        const int code = client.ReadReply();
        Check(code >= 0 && code <= 999);
        Check(code == client.replyCode);
        Check(!client.fullReply.empty());
        Check(client.statusClass >= 0 && client.statusClass <= 9);
        for (const std::string& line : client.fullReply) {
            Check(line.size() <= mail::kMaxReplyBytes + 64 * 1024);
            Check(line.find_first_of("\r\n") == std::string::npos);
        }
        if (client.socket->lastErrorCode() != 0) break;
    }

    // The plain reader, with a small limit so that the limit is reached often.
    for (const bool anyLineEnd : {false, true}) {
        ChunkedSocket socket(chunks);
        socket.acceptAnyLineEnd = anyLineEnd;
        socket.lineLengthLimit = 100;
        for (int line = 0; line < 10000; ++line) {
            const std::string text = socket.ReceiveLine(0);
            if (socket.lastErrorCode() != 0) {
                Check(text.empty());
                break;
            }
            Check(text.size() <= 100);
            Check(text.find("\r\n") == std::string::npos);
            if (anyLineEnd) Check(text.find_first_of("\r\n") == std::string::npos);
        }
    }
    return 0;
}
