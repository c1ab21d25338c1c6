// The blocking socket against a scripted peer on 127.0.0.1: line ends, time-outs, closed peers,
// the bound on line length, connect failures.
#include "mail/tcp_socket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scripted_peer.h"
#include "unanswered_listener.h"

namespace {

using mail::TcpSocket;
using mail_test::PeerConnection;
using mail_test::ScriptedPeer;

// One line-reading scenario: chunks sent in order, the acceptAnyLineEnd setting, and the lines
// expected in order.
struct LineCase {
    const char* name;
    std::vector<std::string> chunks;  // sent with a pause between, so they arrive apart
    bool anyLineEnd;
    std::vector<std::string> lines;
};

// With acceptAnyLineEnd, each of CR, LF, CR LF and LF CR ends exactly one line, even when a pair
// is split across chunks. Without it only CR LF ends a line, and a lone CR or LF stays in the
// text.
const LineCase kLineCases[] = {
    {"CrThenLfOpeningNextChunk",
     {"220 first\r", "\n250 second\r\n"},
     true,
     {"220 first", "250 second"}},
    {"LfCr", {"one\n\rtwo\n\r"}, true, {"one", "two"}},
    {"LoneLf", {"one\ntwo\n"}, true, {"one", "two"}},
    {"LoneCrInsideChunk", {"a\rb\r\n"}, true, {"a", "b"}},
    {"CrLfSplitOverChunks", {"abc\r", "\ndef\r", "\n"}, true, {"abc", "def"}},
    {"EmptyLines", {"\r\n\r\nx\r\n"}, true, {"", "", "x"}},
    {"LineInPieces", {"25", "0 o", "k\r\n"}, true, {"250 ok"}},
    {"OnlyCrLfWithoutAnyMode", {"a\nb\rc\r\n"}, false, {"a\nb\rc"}},
};

class LineEnds : public testing::TestWithParam<LineCase> {};

// The 60 ms pauses make each chunk arrive in a separate read, so the socket must keep both a
// partial line and a pending CR between reads. The final 200 ms read must then time out instead of
// yielding a stray empty line.
TEST_P(LineEnds, GiveTheLinesWithoutTheirEnds) {
    const LineCase& c = GetParam();
    ScriptedPeer peer([&](PeerConnection& p) {
        for (const std::string& chunk : c.chunks) {
            p.Send(chunk);
            p.Pause(60);
        }
        // Keeping the peer open means that running out of data shows up as a time-out, not as a
        // closed connection.
        p.DrainUntilClosed();
    });
    TcpSocket socket;
    socket.acceptAnyLineEnd = c.anyLineEnd;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText())) << socket.lastErrorCode();
    for (const std::string& expected : c.lines) {
        EXPECT_EQ(socket.ReceiveLine(5000), expected);
        EXPECT_EQ(socket.lastErrorCode(), 0);
    }
    // Nothing is left over: a dropped partner of a lone end is not a line of its own.
    EXPECT_EQ(socket.ReceiveLine(200), "");
    EXPECT_EQ(socket.lastErrorCode(), mail::kErrorTimedOut);
    socket.CloseConnection();
}

// The name generator labels each case in the test output; the names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(TcpSocket, LineEnds, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both lines arrive in one send, so the second must already be sitting in the socket's buffer
// after the first read.
TEST(TcpSocket, SecondLineOfAChunkComesFromTheBufferWithoutWaiting) {
    ScriptedPeer peer([](PeerConnection& p) {
        p.Send("one\r\ntwo\r\n");
        p.DrainUntilClosed();
    });
    TcpSocket socket;
    socket.acceptAnyLineEnd = true;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
    EXPECT_EQ(socket.ReceiveLine(5000), "one");
    // A zero wait would time out if the socket had to be asked.
    EXPECT_EQ(socket.ReceiveLine(0), "two");
    EXPECT_EQ(socket.lastErrorCode(), 0);
}

TEST(TcpSocket, SilentPeerTimesOut) {
    ScriptedPeer peer([](PeerConnection& p) { p.DrainUntilClosed(); });
    TcpSocket socket;
    socket.acceptAnyLineEnd = true;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
    EXPECT_EQ(socket.ReceiveLine(150), "");
    EXPECT_EQ(socket.lastErrorCode(), mail::kErrorTimedOut);
}

// The 100 ms read ends inside the 400 ms pause while holding "220 hal"; the next read must return
// the whole line, not only "f".
TEST(TcpSocket, PartOfALineThenTimeOutKeepsThePartForTheNextRead) {
    ScriptedPeer peer([](PeerConnection& p) {
        p.Send("220 hal");
        p.Pause(400);
        p.Send("f\r\n");
        p.DrainUntilClosed();
    });
    TcpSocket socket;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
    EXPECT_EQ(socket.ReceiveLine(100), "");
    EXPECT_EQ(socket.lastErrorCode(), mail::kErrorTimedOut);
    EXPECT_EQ(socket.ReceiveLine(5000), "220 half");
}

