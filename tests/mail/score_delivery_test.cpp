// The score send as the window's worker runs it: each way a server can behave, and the one line
// the player reads about it; and the cancel switch ending a dialogue that waits.
#include "mail/score_delivery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mail/charset.h"
#include "mail/send_form.h"
#include "scripted_peer.h"
#include "unanswered_listener.h"

namespace {

using mail_test::PeerConnection;
using mail_test::ScriptedPeer;

// A scripted SMTP server: the greeting, then one reply per command by its verb (the first word,
// upper-cased; "." for the end of the data). A verb without an entry gets the usual
// acceptance; an empty reply leaves the client waiting.
struct ServerBehaviour {
    // A greeting that is empty or does not start with '2' gets no further replies. The server then
    // only reads until the client closes.
    std::string greeting = "220 mail.example.org ESMTP";
    // Sent as one block in answer to EHLO: "250-" lines continue the reply and "250 " ends it.
    // Listing STARTTLS or SMTPUTF8 here is how a case offers that extension.
    std::string ehlo = "250-mail.example.org\r\n250 SIZE 100000";
    std::map<std::string, std::string> replies = {};
    // When set, RunServer returns before sending anything, so the client finds the connection
    // closed at once.
    bool closeAtOnce = false;
};

// The acceptance for each verb. The 354 for DATA is what switches RunServer into reading the
// message body.
std::string DefaultReply(const std::string& verb) {
    if (verb == "DATA") return "354 go ahead";
    if (verb == ".") return "250 2.0.0 queued";
    if (verb == "QUIT") return "221 bye";
    return "250 ok";
}

// Serves one connection: the greeting, then one reply per command line. In data mode, lines are
// swallowed until the lone "." that ends the message, and that line is answered under the verb
// ".".
void RunServer(PeerConnection& p, const ServerBehaviour& b) {
    if (b.closeAtOnce) return;
    if (!b.greeting.empty()) p.Send(b.greeting + "\r\n");
    if (b.greeting.empty() || b.greeting[0] != '2') {
        p.DrainUntilClosed();
        return;
    }
    std::string line;
    bool inData = false;
    while (p.ReadLine(line)) {
        std::string verb;
        if (inData) {
            if (line != ".") continue;
            verb = ".";
            inData = false;
        } else {
            // The verb is everything before the first blank, upper-cased, so "MAIL FROM:<...>"
            // maps to "MAIL". A line with no blank is taken whole.
            verb = line.substr(0, line.find(' '));
            for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        const auto found = b.replies.find(verb);
        // EHLO gets the behaviour's ehlo block and other verbs get the default. An entry in
        // replies overrides both.
        std::string reply = verb == "EHLO" ? b.ehlo : DefaultReply(verb);
        if (found != b.replies.end()) reply = found->second;
        // An empty reply stands for silence. The server keeps reading and discarding until the
        // client closes, so only the client's reply limit or a cancel ends the dialogue.
        if (reply.empty()) {
            p.DrainUntilClosed();
            return;
        }
        // A reply holding "\r\n" goes out in one write. In the forged case, that puts a plain-text
        // line behind the 220 that agrees to STARTTLS.
        p.Send(reply + "\r\n");
        // Data mode starts only when DATA is answered with a 3xx reply. A refused DATA leaves the
        // server reading commands.
        if (verb == "DATA" && reply[0] == '3') inData = true;
        // Returning after QUIT closes the connection.
        if (verb == "QUIT") return;
    }
}

constexpr const char* kAddress = "jo@example.com";

// Waits a silent scripted server out soon, yet long enough for a loaded machine's answers.
mail::DeliveryOptions ShortWaits() {
    // Only the reply and connect limits are shortened; every other option keeps its default, the
    // resolver included.
    mail::DeliveryOptions options;
    options.replyTimeoutMs = 2000;
    options.connectTimeoutMs = 2000;
    return options;
}

TEST(ScoreDelivery, EachServerBehaviourHasItsLine) {
    // 64 + 1 + 190 + 4 is 259 octets, past the 254 the expected line names.
    const std::string tooLong = std::string(64, 'a') + "@" + std::string(190, 'b') + ".org";
    struct Case {
        const char* name;
        ServerBehaviour server;
        std::string expected;  // "" : delivered
        mail::MailSettings settings = {};
        std::string address = kAddress;
        bool mailFromSent = true;  // whether MAIL FROM may reach the server
    };
    // login carries a password. ignoredPassword has a user and the flag but no password. tlsOff is
    // login with TLS turned off. startTlsOnly demands STARTTLS with no login.
    mail::MailSettings login;
    login.user = "jo";
    login.password = "secret-pw";
    mail::MailSettings ignoredPassword;
    ignoredPassword.user = "jo";
    ignoredPassword.passwordIgnored = true;
    mail::MailSettings tlsOff = login;
    tlsOff.tls = mail::TlsMode::kOff;
    mail::MailSettings startTlsOnly;
    startTlsOnly.tls = mail::TlsMode::kStartTls;
    const std::string needsLogin = "530 5.7.0 Authentication required";
    const std::string withStartTls = "250-mail.example.org\r\n250 STARTTLS";

    // mailFromSent is false where the failure must come before MAIL FROM. That covers a refused or
    // silent greeting, a closed connection, unmet TLS needs and addresses the client rejects
    // itself. In the control-byte case, each control byte and DEL is shown as "\x" and two
    // upper-case hex digits, so the player's line never holds raw control bytes.
    const Case cases[] = {
        {"accepted", {}, ""},
        {"sender refused",
         {.replies = {{"MAIL", "550 5.7.1 Sender rejected"}}},
         "the server refused the sender: 550 5.7.1 Sender rejected"},
        {"recipient refused",
         {.replies = {{"RCPT", "550 5.1.1 No such user"}}},
         "the server refused the recipient: 550 5.1.1 No such user"},
        {"data refused",
         {.replies = {{"DATA", "554 5.3.0 No data today"}}},
         "the server refused the message: 554 5.3.0 No data today"},
        {"message refused at its end",
         {.replies = {{".", "554 5.6.0 Message malformed"}}},
         "the server refused the message: 554 5.6.0 Message malformed"},
        {"greeting refuses",
         {.greeting = "554 5.3.2 Go away"},
         "the server refused the connection: 554 5.3.2 Go away",
         {},
         kAddress,
         false},
        {"silent after connect",
         {.greeting = ""},
         "no answer from the server",
         {},
         kAddress,
         false},
        {"silent after MAIL FROM", {.replies = {{"MAIL", ""}}}, "no answer from the server"},
        {"closes at once",
         {.closeAtOnce = true},
         "the server closed the connection",
         {},
         kAddress,
         false},
        {"not SMTP",
         {.replies = {{"MAIL", "hello there"}}},
         "the server's answer is not SMTP: hello there"},
        {"control bytes in a reply",
         {.replies = {{"MAIL", "550 bad\x01\x7f\x1b[2J"}}},
         "the server refused the sender: 550 bad\\x01\\x7F\\x1B[2J"},
        {"reply line too long",
         {.replies = {{"MAIL", "550 " + std::string(70000, 'x')}}},
         "the server's reply is too long"},
        {"server needs a login", {.replies = {{"MAIL", needsLogin}}}, "this server needs a login"},
        {"needs a login, the file's password ignored",
         {.replies = {{"MAIL", needsLogin}}},
         "the password in the settings file is ignored: others can read the file",
         ignoredPassword},
        {"needs a login at RCPT", {.replies = {{"RCPT", needsLogin}}}, "this server needs a login"},
        {"login configured, no STARTTLS offered",
         {},
         "a login needs TLS, and this server offers none",
         login,
         kAddress,
         false},
        {"login configured, TLS turned off",
         {.ehlo = withStartTls},
         "a login needs TLS, and the settings turn TLS off",
         tlsOff,
         kAddress,
         false},
        {"STARTTLS demanded, not offered",
         {},
         "this server offers no STARTTLS",
         startTlsOnly,
         kAddress,
         false},
        {"STARTTLS offered, then refused",
         {.ehlo = withStartTls, .replies = {{"STARTTLS", "454 4.7.0 TLS not available"}}},
         "the server refused the switch to TLS: 454 4.7.0 TLS not available",
         {},
         kAddress,
         false},
        {"STARTTLS agreed, with a forged reply behind it",
         {.ehlo = withStartTls, .replies = {{"STARTTLS", "220 go ahead\r\n250 forged"}}},
         "the secure connection to the server failed",
         {},
         kAddress,
         false},
        {"STARTTLS agreed, then no TLS comes",
         {.ehlo = withStartTls, .replies = {{"STARTTLS", "220 go ahead"}}},
         "no answer from the server",
         {},
         kAddress,
         false},
        {"international address, no SMTPUTF8",
         {},
         "this address needs a server that accepts international addresses",
         {},
         "j\xF6rg@example.com",
         false},
        {"address longer than 254 octets",
         {},
         "the address is too long: at most 254 characters",
         {},
         tooLong,
         false},
    };
    // Code page 1252 is forced so conversion of the address and subject does not follow the
    // machine's locale. It is reset to 0 afterwards so later tests go back to the locale.
    mail::SetSystemCodePage(1252);
    for (const Case& c : cases) {
        // Each case gets its own scripted server, running RunServer with the case's behaviour.
        ScriptedPeer peer([&c](PeerConnection& p) { RunServer(p, c.server); });
        mail::DeliveryCancel cancel;
        const mail::ScoreSendRequest request{c.address, "127.0.0.1:" + peer.portText(), "KESTREL",
                                             "10000"};
        const mail::DeliveryReport report =
            mail::DeliverScore(request, c.settings, cancel, ShortWaits());
        peer.StopWaiting();
        // A report counts as delivered exactly when the case expects no failure line.
        EXPECT_EQ(report.delivered, c.expected.empty()) << c.name;
        EXPECT_EQ(report.failureLine, c.expected) << c.name;
        const std::string& sent = peer.received();
        if (!c.mailFromSent) {
            EXPECT_EQ(sent.find("MAIL FROM"), std::string::npos) << c.name;
        }
        // Credentials never travel without TLS.
        EXPECT_EQ(sent.find("AUTH"), std::string::npos) << c.name;
        EXPECT_EQ(sent.find("secret-pw"), std::string::npos) << c.name;
    }
    mail::SetSystemCodePage(0);
}

// A resolver that knows no name: the unknown host is tested without asking any name server.
int KnowsNoName(const std::string&, const std::string&, mail::AddressFamily,
                std::vector<mail::ResolvedAddress>&) {
    // Fails with the not-found code and leaves the output list untouched.
    return mail::kErrorHostNotFound;
}

TEST(ScoreDelivery, ServersThatCannotBeReachedHaveTheirLines) {
    mail::DeliveryOptions noNames = ShortWaits();
    noNames.resolver = KnowsNoName;
    const std::string closedPort = std::to_string(mail_test::UnusedPort());
    struct Case {
        const char* name;
        std::string server;
        std::string expected;
    } cases[] = {
        {"unknown host", "smtp.example.org", "cannot find the server smtp.example.org"},
        {"unknown host and port", "smtp.example.org:587",
         "cannot find the server smtp.example.org"},
        {"port out of range", "127.0.0.1:68061",
         "the port 68061 is not a number from 1 to 65535 or a known service"},
        {"port 0", "127.0.0.1:0", "the port 0 is not a number from 1 to 65535 or a known service"},
        {"negative port", "127.0.0.1:-1",
         "the port -1 is not a number from 1 to 65535 or a known service"},
        {"port with letters", "127.0.0.1:12a",
         "the port 12a is not a number from 1 to 65535 or a known service"},
        {"nothing listening", "127.0.0.1:" + closedPort,
         "cannot connect to the server 127.0.0.1: Connection refused"},
        {"a control character", "127.0.0.1:25\r\nRSET",
         "the address or the server holds a control character"},
    };
    for (const Case& c : cases) {
        mail::DeliveryCancel cancel;
        int lookups = 0;
        mail::DeliveryOptions options = noNames;
        options.resolver = [&](const std::string& host, const std::string& port,
                               mail::AddressFamily family,
                               std::vector<mail::ResolvedAddress>& out) {
            ++lookups;
            return host == "127.0.0.1" ? mail::ResolveWithSystem(host, port, family, out)
                                       : KnowsNoName(host, port, family, out);
        };
        const mail::DeliveryReport report =
            mail::DeliverScore({kAddress, c.server, "KESTREL", "10000"}, {}, cancel, options);
        EXPECT_FALSE(report.delivered) << c.name;
        EXPECT_EQ(report.failureLine, c.expected) << c.name;
        // A case counts as a port case when its name starts with "port" or contains "negative".
        // Those cases must fail before any lookup: the port's range and syntax are checked first.
        // 68061 is over 65535, 0 and -1 are under 1, and "12a" is neither a number nor a service
        // name.
        if (std::string(c.name).rfind("port", 0) == 0 ||
            std::string(c.name).find("negative") != std::string::npos) {
            EXPECT_EQ(lookups, 0) << c.name << ": a malformed port is never looked up";
        }
    }
}

// The first thing the client sends on a new connection: a TLS handshake record (0x16) for
// implicit TLS; nothing at all for plain SMTP, which waits for the server's greeting.
TEST(ScoreDelivery, ImplicitTlsOnTheSubmissionsPortOrWhenAsked) {
    // In auto mode, port 465 or its service name "smtps" means implicit TLS. Asking for implicit
    // forces it on 587. Asking for starttls, or turning TLS off, keeps 465 on plain SMTP.
    struct Case {
        const char* name;
        std::string port;
        mail::TlsMode tls;
        bool implicit;
    } cases[] = {
        {"465, auto", "465", mail::TlsMode::kAuto, true},
        {"smtps, auto", "smtps", mail::TlsMode::kAuto, true},
        {"587, implicit asked", "587", mail::TlsMode::kImplicit, true},
        {"587, auto", "587", mail::TlsMode::kAuto, false},
        {"465, starttls asked", "465", mail::TlsMode::kStartTls, false},
        {"465, off", "465", mail::TlsMode::kOff, false},
    };
    for (const Case& c : cases) {
        std::string first;
        ScriptedPeer peer([&first](PeerConnection& p) {
            // A client that waits for the greeting sends nothing in this second.
            first = p.ReadSome(1000);
            if (!first.empty()) return;  // the handshake ends with the connection
            p.Send("554 5.3.2 not today\r\n");
            p.DrainUntilClosed();
        });
        // The server's name leads to the scripted peer, whatever port the text names.
        mail::DeliveryOptions options;
        options.replyTimeoutMs = 10000;
        options.resolver = [&peer](const std::string&, const std::string&, mail::AddressFamily,
                                   std::vector<mail::ResolvedAddress>& out) {
            return mail::ResolveWithSystem("127.0.0.1", peer.portText(), mail::AddressFamily::kIPv4,
                                           out);
        };
        mail::MailSettings settings;
        settings.tls = c.tls;
        mail::DeliveryCancel cancel;
        const mail::DeliveryReport report = mail::DeliverScore(
            {kAddress, "smtp.example.org:" + c.port, "K", "1"}, settings, cancel, options);
        // Join waits for the server thread, so `first`, written there, is complete before it is
        // read here.
        peer.Join();
        EXPECT_FALSE(report.delivered) << c.name;
        if (c.implicit) {
            ASSERT_FALSE(first.empty()) << c.name;
            EXPECT_EQ(first[0], '\x16') << c.name;
            // The scripted server answers handshake bytes by returning and dropping the
            // connection, so the TLS setup fails with this line.
            EXPECT_EQ(report.failureLine, "the secure connection to the server failed") << c.name;
        } else {
            // A plain client sends nothing before the greeting, then reports the 554 the server
            // sends after its wait.
            EXPECT_EQ(first, "") << c.name;
            EXPECT_EQ(report.failureLine, "the server refused the connection: 554 5.3.2 not today")
                << c.name;
        }
    }
}

// With a collector set, both the envelope recipient and the To field use it. The player's address
// becomes the From address under the fixed display name.
TEST(ScoreDelivery, SettingsChooseTheRecipient) {
    ServerBehaviour server;
    ScriptedPeer peer([&server](PeerConnection& p) { RunServer(p, server); });
    mail::MailSettings settings;
    settings.collector = "hall-of-fame@example.net";
    mail::DeliveryCancel cancel;
    const mail::DeliveryReport report =
        mail::DeliverScore({kAddress, "127.0.0.1:" + peer.portText(), "KESTREL", "10000"}, settings,
                           cancel, ShortWaits());
    EXPECT_TRUE(report.delivered) << report.failureLine;
    const std::string& sent = peer.received();
    EXPECT_NE(sent.find("RCPT TO:<hall-of-fame@example.net>\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\nTo: hall-of-fame@example.net\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\nFrom: Kerbwhack <jo@example.com>\r\n"), std::string::npos);
}

TEST(ScoreDelivery, InternationalAddressGoesAsUtf8ToAServerThatTakesIt) {
    ServerBehaviour server;
    // SMTPUTF8 is offered here. The table case without it expects this kind of address to be
    // refused before MAIL FROM.
    server.ehlo = "250-mail.example.org\r\n250-SMTPUTF8\r\n250 SIZE 100000";
    ScriptedPeer peer([&server](PeerConnection& p) { RunServer(p, server); });
    // Code page 1250 makes byte E8 read as the Czech letter, whatever the locale.
    mail::SetSystemCodePage(1250);
    mail::DeliveryCancel cancel;
    // "kočka@example.cz" as the Czech code page holds it.
    const mail::DeliveryReport report = mail::DeliverScore(
        {"ko\xE8ka@example.cz", "127.0.0.1:" + peer.portText(), "KESTREL", "10000"}, {}, cancel,
        ShortWaits());
    // The override is removed right after the call so it does not carry into later tests.
    mail::SetSystemCodePage(0);
    EXPECT_TRUE(report.delivered) << report.failureLine;
    const std::string& sent = peer.received();
    // MAIL FROM carries the address converted to UTF-8 and a SIZE parameter, and the command ends
    // with the SMTPUTF8 parameter. The From field holds the same UTF-8 address.
    EXPECT_NE(sent.find("MAIL FROM:<ko\xC4\x8Dka@example.cz> SIZE="), std::string::npos) << sent;
    EXPECT_NE(sent.find(" SMTPUTF8\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\nFrom: Kerbwhack <ko\xC4\x8Dka@example.cz>\r\n"), std::string::npos);
    // The subject keeps its encoded words, in the charset that holds the letter.
    EXPECT_NE(sent.find("=?ISO-8859-2?Q?"), std::string::npos);
}

// The window pulls the switch while the worker waits; the worker must come back at once.
TEST(ScoreDelivery, CancelEndsAWaitingDialogue) {
    // Each behaviour leaves the client waiting at a different stage: for the greeting, for the
    // reply to MAIL FROM, and for a TLS handshake the scripted server never starts.
    struct Case {
        const char* name;
        ServerBehaviour server;
    } cases[] = {
        {"silent greeting", {.greeting = ""}},
        {"silent after MAIL FROM", {.replies = {{"MAIL", ""}}}},
        {"silent TLS handshake",
         {.ehlo = "250-x\r\n250 STARTTLS", .replies = {{"STARTTLS", "220 go ahead"}}}},
    };
    for (const Case& c : cases) {
        // Set by the server thread once it has a connection. The main thread spins on it, then
        // sleeps 100 ms, so the client is already inside its wait when Cancel is pulled.
        std::atomic<bool> waiting{false};
        ScriptedPeer peer([&](PeerConnection& p) {
            ServerBehaviour b = c.server;
            waiting = true;
            RunServer(p, b);
        });
        mail::DeliveryCancel cancel;
        mail::DeliveryReport report;
        // The real waits: only the cancel can end this dialogue before the test's time-out.
        std::thread worker([&] {
            report = mail::DeliverScore({kAddress, "127.0.0.1:" + peer.portText(), "K", "1"}, {},
                                        cancel);
        });
        while (!waiting) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel.Cancel();
        // The report is written on the worker thread and read only after join.
        worker.join();
        EXPECT_FALSE(report.delivered) << c.name;
        // The cancelled line is the same whatever stage the wait had reached.
        EXPECT_EQ(report.failureLine, mail::kCancelledLine) << c.name;
    }
}

TEST(ScoreDelivery, CancelEndsAConnectNobodyAnswers) {
    // A listener whose backlog is full leaves a new connect neither accepted nor refused. If the
    // backlog did not fill, the connect wait could not be exercised, so the test stops.
    const mail_test::UnansweredListener listener;
    ASSERT_TRUE(listener.full()) << "the backlog never filled";
    const std::string& port = listener.port();

    mail::DeliveryCancel cancel;
    mail::DeliveryReport report;
    // The real 30-second connect limit: only the cancel ends the wait before the test's limit.
    std::thread worker([&] {
        report = mail::DeliverScore({kAddress, "127.0.0.1:" + port, "K", "1"}, {}, cancel);
    });
    // Unlike the dialogue test, there is no flag to wait for, since the connect never reaches a
    // server thread. A fixed 200 ms lets the worker enter its connect wait before the cancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel.Cancel();
    worker.join();
    EXPECT_FALSE(report.delivered);
    EXPECT_EQ(report.failureLine, mail::kCancelledLine);
}

// The switch is pulled before the call. The server must never accept a connection, and the report
// must still carry the cancelled line.
TEST(ScoreDelivery, CancelBeforeTheStartSendsNothing) {
    ScriptedPeer peer([](PeerConnection& p) { p.DrainUntilClosed(); });
    mail::DeliveryCancel cancel;
    cancel.Cancel();
    const mail::DeliveryReport report = mail::DeliverScore(
        {kAddress, "127.0.0.1:" + peer.portText(), "K", "1"}, {}, cancel, ShortWaits());
    peer.StopWaiting();
    EXPECT_FALSE(peer.accepted());
    EXPECT_EQ(report.failureLine, mail::kCancelledLine);
}

}  // namespace
