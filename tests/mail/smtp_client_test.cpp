// The SMTP client against a scripted server on 127.0.0.1: replies, the dialogue's steps and
// failure rules, and the refusal of anything that could smuggle commands to the server.
#include "mail/smtp_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_peer.h"

namespace {

using mail::DeliverRawMessage;
using mail::SmtpClient;
using mail_test::PeerConnection;
using mail_test::ScriptedPeer;

// Reply timeout for normal dialogues. It is well under the scripted peer's 10 s waits.
constexpr int kTestTimeoutMs = 3000;

// How the scripted server answers each command.
struct ServerReplies {
    // Each default is a success reply, so a test overrides only the step it wants to fail.
    std::string greeting = "220 test.example ESMTP\r\n";
    std::string ehlo = "250-test.example\r\n250-PIPELINING\r\n250 HELP\r\n";
    std::string helo = "250 test.example\r\n";
    std::string mail = "250 2.1.0 Ok\r\n";
    // Example: rcpt = {"550 ..."} with two recipients answers the first RCPT with 550 and any
    // later one with "250 Ok".
    std::vector<std::string> rcpt;  // one per RCPT in order; "250 Ok" beyond the list
    std::string data = "354 End data with <CR><LF>.<CR><LF>\r\n";
    std::string dot = "250 2.0.0 Ok: queued\r\n";
    std::string quit = "221 2.0.0 Bye\r\n";
};

// Runs a server with those replies; the lines it reads (commands and data) are recorded.
ScriptedPeer::Script SmtpServer(ServerReplies replies) {
    // Captures replies by value, because the script runs on the peer's thread after SmtpServer has
    // returned.
    return [replies](PeerConnection& p) {
        p.Send(replies.greeting);
        // After a greeting other than 220, the server answers nothing but keeps reading until the
        // client closes. Whatever the client still sends is recorded, so
        // FailuresBeforeIdentificationSendNoQuit can check it holds no QUIT or MAIL.
        if (replies.greeting.rfind("220", 0) != 0) {
            p.DrainUntilClosed();
            return;
        }
        size_t rcptCount = 0;
        bool inData = false;
        std::string line;
        // Runs until the client closes or stays silent for 10 s. Every line read, data lines
        // included, lands in the peer's lines.
        while (p.ReadLine(line)) {
            // Inside the data only a line that is exactly "." ends it, so a stuffed ".." line
            // stays data. Data lines get no answer.
            if (inData) {
                if (line == ".") {
                    inData = false;
                    p.Send(replies.dot);
                }
                continue;
            }
            // substr on a line shorter than four characters yields the whole line. The comparison
            // is case-sensitive, so a lowercase command would get the 502 answer.
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                p.Send(replies.ehlo);
            } else if (verb == "HELO") {
                p.Send(replies.helo);
            } else if (verb == "MAIL") {
                p.Send(replies.mail);
            } else if (verb == "RCPT") {
                // rcptCount counts every RCPT seen and picks that position's scripted reply,
                // falling back to "250 Ok" past the end of the list.
                p.Send(rcptCount < replies.rcpt.size() ? replies.rcpt[rcptCount] : "250 Ok\r\n");
                ++rcptCount;
            } else if (verb == "DATA") {
                p.Send(replies.data);
                // Only a reply starting with 354 enters data mode. After a refused DATA the server
                // keeps reading commands, so the client's QUIT still gets its 221.
                inData = replies.data.rfind("354", 0) == 0;
            } else if (verb == "QUIT") {
                p.Send(replies.quit);
            } else {
                p.Send("502 5.5.2 Error: command not recognized\r\n");
            }
        }
    };
}

// The "host:port" form that SplitServer takes apart.
std::string Server(ScriptedPeer& peer) {
    return "127.0.0.1:" + peer.portText();
}

// Three lines, the last one empty. The SIZE value in SizeIsAnnouncedOnlyWhenOffered is counted
// from these.
const std::vector<std::string> kMessage = {"From: mail", "Subject: test", ""};