// The peer sends its text and returns, which closes its side; Join waits for that before reading.
// Unfinished text with no line end is dropped rather than returned as a line.
TEST(TcpSocket, ClosedPeerGivesConnectionClosed) {
    struct Case {
        const char* before;  // what the peer sends before it closes
    };
    for (const Case c : {Case{""}, Case{"220 no line end"}}) {
        ScriptedPeer peer([&](PeerConnection& p) { p.Send(c.before); });
        TcpSocket socket;
        socket.acceptAnyLineEnd = true;
        ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
        peer.Join();
        EXPECT_EQ(socket.ReceiveLine(5000), "") << c.before;
        EXPECT_EQ(socket.lastErrorCode(), mail::kErrorConnectionClosed) << c.before;
    }
}

// The limit is 64 KiB, so a line of exactly 65536 bytes is accepted and a 70 KiB line is refused.
// 300 KiB with no line end must fail as too long instead of waiting out the 2 s read limit.
TEST(TcpSocket, EndlessLineIsCutOffAtTheLimit) {
    struct Case {
        const char* name;
        size_t length;
        bool withEnd;
        bool accepted;
    };
    const Case cases[] = {
        {"short line", 1000, true, true},
        {"line at the limit", 64 * 1024, true, true},
        {"line over the limit, ended", 70 * 1024, true, false},
        {"never ending data", 300 * 1024, false, false},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer([&](PeerConnection& p) {
            p.Send(std::string(c.length, 'x') + (c.withEnd ? "\r\n" : ""));
            p.DrainUntilClosed();
        });
        TcpSocket socket;
        socket.acceptAnyLineEnd = true;
        socket.lineLengthLimit = 64 * 1024;
        ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
        const std::string line = socket.ReceiveLine(2000);
        if (c.accepted) {
            EXPECT_EQ(line.size(), c.length) << c.name;
            EXPECT_EQ(socket.lastErrorCode(), 0) << c.name;
        } else {
            EXPECT_EQ(line, "") << c.name;
            EXPECT_EQ(socket.lastErrorCode(), mail::kErrorLineTooLong) << c.name;
        }
        socket.CloseConnection();
    }
}

// 200000 bytes exceed one socket buffer, so the send must loop over partial writes and return the
// total. CloseConnection comes first so the peer's drain ends and received() holds everything.
TEST(TcpSocket, SendTextReachesThePeerWhole) {
    ScriptedPeer peer([](PeerConnection& p) { p.DrainUntilClosed(); });
    TcpSocket socket;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
    const std::string text = "EHLO host\r\n" + std::string(200000, 'a') + "\r\n";
    EXPECT_EQ(socket.SendText(text), static_cast<long>(text.size()));
    EXPECT_EQ(socket.lastErrorCode(), 0);
    socket.CloseConnection();
    EXPECT_EQ(peer.received(), text);
}

// The peer closes at once, but the first sends may still succeed until the reset comes back, hence
// up to 20 tries 20 ms apart. Writing to a reset socket raises SIGPIPE, which ends the process by
// default, so reaching the check shows the send avoids it.
TEST(TcpSocket, SendingToAClosedPeerFailsWithoutKillingTheProgram) {
    ScriptedPeer peer([](PeerConnection&) {});
    TcpSocket socket;
    ASSERT_TRUE(socket.OpenConnection("127.0.0.1", peer.portText()));
    peer.Join();
    int error = 0;
    for (int attempt = 0; attempt < 20 && error == 0; ++attempt) {
        socket.SendText("NOOP\r\n");
        error = socket.lastErrorCode();
        usleep(20000);
    }
    EXPECT_EQ(error, mail::kErrorConnectionClosed);
}

// A resolver that knows no name at all, so no test asks a real name server.
int NoSuchHost(const std::string&, const std::string&, mail::AddressFamily,
               std::vector<mail::ResolvedAddress>&) {
    // Always fails with kErrorHostNotFound and fills nothing.
    return mail::kErrorHostNotFound;
}

