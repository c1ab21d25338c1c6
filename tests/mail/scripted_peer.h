// A scripted TCP peer on 127.0.0.1 for the socket and SMTP tests: a thread that accepts one
// connection and runs a test's script against it.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace mail_test {

// The peer's end of the accepted connection, as the script sees it.
class PeerConnection {
  public:
    explicit PeerConnection(int fd) : fd_(fd) {}

    void Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t done = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (done <= 0) return;
            sent += static_cast<size_t>(done);
        }
    }

    // The next line the client sent, without CR LF; false when the client closed the
    // connection or nothing came within 10 s.
    bool ReadLine(std::string& line) {
        for (;;) {
            const size_t end = pending_.find("\r\n");
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 2);
                lines.push_back(line);
                return true;
            }
            pollfd entry{fd_, POLLIN, 0};
            if (poll(&entry, 1, 10000) <= 0) return false;
            char buffer[4096];
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            received.append(buffer, static_cast<size_t>(got));
            pending_.append(buffer, static_cast<size_t>(got));
        }
    }

    // Whatever the client sends next (one receive, waiting up to `ms`), without looking for
    // lines.
    std::string ReadSome(int ms) {
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, ms) <= 0) return {};
        char buffer[4096];
        const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return {};
        received.append(buffer, static_cast<size_t>(got));
        return std::string(buffer, static_cast<size_t>(got));
    }

    // Waits until the client closes the connection, keeping whatever it still sends.
    void DrainUntilClosed() {
        std::string line;
        while (ReadLine(line)) {
        }
    }

    void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    std::string received;            // every byte the client sent
    std::vector<std::string> lines;  // the lines read so far

  private:
    int fd_;
    std::string pending_;
};

class ScriptedPeer {
  public:
    using Script = std::function<void(PeerConnection&)>;

    explicit ScriptedPeer(Script script) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, script = std::move(script)] {
            pollfd entry{listener_, POLLIN, 0};
            if (poll(&entry, 1, 10000) <= 0) return;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            accepted_ = true;
            PeerConnection connection(fd);
            script(connection);
            connection.Close();
            received_ = connection.received;
            lines_ = connection.lines;
        });
    }

    ~ScriptedPeer() {
        Join();
        close(listener_);
    }

    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    // Ends the wait for a connection that is not going to come.
    void StopWaiting() { shutdown(listener_, SHUT_RDWR); }

    int port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }

    // Waits for the script to end; afterwards what the client sent can be read.
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    const std::string& received() {
        Join();
        return received_;
    }
    const std::vector<std::string>& lines() {
        Join();
        return lines_;
    }
    bool accepted() {
        Join();
        return accepted_;
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    bool accepted_ = false;
    std::string received_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

// A port on 127.0.0.1 with nothing listening (bound, then released).
inline int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace mail_test