// --- ReadReply ---

struct ReplyCase {
    const char* name;
    std::string sent;
    int code;
    size_t lines;
    int statusClass, statusSubject, statusDetail;
};

// From the table: the code comes from the first line only. A reply goes on only while the fourth
// character is '-', which is why "foo-bar" ends after one line. The enhanced status is taken from
// the first line, with a non-zero class and at most three digits per later part. Text that is too
// short or not a number yields code 0, yet its line is still consumed. A lone LF also ends a line.
const ReplyCase kReplyCases[] = {
    {"ThreeLinesOfAReply", "250-a\r\n250-b\r\n250 c\r\n", 250, 3, 0, 0, 0},
    {"CodeFromTheFirstLine", "250-a\r\n251 b\r\n", 250, 2, 0, 0, 0},
    {"OneLine", "220 ready\r\n", 220, 1, 0, 0, 0},
    {"EnhancedStatus", "550 5.1.1 <x@y>: Recipient address rejected\r\n", 550, 1, 5, 1, 1},
    {"EnhancedStatusOfAMultiLineReply", "250-2.0.0 first\r\n250 2.1.5 second\r\n", 250, 2, 2, 0, 0},
    {"NoEnhancedStatus", "250 OK\r\n", 250, 1, 0, 0, 0},
    {"StatusClassZeroIsNotAStatus", "250 0.1.1 x\r\n", 250, 1, 0, 0, 0},
    {"StatusSubjectTooLong", "250 2.1234.5 x\r\n", 250, 1, 0, 0, 0},
    {"StatusDetailTooLong", "250 2.1.5000 x\r\n", 250, 1, 0, 0, 0},
    {"DashLaterInTheLine", "250 foo-bar\r\n250 next\r\n", 250, 1, 0, 0, 0},
    {"NotANumber", "abc hello\r\n", 0, 1, 0, 0, 0},
    {"TooShort", "25\r\n", 0, 1, 0, 0, 0},
    {"EmptyLine", "\r\n", 0, 1, 0, 0, 0},
    {"LoneLfEnds", "250-a\n250 b\n", 250, 2, 0, 0, 0},
};

class ReadReply : public testing::TestWithParam<ReplyCase> {};

// The peer sends one reply at once, with no command to prompt it. The client connects and reads
// just that one reply.
TEST_P(ReadReply, TakesTheWholeReplyAndItsCodes) {
    const ReplyCase& c = GetParam();
    ScriptedPeer peer([&](PeerConnection& p) {
        p.Send(c.sent);
        p.DrainUntilClosed();
    });
    SmtpClient client;
    client.serverPort = peer.portText();
    client.replyTimeout = kTestTimeoutMs;
    ASSERT_TRUE(client.ConnectToServer());
    EXPECT_EQ(client.ReadReply(), c.code);
    EXPECT_EQ(client.replyCode, c.code);
    EXPECT_EQ(client.fullReply.size(), c.lines);
    EXPECT_EQ(client.statusClass, c.statusClass);
    EXPECT_EQ(client.statusSubject, c.statusSubject);
    EXPECT_EQ(client.statusDetail, c.statusDetail);
}

