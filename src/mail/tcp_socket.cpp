// A blocking, line-oriented TCP client socket over POSIX sockets, with time-outs and the
// game's numeric error codes.
#include "mail/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace mail {
namespace {

// One receive takes at most this much, so a flood cannot grow a chunk without bound.
constexpr size_t kMaxChunk = 64 * 1024;

// Services the resolver might not find when /etc/services is missing.
const char* WellKnownPort(const std::string& service) {
    // Used only as a retry when the resolver reports the service name as unknown.
    if (service == "smtp") return "25";
    if (service == "submission") return "587";
    return nullptr;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int TcpSocket::WaitFor(int handle, short events, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // A negative time-out means no limit: poll gets -1 and the deadline is never consulted.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int remaining = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The remaining time is recomputed on each pass, so a signal does not restart the full
            // wait. For 5000 ms with a signal at 3000 ms, the next poll waits about 2000.
            remaining = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd entry{handle, events, 0};
        const int ready = poll(&entry, 1, remaining);
        // Returns 1 when ready and 0 on time-out. A poll error other than EINTR returns -1, with
        // errno left for the caller.
        if (ready >= 0) return ready > 0 ? 1 : 0;
        if (errno != EINTR) return -1;
    }
}

bool IsWellFormedPort(std::string_view port) {
    if (port.empty()) return false;
    if (AllDigits(port)) {
        // At most five digits keeps stoi within int range. "00025" passes as 25, while "0" and
        // "70000" fail.
        if (port.size() > 5) return false;
        const int number = std::stoi(std::string(port));
        return number >= 1 && number <= 65535;
    }
    // A service name must start with a letter and contain only letters, digits and '-'.
    if (!IsAsciiLetter(port.front())) return false;
    for (const char c : port) {
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    return true;
}

void ShutDownHandle(int handle) {
    // Ends both directions without closing the descriptor.
    if (handle >= 0) shutdown(handle, SHUT_RDWR);
}

int ResolveWithSystem(const std::string& host, const std::string& port, AddressFamily family,
                      std::vector<ResolvedAddress>& addresses) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    if (family == AddressFamily::kIPv4) hints.ai_family = AF_INET;
    if (family == AddressFamily::kIPv6) hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    const char* node = host.c_str();
    if (host == "0.0.0.0") {
        node = nullptr;
        hints.ai_flags = AI_PASSIVE;
    } else if (host == "127.0.0.1") {
        node = nullptr;  // the loopback address
    }
    // An empty host is refused here rather than passed to getaddrinfo.
    if (node != nullptr && *node == '\0') return kErrorHostNotFound;
    addrinfo* answers = nullptr;
    int resolved = getaddrinfo(node, port.c_str(), &hints, &answers);
    // If the service database lacks "smtp" or "submission", the lookup is retried with "25" or
    // "587".
    if (resolved == EAI_SERVICE && WellKnownPort(port) != nullptr) {
        resolved = getaddrinfo(node, WellKnownPort(port), &hints, &answers);
    }
    if (resolved == EAI_SERVICE) return kErrorServiceNotFound;
    if (resolved != 0) return kErrorHostNotFound;
    for (const addrinfo* a = answers; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
        ResolvedAddress entry;
        // Addresses too large for the fixed storage are skipped, as are families other than IPv4
        // and IPv6.
        if (a->ai_addrlen > entry.address.size()) continue;
        std::memcpy(entry.address.data(), a->ai_addr, a->ai_addrlen);
        entry.length = a->ai_addrlen;
        entry.family = a->ai_family == AF_INET6 ? AddressFamily::kIPv6 : AddressFamily::kIPv4;
        addresses.push_back(entry);
    }
    freeaddrinfo(answers);
    // An answer list with no usable entry is reported as host not found.
    return addresses.empty() ? kErrorHostNotFound : 0;
}

TcpSocket::~TcpSocket() {
    CloseConnection();
}

std::string TcpSocket::LocalHostName() {
    char name[255] = {};
    if (gethostname(name, 254) != 0) name[0] = '\0';
    name[254] = '\0';
    std::string result(name);
    return result.empty() ? "127.0.0.1" : result;
}

void TcpSocket::SetErrorFromErrno(int error) {
    switch (error) {
        case 0:
            lastErrorCode_ = 0;
            break;
        case ECONNRESET:
        case EPIPE:
            lastErrorCode_ = kErrorConnectionClosed;
            break;
        case ETIMEDOUT:
            lastErrorCode_ = kErrorTimedOut;
            break;
        default:
            // Other errno values are stored unchanged, so lastErrorText falls through to strerror
            // for them.
            lastErrorCode_ = error;
    }
}

std::string TcpSocket::lastErrorText() const {
    switch (lastErrorCode_) {
        case 0:
            return "";
        case kErrorLineTooLong:
            return "Line too long";
        case kErrorNotConnected:
            return "Socket is not connected";
        case kErrorConnectionClosed:
            return "Connection closed by the server";
        case kErrorTimedOut:
            return "Connection timed out";
        case kErrorHostNotFound:
            return "Host not found";
        case kErrorServiceNotFound:
            return "Service not found";
        default:
            return std::strerror(lastErrorCode_);
    }
}

bool TcpSocket::OpenConnection(const std::string& host, const std::string& port) {
    lastErrorCode_ = 0;
    // The port is checked before any lookup, so a malformed port fails with kErrorServiceNotFound
    // without resolving anything.
    if (!IsWellFormedPort(port)) {
        lastErrorCode_ = kErrorServiceNotFound;
        return false;
    }
    AddressFamily family = addressFamily;
    // A socket kept open from before can only connect to its own kind of address.
    if (handle_ >= 0) family = isIPv6_ ? AddressFamily::kIPv6 : AddressFamily::kIPv4;
    std::vector<ResolvedAddress> answers;
    // A resolver set on the socket replaces the system lookup, under the same contract: 0 with a
    // filled list, or an error code.
    const int resolved = resolver ? resolver(host, port, family, answers)
                                  : ResolveWithSystem(host, port, family, answers);
    if (resolved != 0 || answers.empty()) {
        lastErrorCode_ = resolved != 0 ? resolved : kErrorHostNotFound;
        return false;
    }
    const ResolvedAddress* v4 = nullptr;
    const ResolvedAddress* v6 = nullptr;
    for (const ResolvedAddress& a : answers) {
        // Keeps the first IPv4 answer and the first IPv6 answer among those of the allowed family.
        if (family != AddressFamily::kAny && a.family != family) continue;
        if (a.family == AddressFamily::kIPv4 && v4 == nullptr) v4 = &a;
        if (a.family == AddressFamily::kIPv6 && v6 == nullptr) v6 = &a;
    }
    const ResolvedAddress* chosen = nullptr;
    if (ipv4First) {
        chosen = v4 != nullptr ? v4 : v6;
    } else if (family == AddressFamily::kAny || answers.front().family == family) {
        chosen = &answers.front();
    }
    if (chosen == nullptr) {
        lastErrorCode_ = kErrorHostNotFound;
        return false;
    }
    if (!ConnectWithin(*chosen)) {
        // A socket whose connect failed cannot be used again.
        CloseConnection();
        return false;
    }
    // The connected peer is recorded as text, with its port converted to host order.
    char text[INET6_ADDRSTRLEN] = {};
    if (chosen->family == AddressFamily::kIPv4) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(chosen->address.data());
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        remotePort_ = ntohs(in->sin_port);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(chosen->address.data());
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        remotePort_ = ntohs(in6->sin6_port);
    }
    remoteAddress_ = text;
    // Leftover received bytes and lone line-end state from an earlier connection are dropped.
    receiveBuffer_.clear();
    lastWasCR_ = false;
    lastWasLF_ = false;
    return true;
}

