// The score e-mail as one job that can run away from the window: what to send, the settings
// that say how, a cancel switch the window may pull at any time, and the one line the player
// reads afterwards.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "mail/tcp_socket.h"

namespace mail {

// How the connection is protected: `auto` takes STARTTLS whenever the server offers it (and
// implicit TLS on port 465); the others force one way or none.
enum class TlsMode { kAuto, kStartTls, kImplicit, kOff };

// The player's mail settings (the `[mail]` section of the settings file, or the environment).
struct MailSettings {
    std::string user;       // login name; empty: no login
    std::string password;   // never logged, never journaled
    std::string collector;  // the recipient; empty: the game's own collector
    TlsMode tls = TlsMode::kAuto;
    // The settings file held a password but others could read it, so it was not taken.
    bool passwordIgnored = false;
};

// The form's texts as typed, in the game's code page.
struct ScoreSendRequest {
    std::string address;  // the player's address (the `mail` box)
    std::string server;   // "host" or "host:port" (the `smtp` box)
    std::string scoreName;
    std::string scoreNumber;
};

// What a finished send tells the player.
struct DeliveryReport {
    bool delivered = false;
    // Why it failed, one line for the form's status band ("no answer from the server", ...);
    // empty when delivered.
    std::string failureLine;
};

// Pulled by the window, watched by the dialogue: once pulled, the dialogue stops at its next
// step and its result is thrown away. Safe to pull from any thread. Pulling it also shuts the
// dialogue's connection down, so a wait for the server (connect, TLS handshake, reply) ends at
// once; only a name lookup cannot be cut short.
class DeliveryCancel {
  public:
    void Cancel();
    bool cancelled() const { return cancelled_.load(); }

    // The dialogue's side: the connection's handle as soon as it exists, -1 before it closes.
    // A handle given after Cancel is shut down at once.
    void WatchHandle(int handle);

  private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    int handle_ = -1;  // guarded by mutex_
};

// The line shown when the send was cancelled (the window normally throws it away).
inline constexpr std::string_view kCancelledLine = "the send was cancelled";

// What a test may change about a send: the name lookup and the waits.
struct DeliveryOptions {
    Resolver resolver;  // empty: the system's resolver
    int replyTimeoutMs = 300000;
    int connectTimeoutMs = kDefaultConnectTimeoutMs;
};

// Composes the score message and runs the whole SMTP dialogue; blocks until it ends, fails or
// is cancelled. Meant for a worker thread: it touches nothing of the window.
DeliveryReport DeliverScore(const ScoreSendRequest& request, const MailSettings& settings,
                            DeliveryCancel& cancel, const DeliveryOptions& options = {});

}  // namespace mail