// The case name becomes the test name, so each name must be letters and digits only, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(SmtpClient, ReadReply, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmtpClient, ReplyCutShortOrEndlessGivesNoCode) {
    struct Case {
        const char* name;
        std::string sent;
        bool close;
        int error;  // the socket's error afterwards
    };
    // Each piece is 4 + 1000 + 2 = 1006 bytes, so the loop stops at 204 lines (204 × 1006 ≥
    // 204800). That is more than the 200 lines the client may keep.
    std::string flood;
    while (flood.size() < 200 * 1024) flood += "250-" + std::string(1000, 'x') + "\r\n";
    const Case cases[] = {
        {"closed inside a reply", "250-first\r\n250-second\r\n", true,
         mail::kErrorConnectionClosed},
        {"silent inside a reply", "250-first\r\n", false, mail::kErrorTimedOut},
        {"silent from the start", "", false, mail::kErrorTimedOut},
        // Cut off by the client's own bound on a reply, whatever the socket says.
        {"endless continuation lines", flood, false, -1},
        {"endless line", std::string(200 * 1024, '2'), false, mail::kErrorLineTooLong},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer([&](PeerConnection& p) {
            p.Send(c.sent);
            if (!c.close) p.DrainUntilClosed();
        });
        SmtpClient client;
        client.serverPort = peer.portText();
        // 300 ms, so the silent cases give up quickly.
        client.replyTimeout = 300;
        ASSERT_TRUE(client.ConnectToServer()) << c.name;
        EXPECT_EQ(client.ReadReply(), 0) << c.name;
        // No case may leave more than 200 lines in fullReply, not even the flood.
        EXPECT_LE(client.fullReply.size(), 200u) << c.name;
        // -1 marks the flood case, whose socket error is not checked.
        if (c.error >= 0) {
            EXPECT_EQ(client.socket->lastErrorCode(), c.error) << c.name;
        }
        // Closes the client's end so the peer's DrainUntilClosed sees the close and its script can
        // end.
        client.socket->CloseConnection();
    }
}

// --- the dialogue ---

TEST(SmtpClient, DeliversInTheOrderOfTheDialogue) {
    ScriptedPeer peer(SmtpServer({}));
    const std::vector<std::string> lines = {"From: mail", "To: scores@example.org",
                                            "Subject: hello", ""};
    EXPECT_TRUE(DeliverRawMessage("player@example.com", "scores@example.org", Server(peer), lines,
                                  "", "", kTestTimeoutMs));
    // EHLO carries the local host name, so the expected first line is built the same way.
    const std::string helo = "EHLO " + mail::TcpSocket::LocalHostName();
    const std::vector<std::string> expected = {helo,
                                               "MAIL FROM:<player@example.com>",
                                               "RCPT TO:<scores@example.org>",
                                               "DATA",
                                               "From: mail",
                                               "To: scores@example.org",
                                               "Subject: hello",
                                               "",
                                               ".",
                                               "QUIT"};
    // lines() joins the peer thread first, so the whole dialogue is recorded, the empty message
    // line and the lone "." included.
    EXPECT_EQ(peer.lines(), expected);
}

// SIZE is recognised in any letter case, with or without a number after it.
TEST(SmtpClient, SizeIsAnnouncedOnlyWhenOffered) {
    struct Case {
        const char* name;
        std::string ehlo;
        std::string expectedMail;  // the MAIL FROM line the server sees
    };
    // "From: mail" + CRLF, "Subject: test" + CRLF, "" + CRLF.
    const std::string size = std::to_string(10 + 2 + 13 + 2 + 0 + 2);
    const Case cases[] = {
        {"offered", "250-test\r\n250-SIZE 10240000\r\n250 HELP\r\n",
         "MAIL FROM:<a@example.com> SIZE=" + size},
        {"offered without a number", "250-test\r\n250 size\r\n",
         "MAIL FROM:<a@example.com> SIZE=" + size},
        {"not offered", "250-test\r\n250 HELP\r\n", "MAIL FROM:<a@example.com>"},
    };
    for (const Case& c : cases) {
        ServerReplies replies;
        replies.ehlo = c.ehlo;
        ScriptedPeer peer(SmtpServer(replies));
        EXPECT_TRUE(DeliverRawMessage("a@example.com", "b@example.org", Server(peer), kMessage, "",
                                      "", kTestTimeoutMs))
            << c.name;
        // lines[0] is the EHLO line, so MAIL FROM is at index 1.
        ASSERT_GE(peer.lines().size(), 2u) << c.name;
        EXPECT_EQ(peer.lines()[1], c.expectedMail) << c.name;
    }
}