bool TcpSocket::ConnectWithin(const ResolvedAddress& target) {
    const bool v6 = target.family == AddressFamily::kIPv6;
    if (handle_ < 0) {
        // A new handle is made only when none is open. Its family is remembered, so OpenConnection
        // restricts later addresses to that family.
        handle_ = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (handle_ < 0) {
            SetErrorFromErrno(errno);
            return false;
        }
        isIPv6_ = v6;
        if (onHandleChange) onHandleChange(handle_);
    }
    // The connect runs in the background so that its wait has a limit of its own.
    const int flags = fcntl(handle_, F_GETFL);
    if (flags < 0 || fcntl(handle_, F_SETFL, flags | O_NONBLOCK) != 0) {
        SetErrorFromErrno(errno);
        return false;
    }
    int error = 0;
    if (connect(handle_, reinterpret_cast<const sockaddr*>(target.address.data()),
                static_cast<socklen_t>(target.length)) != 0) {
        error = errno;
        if (error == EINPROGRESS || error == EINTR) {
            // EINPROGRESS is the normal start of a non-blocking connect. Completion is awaited as
            // writability within connectTimeoutMs, and SO_ERROR then gives the connect's own
            // outcome.
            const int ready = WaitFor(handle_, POLLOUT, connectTimeoutMs);
            socklen_t length = sizeof error;
            if (ready == 0) {
                error = ETIMEDOUT;
            } else if (ready < 0) {
                error = errno;
            } else if (getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
                error = errno;
            } else if (error == 0) {
                // Shut down from another thread while connecting: no error, yet no peer.
                sockaddr_storage peer{};
                socklen_t peerLength = sizeof peer;
                if (getpeername(handle_, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
                    error = ECONNABORTED;
                }
            }
        }
    }
    // The original blocking flags are restored only on success; on failure OpenConnection closes
    // the handle.
    if (error == 0 && fcntl(handle_, F_SETFL, flags) != 0) error = errno;
    if (error != 0) {
        SetErrorFromErrno(error);
        return false;
    }
    return true;
}

void TcpSocket::CloseConnection() {
    if (handle_ >= 0) {
        // The observer is told -1 before the handle is closed.
        if (onHandleChange) onHandleChange(-1);
        close(handle_);
    }
    handle_ = -1;
    isIPv6_ = false;
}

long TcpSocket::SendText(std::string_view text) {
    lastErrorCode_ = 0;
    return WriteToPeer(text);
}

long TcpSocket::WriteToPeer(std::string_view text) {
    if (handle_ < 0) {
        lastErrorCode_ = kErrorNotConnected;
        return -1;
    }
    // One send takes the whole text on a blocking socket; only a signal can cut it short, and
    // then the rest follows so no command reaches the server half-written.
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE. The failure comes back as EPIPE
        // and maps to kErrorConnectionClosed.
        const ssize_t done = send(handle_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (done < 0) {
            if (errno == EINTR) continue;
            SetErrorFromErrno(errno);
            return -1;
        }
        sent += static_cast<size_t>(done);
    }
    return static_cast<long>(sent);
}

std::string TcpSocket::ReceiveChunk(int timeoutMs) {
    lastErrorCode_ = 0;
    // Data left over after the last line is returned before the socket is read again.
    if (!receiveBuffer_.empty()) return std::exchange(receiveBuffer_, std::string());
    std::this_thread::yield();
    return ReadFromPeer(timeoutMs);
}

std::string TcpSocket::ReadFromPeer(int timeoutMs) {
    if (handle_ < 0) {
        lastErrorCode_ = kErrorNotConnected;
        return {};
    }
    const int ready = WaitFor(handle_, POLLIN, timeoutMs);
    if (ready < 0) {
        SetErrorFromErrno(errno);
        return {};
    }
    if (ready == 0) {
        lastErrorCode_ = kErrorTimedOut;
        return {};
    }
    // Reads at most kMaxChunk bytes per call, then trims the buffer to what arrived.
    std::string chunk(kMaxChunk, '\0');
    ssize_t received;
    do {
        received = recv(handle_, chunk.data(), chunk.size(), 0);
    } while (received < 0 && errno == EINTR);
    // recv returning 0 means the peer closed the connection in an orderly way.
    if (received == 0) {
        lastErrorCode_ = kErrorConnectionClosed;
        return {};
    }
    if (received < 0) {
        SetErrorFromErrno(errno);
        return {};
    }
    chunk.resize(static_cast<size_t>(received));
    return chunk;
}

bool TcpSocket::FindLineEnd(std::string& work, std::string_view terminator, bool anyLineEnd,
                            size_t& at, size_t& length) {
    if (!anyLineEnd) {
        at = work.find(terminator);
        length = terminator.size();
        return at != std::string::npos;
    }
    // Drops the partner of a lone end seen on the last call, so a CR ending one chunk and an LF
    // opening the next count as one CR LF.
    if (lastWasCR_ && !work.empty() && work.front() == '\n') work.erase(0, 1);
    if (lastWasLF_ && !work.empty() && work.front() == '\r') work.erase(0, 1);
    lastWasCR_ = false;
    lastWasLF_ = false;
    at = work.find_first_of("\r\n");
    if (at == std::string::npos) return false;
    const char first = work[at];
    // When the end is the last byte of work, next is NUL, so the end is treated as lone for now.
    const char next = at + 1 < work.size() ? work[at + 1] : '\0';
    // Both orders of CR and LF count as one two-byte end. For example, "250 OK\r\n" gives at 6 and
    // length 2.
    if ((first == '\r' && next == '\n') || (first == '\n' && next == '\r')) {
        length = 2;
    } else {
        // A lone end: if its partner opens the next data, that partner is dropped then.
        length = 1;
        lastWasCR_ = first == '\r';
        lastWasLF_ = first == '\n';
    }
    return true;
}

std::string TcpSocket::ReceiveUntil(int timeoutMs, std::string_view terminator) {
    lastErrorCode_ = 0;
    if (terminator.empty()) return {};
    // The lenient end handling applies only when CR LF is requested; any other terminator is
    // matched exactly.
    const bool anyLineEnd = acceptAnyLineEnd && terminator == "\r\n";
    std::string work;
    size_t at = 0;
    size_t length = 0;
    for (;;) {
        std::string chunk = ReceiveChunk(timeoutMs);
        if (lastErrorCode_ != 0) break;
        work += chunk;
        if (FindLineEnd(work, terminator, anyLineEnd, at, length)) {
            // A bounded reader: the line itself must fit the limit too.
            if (lineLengthLimit != 0 && at > lineLengthLimit) {
                lastWasCR_ = lastWasLF_ = false;
                lastErrorCode_ = kErrorLineTooLong;
                break;
            }
            // Bytes past the end are saved for the next call.
            receiveBuffer_ = work.substr(at + length);
            work.resize(at);
            return work;
        }
        // With no end found yet, stops once the gathered data passes the limit rather than
        // buffering without bound.
        if (lineLengthLimit != 0 && work.size() > lineLengthLimit) {
            lastErrorCode_ = kErrorLineTooLong;
            break;
        }
    }
    // On error the gathered bytes stay buffered, so a later call returns them first.
    receiveBuffer_ = std::move(work);
    return {};
}

std::string TcpSocket::ReceiveLine(int timeoutMs) {
    std::string line = ReceiveUntil(timeoutMs, "\r\n");
    // Any error, including a time-out, gives an empty line, so callers must check lastErrorCode
    // rather than the text.
    if (lastErrorCode_ != 0) return {};
    return line;
}

}  // namespace mail