// An expected value of 0 means any non-zero code. For the other cases onHandleChange must report
// no opened handle. Malformed port texts must be rejected before the resolver runs;
// "no-such-service" is well formed, so it does reach the resolver.
TEST(TcpSocket, ConnectFailuresLeaveAnErrorCode) {
    struct Case {
        const char* name;
        std::string host;
        std::string port;
        int expected;  // 0: any non-zero code
        bool nameUnknown = false;
    };
    const Case cases[] = {
        {"nothing listening", "127.0.0.1", std::to_string(mail_test::UnusedPort()), 0},
        {"unknown host", "smtp.example.org", "25", mail::kErrorHostNotFound, true},
        {"unknown service", "127.0.0.1", "no-such-service", mail::kErrorServiceNotFound},
        {"empty host", "", "25", mail::kErrorHostNotFound},
        // A port text the resolver would wrap or misread never gets that far.
        {"port above 65535", "127.0.0.1", "68061", mail::kErrorServiceNotFound},
        {"port 0", "127.0.0.1", "0", mail::kErrorServiceNotFound},
        {"negative port", "127.0.0.1", "-1", mail::kErrorServiceNotFound},
        {"digits then letters", "127.0.0.1", "12a", mail::kErrorServiceNotFound},
        {"port with a blank", "127.0.0.1", " 25", mail::kErrorServiceNotFound},
        {"empty port", "127.0.0.1", "", mail::kErrorServiceNotFound},
    };
    for (const Case& c : cases) {
        TcpSocket socket;
        bool resolverAsked = false;
        socket.resolver = [&](const std::string& host, const std::string& port,
                              mail::AddressFamily family, std::vector<mail::ResolvedAddress>& out) {
            resolverAsked = true;
            return c.nameUnknown ? NoSuchHost(host, port, family, out)
                                 : mail::ResolveWithSystem(host, port, family, out);
        };
        int handles = 0;
        // The bool converts to 1 for each non-negative handle reported.
        socket.onHandleChange = [&](int handle) { handles += handle >= 0; };
        EXPECT_FALSE(socket.OpenConnection(c.host, c.port)) << c.name;
        if (c.expected == 0) {
            EXPECT_NE(socket.lastErrorCode(), 0) << c.name;
        } else {
            EXPECT_EQ(socket.lastErrorCode(), c.expected) << c.name;
            // No connection is even tried for a name or port that does not resolve.
            EXPECT_EQ(handles, 0) << c.name;
        }
        if (c.expected == mail::kErrorServiceNotFound && c.port != "no-such-service") {
            EXPECT_FALSE(resolverAsked) << c.name;
        }
        EXPECT_FALSE(socket.isOpen()) << c.name;
    }
}

// Accepted ports are decimal 1 to 65535 with no sign or blanks, or a name that starts with a
// letter and may contain digits and inner hyphens; hex and trailing punctuation are refused.
TEST(TcpSocket, WellFormedPorts) {
    for (const char* good : {"1", "25", "587", "65535", "smtp", "submission", "x-25"}) {
        EXPECT_TRUE(mail::IsWellFormedPort(good)) << good;
    }
    for (const char* bad : {"", "0", "65536", "68061", "123456", "-1", "+25", "12a", "2 5", "-smtp",
                            "smtp:", "0x19"}) {
        EXPECT_FALSE(mail::IsWellFormedPort(bad)) << bad;
    }
}

// The listener uses backlog 0 and 300 ms connect limits; kErrorTimedOut shows the limit ended the
// wait, not a refusal.
TEST(TcpSocket, ConnectToASilentAddressEndsAtItsOwnLimit) {
    // A listener whose backlog is full leaves further connects unanswered, as a host that drops
    // packets does; the connect limit ends the wait.
    const mail_test::UnansweredListener listener;
    EXPECT_TRUE(listener.full()) << "the backlog never filled";
    EXPECT_EQ(listener.fillError(), mail::kErrorTimedOut);
}

// Without a connection, even a 60 s read must return at once. Closing twice must also be harmless.
TEST(TcpSocket, UnconnectedSocketFailsAtOnce) {
    TcpSocket socket;
    EXPECT_EQ(socket.ReceiveLine(60000), "");
    EXPECT_EQ(socket.lastErrorCode(), mail::kErrorNotConnected);
    EXPECT_EQ(socket.SendText("QUIT\r\n"), -1);
    EXPECT_EQ(socket.lastErrorCode(), mail::kErrorNotConnected);
    socket.CloseConnection();
    socket.CloseConnection();
}

TEST(TcpSocket, ConnectRecordsTheFarEndAndTheServiceNameResolves) {
    ScriptedPeer peer([](PeerConnection& p) { p.DrainUntilClosed(); });
    TcpSocket socket;
    ASSERT_TRUE(socket.OpenConnection("localhost", peer.portText()));
    EXPECT_EQ(socket.remoteAddress(), "127.0.0.1");
    EXPECT_EQ(socket.remotePort(), peer.port());
    EXPECT_FALSE(socket.isIPv6());
    socket.CloseConnection();
    peer.Join();
    // "smtp" is a service name; a closed port 25 still shows that the name was understood.
    TcpSocket smtp;
    // The result is ignored: a refused connect is expected when nothing listens on port 25.
    smtp.OpenConnection("127.0.0.1", "smtp");
    EXPECT_NE(smtp.lastErrorCode(), mail::kErrorHostNotFound);
}

// Whatever the machine's setting, the name must be non-empty and hold no NUL byte.
TEST(TcpSocket, LocalHostNameIsNeverEmpty) {
    const std::string name = TcpSocket::LocalHostName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
}

}  // namespace