// capabilities leaves out the first EHLO line, which carries only the server name, and drops the
// "250-"/"250 " prefixes. FindCapability matches "8bit" to "8BITMIME" regardless of case and
// returns "" when nothing matches.
TEST(SmtpClient, CapabilitiesAndSizeLimitComeFromTheEhloReply) {
    ServerReplies replies;
    replies.ehlo = "250-test.example\r\n250-SIZE 10240000\r\n250 8BITMIME\r\n";
    ScriptedPeer peer(SmtpServer(replies));
    SmtpClient client;
    client.serverPort = peer.portText();
    client.replyTimeout = kTestTimeoutMs;
    ASSERT_TRUE(client.StartDialogue());
    EXPECT_TRUE(client.extendedMode);
    EXPECT_EQ(client.capabilities, (std::vector<std::string>{"SIZE 10240000", "8BITMIME"}));
    EXPECT_TRUE(client.sizeSupported);
    EXPECT_EQ(client.sizeLimit, 10240000);
    EXPECT_EQ(client.FindCapability("8bit"), "8BITMIME");
    EXPECT_EQ(client.FindCapability("AUTH"), "");
    client.EndDialogue();
}

// After a refused EHLO the client retries with HELO. With no extensions known, SendSender leaves
// out the SIZE parameter even when given 1234.
TEST(SmtpClient, RefusedEhloFallsBackToHeloWithoutExtensions) {
    ServerReplies replies;
    replies.ehlo = "500 5.5.1 Command unrecognized\r\n";
    ScriptedPeer peer(SmtpServer(replies));
    SmtpClient client;
    client.serverPort = peer.portText();
    client.replyTimeout = kTestTimeoutMs;
    ASSERT_TRUE(client.StartDialogue());
    EXPECT_FALSE(client.extendedMode);
    EXPECT_TRUE(client.capabilities.empty());
    EXPECT_FALSE(client.sizeSupported);
    EXPECT_TRUE(client.SendSender("a@example.com", 1234));
    client.EndDialogue();
    const std::vector<std::string>& lines = peer.lines();
    // Exactly four lines: nothing is sent between HELO and MAIL, or after QUIT.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 5), "EHLO ");
    EXPECT_EQ(lines[1].substr(0, 5), "HELO ");
    EXPECT_EQ(lines[2], "MAIL FROM:<a@example.com>");
    EXPECT_EQ(lines[3], "QUIT");
}

TEST(SmtpClient, FailuresBeforeIdentificationSendNoQuit) {
    struct Case {
        const char* name;
        ServerReplies replies;
    };
    ServerReplies badGreeting;
    badGreeting.greeting = "554 5.3.2 go away\r\n";
    ServerReplies noHello;
    // Both greetings are refused, so the client never identifies itself.
    noHello.ehlo = "500 no\r\n";
    noHello.helo = "501 no\r\n";
    const Case cases[] = {{"greeting other than 220", badGreeting},
                          {"EHLO and HELO refused", noHello}};
    for (const Case& c : cases) {
        ScriptedPeer peer(SmtpServer(c.replies));
        EXPECT_FALSE(DeliverRawMessage("a@example.com", "b@example.org", Server(peer), kMessage, "",
                                       "", kTestTimeoutMs))
            << c.name;
        for (const std::string& line : peer.lines()) {
            EXPECT_NE(line, "QUIT") << c.name;
            EXPECT_EQ(line.find("MAIL"), std::string::npos) << c.name;
        }
    }
}

