// A listener on 127.0.0.1 that answers no further connect: its backlog is filled, so a new
// connect waits as it would for a host that drops packets.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "mail/tcp_socket.h"

namespace mail_test {

class UnansweredListener {
  public:
    UnansweredListener() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 0) != 0)
            return;
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = std::to_string(ntohs(address.sin_port));
        // Connects with a short limit of their own until one is left unanswered.
        for (int i = 0; i < 8 && !full_; ++i) {
            auto filler = std::make_unique<mail::TcpSocket>();
            filler->connectTimeoutMs = 300;
            if (!filler->OpenConnection("127.0.0.1", port_)) {
                full_ = true;
                fillError_ = filler->lastErrorCode();
            }
            fillers_.push_back(std::move(filler));
        }
    }
    ~UnansweredListener() { close(listener_); }
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    const std::string& port() const { return port_; }
    // Whether a connect was left unanswered, and the error the connect that found it gave.
    bool full() const { return full_; }
    int fillError() const { return fillError_; }

  private:
    int listener_ = -1;
    std::string port_;
    bool full_ = false;
    int fillError_ = 0;
    std::vector<std::unique_ptr<mail::TcpSocket>> fillers_;
};

}  // namespace mail_test
