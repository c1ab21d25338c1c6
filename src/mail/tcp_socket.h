// A blocking, line-oriented TCP client socket over POSIX sockets, with time-outs and the
// game's numeric error codes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// Error codes kept in `lastErrorCode` besides the platform's errno values.
inline constexpr int kErrorLineTooLong = 10055;
inline constexpr int kErrorNotConnected = 10057;
inline constexpr int kErrorConnectionClosed = 10054;
inline constexpr int kErrorTimedOut = 10060;
inline constexpr int kErrorHostNotFound = 11001;
// The port is neither a number from 1 to 65535 nor a service name the resolver knows.
inline constexpr int kErrorServiceNotFound = 10109;

// Longest wait for a connect to be answered.
inline constexpr int kDefaultConnectTimeoutMs = 30000;

enum class AddressFamily { kAny, kIPv4, kIPv6 };

// One address a name resolves to: the bytes of a sockaddr_in or sockaddr_in6.
struct ResolvedAddress {
    std::array<unsigned char, 128> address{};  // as large as a sockaddr_storage
    unsigned length = 0;
    AddressFamily family = AddressFamily::kIPv4;  // kIPv4 or kIPv6
};

// The resolution step: `host` and `port` (digits or a service name) into addresses of `family`
// (kAny: both kinds), in the resolver's order. Returns 0, or kErrorHostNotFound /
// kErrorServiceNotFound. Empty: the system's resolver (getaddrinfo).
using Resolver = std::function<int(const std::string& host, const std::string& port,
                                   AddressFamily family, std::vector<ResolvedAddress>& addresses)>;

// The system's resolver; "127.0.0.1" is the loopback address without any lookup.
int ResolveWithSystem(const std::string& host, const std::string& port, AddressFamily family,
                      std::vector<ResolvedAddress>& addresses);

// Shuts a connection's handle down for reading and writing, from any thread: every wait on it
// (connect, receive, send) ends at once, while the handle stays its owner's to close.
void ShutDownHandle(int handle);

// A port text the connection takes: 1 to 65535 in plain digits, or a service name (a letter,
// then letters, digits and hyphens). "0", "68061", "-1" or "12a" are not.
bool IsWellFormedPort(std::string_view port);

class TcpSocket {
  public:
    // Any-line-end mode of ReceiveLine: CR LF, LF CR, a lone CR and a lone LF all end a line.
    bool acceptAnyLineEnd = false;
    // Longest data buffered while looking for a line end (0: no limit); beyond it the read
    // fails with kErrorLineTooLong.
    size_t lineLengthLimit = 0;
    AddressFamily addressFamily = AddressFamily::kAny;
    // When a name has both kinds of address, take the IPv4 one.
    bool ipv4First = true;
    // Longest wait for the connect itself (-1: no limit).
    int connectTimeoutMs = kDefaultConnectTimeoutMs;
    // The resolution step; empty: ResolveWithSystem.
    Resolver resolver;
    // Told the handle of the connection as soon as it exists and -1 just before it is closed,
    // so another thread may shut it down (which ends any wait on it at once).
    std::function<void(int)> onHandleChange;

    TcpSocket() = default;
    virtual ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // The machine's host name, or "127.0.0.1" when it has none.
    static std::string LocalHostName();

    // Resolves `host` and `port` (a number or a service name such as "smtp") and connects.
    // Blocks until the connect succeeds, fails or takes longer than connectTimeoutMs. True
    // when lastErrorCode() is 0 afterwards. A malformed port fails with kErrorServiceNotFound
    // before anything is looked up.
    bool OpenConnection(const std::string& host, const std::string& port);

    // Closes the connection; safe when none is open.
    virtual void CloseConnection();

    // Sends all bytes of the text; returns the number taken (or -1).
    long SendText(std::string_view text);

    // Whatever is buffered, else the bytes that arrive within `timeoutMs` (-1: no limit).
    std::string ReceiveChunk(int timeoutMs);

    // The text up to `terminator` (not included); empty with lastErrorCode() set on failure,
    // in which case the data read so far stays buffered.
    std::string ReceiveUntil(int timeoutMs, std::string_view terminator);

    // ReceiveUntil(timeoutMs, CR LF), empty whenever an error occurred.
    std::string ReceiveLine(int timeoutMs);

    int lastErrorCode() const { return lastErrorCode_; }
    std::string lastErrorText() const;
    bool isOpen() const { return handle_ >= 0; }
    bool isIPv6() const { return isIPv6_; }
    // Address and port of the far end after a connect ("" and 0 before).
    const std::string& remoteAddress() const { return remoteAddress_; }
    int remotePort() const { return remotePort_; }

  protected:
    // Waits up to `timeoutMs` for data from the peer and returns what one receive gives; on
    // failure returns "" with the error recorded (kErrorTimedOut, kErrorConnectionClosed, ...).
    virtual std::string ReadFromPeer(int timeoutMs);
    // Sends all of `bytes`; the count sent, or -1 with the error recorded.
    virtual long WriteToPeer(std::string_view bytes);
    void SetError(int code) { lastErrorCode_ = code; }
    void SetErrorFromErrno(int error);
    // Whether data received from the peer waits in the buffer, not yet read as a line.
    bool hasBufferedData() const { return !receiveBuffer_.empty(); }
    int handle() const { return handle_; }
    // Waits until the handle is readable (POLLIN) or writable (POLLOUT): 1 ready, 0 time-out,
    // -1 error (errno). A signal does not shorten the wait.
    static int WaitFor(int handle, short events, int timeoutMs);

  private:
    bool ConnectWithin(const ResolvedAddress& target);
    bool FindLineEnd(std::string& work, std::string_view terminator, bool anyLineEnd, size_t& at,
                     size_t& length);

    int handle_ = -1;
    int lastErrorCode_ = 0;
    bool isIPv6_ = false;
    std::string receiveBuffer_;
    bool lastWasCR_ = false;
    bool lastWasLF_ = false;
    std::string remoteAddress_;
    int remotePort_ = 0;
};

}  // namespace mail