// After any refused step the client's next and last command is QUIT. With two recipients and the
// first refused, the second is never offered.
TEST(SmtpClient, RefusalsSkipToQuit) {
    struct Case {
        const char* name;
        ServerReplies replies;
        std::string recipients;
        std::vector<std::string> expectedAfterEhlo;
    };
    ServerReplies refusedSender;
    refusedSender.mail = "553 5.7.1 sender rejected\r\n";
    ServerReplies refusedFirst;
    refusedFirst.rcpt = {"550 5.1.1 no such user\r\n"};
    ServerReplies refusedData;
    refusedData.data = "554 5.5.1 no valid recipients\r\n";
    ServerReplies refusedDot;
    refusedDot.dot = "552 5.3.4 too big\r\n";
    const Case cases[] = {
        {"sender refused", refusedSender, "b@example.org", {"MAIL FROM:<a@example.com>", "QUIT"}},
        {"first of two recipients refused",
         refusedFirst,
         "b@example.org, c@example.org",
         {"MAIL FROM:<a@example.com>", "RCPT TO:<b@example.org>", "QUIT"}},
        {"DATA refused",
         refusedData,
         "b@example.org",
         {"MAIL FROM:<a@example.com>", "RCPT TO:<b@example.org>", "DATA", "QUIT"}},
        {"message refused",
         refusedDot,
         "b@example.org",
         {"MAIL FROM:<a@example.com>", "RCPT TO:<b@example.org>", "DATA", "From: mail",
          "Subject: test", "", ".", "QUIT"}},
        {"leading empty recipient", {}, ", b@example.org", {"MAIL FROM:<a@example.com>", "QUIT"}},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer(SmtpServer(c.replies));
        EXPECT_FALSE(DeliverRawMessage("a@example.com", c.recipients, Server(peer), kMessage, "",
                                       "", kTestTimeoutMs))
            << c.name;
        std::vector<std::string> lines = peer.lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        // Drops the EHLO line, because it holds the local host name.
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.expectedAfterEhlo) << c.name;
    }
}

// Only the text inside angle brackets is used. Entries are split on commas with the spaces around
// them trimmed. A trailing comma adds no recipient, so DATA comes right after two RCPTs.
TEST(SmtpClient, AddressesAreTakenFromTheirBrackets) {
    ScriptedPeer peer(SmtpServer({}));
    EXPECT_TRUE(DeliverRawMessage("Jo Player <jo@example.com>",
                                  "one@example.org , Two <two@example.org>,", Server(peer),
                                  kMessage, "", "", kTestTimeoutMs));
    const std::vector<std::string>& lines = peer.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "MAIL FROM:<jo@example.com>");
    EXPECT_EQ(lines[2], "RCPT TO:<one@example.org>");
    EXPECT_EQ(lines[3], "RCPT TO:<two@example.org>");
    EXPECT_EQ(lines[4], "DATA");
}

TEST(SmtpClient, LinesStartingWithADotAreStuffed) {
    ScriptedPeer peer([](PeerConnection& p) { SmtpServer({})(p); });
    const std::vector<std::string> message = {"Subject: x", "", ".", ".hidden", "", "a.b"};
    EXPECT_TRUE(DeliverRawMessage("a@example.com", "b@example.org", Server(peer), message, "", "",
                                  kTestTimeoutMs));
    const std::string& bytes = peer.received();
    // Reads the raw bytes, so the check covers the CR LF after each line and the extra dot that
    // each line starting with "." receives. "a.b" is left unchanged.
    EXPECT_NE(bytes.find("DATA\r\nSubject: x\r\n\r\n..\r\n..hidden\r\n\r\na.b\r\n.\r\nQUIT\r\n"),
              std::string::npos)
        << bytes;
}

TEST(SmtpClient, ServerTextGivesHostAndPort) {
    struct Case {
        const char* server;
        const char* host;
        const char* port;
    };
    // Without a port, or with an empty one, the port is the service name "smtp". Spaces around the
    // host and the port are trimmed.
    const Case cases[] = {
        {"mail.example.com:2525", "mail.example.com", "2525"},
        {"mail.example.com", "mail.example.com", "smtp"},
        {"mail.example.com:", "mail.example.com", "smtp"},
        {" mail.example.com : 587 ", "mail.example.com", "587"},
        {"", "", "smtp"},
    };
    for (const Case& c : cases) {
        const mail::ServerAddress address = mail::SplitServer(c.server);
        EXPECT_EQ(address.host, c.host) << c.server;
        EXPECT_EQ(address.port, c.port) << c.server;
    }
}

