// A TCP connection that can switch to TLS (OpenSSL): at once for implicit TLS, or after the
// server agreed to STARTTLS. The server's certificate is checked against the system's trust
// store (SSL_CERT_FILE and SSL_CERT_DIR override it) and must name the host we asked for.
#pragma once

#include <string>
#include <string_view>

#include "mail/tcp_socket.h"

struct ssl_st;
struct ssl_ctx_st;

namespace mail {

enum class TlsOutcome {
    kEstablished,
    kUntrusted,  // the certificate did not verify or names another host
    kFailed,     // no TLS came about (handshake refused, connection lost, time-out)
};

class TlsSocket : public TcpSocket {
  public:
    TlsSocket() = default;
    ~TlsSocket() override;

    // Runs the TLS handshake over the open connection, for the server named `hostName` (a
    // name or an IP address); each wait for the server is limited to `timeoutMs`. After
    // kEstablished every byte goes through TLS; after anything else the connection is closed.
    // Plain data already received and not yet read fails it: it would pass as sent over TLS.
    TlsOutcome StartTls(const std::string& hostName, int timeoutMs);

    bool tlsActive() const { return ssl_ != nullptr; }
    // Why the last StartTls failed (the verifier's or OpenSSL's words); "" after success.
    const std::string& tlsFailure() const { return tlsFailure_; }

    void CloseConnection() override;

  protected:
    std::string ReadFromPeer(int timeoutMs) override;
    long WriteToPeer(std::string_view bytes) override;

  private:
    void FreeTls();
    // Limits each blocking receive and send of the handle to `timeoutMs` (-1: no limit).
    void LimitWaits(int timeoutMs);
    // Records the error of a failed SSL_read/SSL_write that returned `result`.
    void SetErrorFromTls(int result);

    ssl_ctx_st* context_ = nullptr;
    ssl_st* ssl_ = nullptr;
    std::string tlsFailure_;
};

}  // namespace mail
