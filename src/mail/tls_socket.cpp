// A TCP connection that can switch to TLS (OpenSSL), with the server's certificate verified.
#include "mail/tls_socket.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

namespace mail {
namespace {

bool IsIpAddress(const std::string& host) {
    in6_addr v6{};
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 ||
           inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

// The first error OpenSSL queued, left in the queue.
std::string OpenSslErrorText() {
    // Code 0 means OpenSSL queued nothing. After a failed handshake, that is read as the peer
    // ending the connection. Callers clear the queue afterwards.
    const unsigned long code = ERR_peek_error();
    if (code == 0) return "the connection ended during the handshake";
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// A socket BIO that sends with MSG_NOSIGNAL: a peer gone away (or a connection the window shut
// down) must fail the write, not end the program with SIGPIPE.
int QuietWrite(BIO* bio, const char* data, int length) {
    // Old retry flags are cleared so an earlier EAGAIN is not reported again. EINTR is retried. An
    // EAGAIN from an expired SO_SNDTIMEO marks the BIO for retry, which SSL_get_error reports as
    // SSL_ERROR_WANT_WRITE and SetErrorFromTls records as a time-out.
    BIO_clear_retry_flags(bio);
    ssize_t done;
    do {
        done = send(static_cast<int>(BIO_get_fd(bio, nullptr)), data, static_cast<size_t>(length),
                    MSG_NOSIGNAL);
    } while (done < 0 && errno == EINTR);
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) BIO_set_retry_write(bio);
    return static_cast<int>(done);
}

int QuietRead(BIO* bio, char* data, int length) {
    BIO_clear_retry_flags(bio);
    ssize_t done;
    do {
        done =
            recv(static_cast<int>(BIO_get_fd(bio, nullptr)), data, static_cast<size_t>(length), 0);
    } while (done < 0 && errno == EINTR);
    // The same path as writing: an expired SO_RCVTIMEO becomes SSL_ERROR_WANT_READ, and
    // SetErrorFromTls records that as kErrorTimedOut.
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) BIO_set_retry_read(bio);
    return static_cast<int>(done);
}

int QuietPuts(BIO* bio, const char* text) {
    return QuietWrite(bio, text, static_cast<int>(std::strlen(text)));
}

// The plain socket BIO with its reading and writing replaced; made once, kept for the run.
const BIO_METHOD* QuietSocketMethod() {
    // The static local is initialised once, even across threads. Control, create and destroy come
    // from the plain socket BIO, so BIO_set_fd and BIO_NOCLOSE behave just as they do there.
    static BIO_METHOD* method = [] {
        const BIO_METHOD* plain = BIO_s_socket();
        BIO_METHOD* quiet = BIO_meth_new(
            BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR, "kerbwhack socket");
        BIO_meth_set_write(quiet, QuietWrite);
        BIO_meth_set_read(quiet, QuietRead);
        BIO_meth_set_puts(quiet, QuietPuts);
        BIO_meth_set_ctrl(quiet, BIO_meth_get_ctrl(plain));
        BIO_meth_set_create(quiet, BIO_meth_get_create(plain));
        BIO_meth_set_destroy(quiet, BIO_meth_get_destroy(plain));
        return quiet;
    }();
    return method;
}

}  // namespace

TlsSocket::~TlsSocket() {
    FreeTls();
}

void TlsSocket::FreeTls() {
    if (ssl_ != nullptr) SSL_free(ssl_);
    if (context_ != nullptr) SSL_CTX_free(context_);
    ssl_ = nullptr;
    context_ = nullptr;
}

// The TLS objects go first, so none of them refers to a handle the base class has already closed.
void TlsSocket::CloseConnection() {
    FreeTls();
    TcpSocket::CloseConnection();
}

// For example, 2500 ms becomes 2 s and 500000 µs. Zero becomes 1 ms, because a zero timeval turns
// the limit off. A negative value leaves the timeval at zero, which means no limit. Both
// directions are set because a handshake and a read can each need to send and receive.
void TlsSocket::LimitWaits(int timeoutMs) {
    timeval limit{};
    if (timeoutMs > 0) {
        limit.tv_sec = timeoutMs / 1000;
        limit.tv_usec = (timeoutMs % 1000) * 1000;
    } else if (timeoutMs == 0) {
        limit.tv_usec = 1000;  // 0 would mean "no limit"
    }
    setsockopt(handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

TlsOutcome TlsSocket::StartTls(const std::string& hostName, int timeoutMs) {
    tlsFailure_.clear();
    // Freeing first means a repeated call starts from a fresh context, and clearing tlsFailure_
    // leaves "" after a success.
    FreeTls();
    if (!isOpen()) {
        SetError(kErrorNotConnected);
        tlsFailure_ = "not connected";
        return TlsOutcome::kFailed;
    }
    // Anything the server sent after agreeing to STARTTLS came before the handshake, in plain
    // text: taken as replies later, it could forge the server's side of the secure dialogue.
    if (hasBufferedData()) {
        tlsFailure_ = "the server sent plain text after agreeing to TLS";
        CloseConnection();
        SetError(kErrorConnectionClosed);
        return TlsOutcome::kFailed;
    }
    // The error queue is emptied so OpenSslErrorText reports only errors from this attempt.
    ERR_clear_error();
    context_ = SSL_CTX_new(TLS_client_method());
    bool ready = context_ != nullptr;
    if (ready) {
        SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
        // With SSL_VERIFY_PEER and no callback, a certificate that fails to verify makes
        // SSL_connect fail, and SSL_get_verify_result then says why.
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        // The system's store, or SSL_CERT_FILE / SSL_CERT_DIR when they are set.
        ready = SSL_CTX_set_default_verify_paths(context_) == 1;
    }
    if (ready) {
        ssl_ = SSL_new(context_);
        BIO* bio = ssl_ != nullptr ? BIO_new(QuietSocketMethod()) : nullptr;
        ready = bio != nullptr;
        if (ready) {
            // BIO_NOCLOSE: SSL_free later frees this BIO, but the handle stays open for TcpSocket
            // to close. A single BIO serves both reading and writing.
            BIO_set_fd(bio, handle(), BIO_NOCLOSE);
            SSL_set_bio(ssl_, bio, bio);
        }
    }
    if (ready) {
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
        // A wildcard must be the whole leftmost label: "*.host" can match, "w*.host" cannot.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (IsIpAddress(hostName)) {
            ready = X509_VERIFY_PARAM_set1_ip_asc(param, hostName.c_str()) == 1;
        } else {
            ready = SSL_set1_host(ssl_, hostName.c_str()) == 1 &&
                    SSL_set_tlsext_host_name(ssl_, hostName.c_str()) == 1;
        }
    }
    // Any failure in setting up closes the connection. The OpenSSL text is taken before the queue
    // is cleared.
    if (!ready) {
        tlsFailure_ = OpenSslErrorText();
        ERR_clear_error();
        CloseConnection();
        SetError(kErrorNotConnected);
        return TlsOutcome::kFailed;
    }
    LimitWaits(timeoutMs);
    // errno is reset so that, on SSL_ERROR_SYSCALL, SetErrorFromTls can tell a bare end of stream
    // (errno still 0) from a socket error.
    errno = 0;
    const int result = SSL_connect(ssl_);
    if (result == 1) {
        // The limit is lifted once the handshake succeeds. Each ReadFromPeer sets its own limit
        // afterwards.
        LimitWaits(-1);
        return TlsOutcome::kEstablished;
    }
    // The verify result is read first, so a rejected certificate gives kUntrusted with the
    // verifier's words. The result is X509_V_OK when no certificate was checked yet, so failures
    // before that point end as kFailed.
    const long verified = SSL_get_verify_result(ssl_);
    const bool untrusted = verified != X509_V_OK;
    tlsFailure_ = untrusted ? X509_verify_cert_error_string(verified) : OpenSslErrorText();
    if (untrusted) {
        ERR_clear_error();
        SetError(kErrorNotConnected);
    } else {
        SetErrorFromTls(result);  // a time-out stays one
    }
    CloseConnection();
    return untrusted ? TlsOutcome::kUntrusted : TlsOutcome::kFailed;
}

void TlsSocket::SetErrorFromTls(int result) {
    // errno is saved before SSL_get_error and ERR_clear_error can change it. For example, a read
    // that hits SO_RCVTIMEO gives either WANT_READ or SYSCALL with EAGAIN, and both become
    // kErrorTimedOut. SYSCALL with errno 0 means the peer closed without a TLS close.
    const int savedErrno = errno;
    const int kind = SSL_get_error(ssl_, result);
    ERR_clear_error();
    switch (kind) {
        case SSL_ERROR_ZERO_RETURN:
            SetError(kErrorConnectionClosed);
            break;
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
            SetError(kErrorTimedOut);  // a receive or send limit ran out
            break;
        case SSL_ERROR_SYSCALL:
            if (savedErrno == EAGAIN || savedErrno == EWOULDBLOCK) {
                SetError(kErrorTimedOut);
            } else if (savedErrno != 0) {
                SetErrorFromErrno(savedErrno);
            } else {
                SetError(kErrorConnectionClosed);
            }
            break;
        default:
            SetError(kErrorConnectionClosed);
    }
}

std::string TlsSocket::ReadFromPeer(int timeoutMs) {
    if (ssl_ == nullptr) return TcpSocket::ReadFromPeer(timeoutMs);
    // Bytes that OpenSSL has already decrypted do not show up as readable on the handle, so poll
    // is skipped when some are pending.
    if (SSL_pending(ssl_) == 0) {
        const int ready = WaitFor(handle(), POLLIN, timeoutMs);
        if (ready < 0) {
            SetErrorFromErrno(errno);
            return {};
        }
        if (ready == 0) {
            SetError(kErrorTimedOut);
            return {};
        }
    }
    // Readable need not mean a whole record: the rest of it gets the same limit.
    LimitWaits(timeoutMs);
    // 16 KiB is the largest plaintext one TLS record carries, so one SSL_read here can take a
    // whole record.
    std::string chunk(16 * 1024, '\0');
    errno = 0;
    const int received = SSL_read(ssl_, chunk.data(), static_cast<int>(chunk.size()));
    if (received <= 0) {
        SetErrorFromTls(received);
        return {};
    }
    chunk.resize(static_cast<size_t>(received));
    return chunk;
}

// No limit is set here, so sends inherit whatever LimitWaits last set: none right after StartTls,
// and afterwards the timeout of the most recent ReadFromPeer.
long TlsSocket::WriteToPeer(std::string_view bytes) {
    if (ssl_ == nullptr) return TcpSocket::WriteToPeer(bytes);
    size_t sent = 0;
    while (sent < bytes.size()) {
        errno = 0;
        const int done =
            SSL_write(ssl_, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (done <= 0) {
            SetErrorFromTls(done);
            return -1;
        }
        sent += static_cast<size_t>(done);
    }
    return static_cast<long>(sent);
}

}  // namespace mail