TEST(SmtpClient, UnreachableServerFails) {
    // Nothing listens on this port, so the connection is refused. The second call fails at the
    // name lookup. Both return false rather than throwing.
    const std::string server = "127.0.0.1:" + std::to_string(mail_test::UnusedPort());
    EXPECT_FALSE(DeliverRawMessage("a@example.com", "b@example.org", server, kMessage, "", "",
                                   kTestTimeoutMs));
    EXPECT_FALSE(DeliverRawMessage("a@example.com", "b@example.org", "no-such-host.invalid",
                                   kMessage, "", "", kTestTimeoutMs));
}

// --- nothing smuggled to the server ---

TEST(SmtpClient, ControlCharactersInAddressesOrServerAreRefusedBeforeConnecting) {
    struct Case {
        const char* name;
        std::string sender;
        std::string recipients;
        bool badServer;
    };
    const Case cases[] = {
        {"CR LF in the sender", "a@example.com>\r\nRCPT TO:<victim@example.net", "b@example.org",
         false},
        {"lone LF in the sender", "a@example.com\nRSET", "b@example.org", false},
        {"CR in a recipient", "a@example.com", "b@example.org\rDATA", false},
        {"tab in the sender", "a@exa\tmple.com", "b@example.org", false},
        {"NUL in a recipient", "a@example.com", std::string("b@example.org\0x", 15), false},
        {"line break in the server", "a@example.com", "b@example.org", true},
    };
    for (const Case& c : cases) {
        ScriptedPeer peer(SmtpServer({}));
        // A CR LF between host and port in the server text.
        const std::string server = c.badServer ? "127.0.0.1\r\n:" + peer.portText() : Server(peer);
        EXPECT_FALSE(
            DeliverRawMessage(c.sender, c.recipients, server, kMessage, "", "", kTestTimeoutMs))
            << c.name;
        // Shuts the listener so the peer's wait for a connection ends. accepted() then joins the
        // thread and reports that no connection was ever made.
        peer.StopWaiting();
        EXPECT_FALSE(peer.accepted()) << c.name;
    }
}

TEST(SmtpClient, CommandsWithControlCharactersAreNeverSent) {
    ScriptedPeer peer(SmtpServer({}));
    SmtpClient client;
    client.serverPort = peer.portText();
    client.replyTimeout = kTestTimeoutMs;
    ASSERT_TRUE(client.StartDialogue());
    // A refused command does not end the dialogue: the valid sender right after it is still sent
    // and accepted.
    EXPECT_FALSE(client.SendSender("a@example.com>\r\nRSET\r\nMAIL FROM:<b@example.com", 0));
    EXPECT_TRUE(client.SendSender("a@example.com", 0));
    EXPECT_FALSE(client.SendRecipient("b@example.org>\r\nRCPT TO:<c@example.net"));
    EXPECT_TRUE(client.SendRecipient("b@example.org"));
    // A data line with its own line end could close the data early and start new commands.
    EXPECT_FALSE(client.SendData({"Subject: x", "\r\n.\r\nRSET", ""}));
    client.EndDialogue();
    const std::vector<std::string> expectedAfterEhlo = {"MAIL FROM:<a@example.com>",
                                                        "RCPT TO:<b@example.org>", "QUIT"};
    std::vector<std::string> lines = peer.lines();
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expectedAfterEhlo);
}

TEST(SmtpClient, CredentialsWithoutAnAuthMechanismAreRefused) {
    ScriptedPeer peer(SmtpServer({}));
    // A non-empty login and password make DeliverRawMessage return false before it connects, as
    // the unaccepted peer shows.
    EXPECT_FALSE(DeliverRawMessage("a@example.com", "b@example.org", Server(peer), kMessage, "user",
                                   "secret", kTestTimeoutMs));
    peer.StopWaiting();
    EXPECT_FALSE(peer.accepted());
}

}  // namespace
