// Delivery of the score message to a real SMTP server (aiosmtpd, started by the test on
// 127.0.0.1), read back with Python's email package.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mail/charset.h"
#include "mail/send_form.h"
#include "mail/smtp_client.h"

// Runs the score mail path against a real SMTP server started for each test and checks what
// arrives there. SmtpServerProcess spawns the Python server script in a fresh temporary directory
// and waits for it to write its port file. After a delivery it reads back the stored message and a
// tab-separated summary file that the script writes beside it. The destructor stops the process
// and deletes the directory. Each test builds one server, asserts running(), sends through
// SubmitScoreForm or DeliverRawMessage, then compares summary fields fetched with First.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using Summary = std::map<std::string, std::vector<std::string>>;

// One aiosmtpd server process for one test.
class SmtpServerProcess {
  public:
    // Spawns the script with a port file and a message path inside its own temporary directory,
    // followed by the test's options. It then polls every 50 ms for up to 20 s until the port file
    // holds a line. If the spawn fails or the child exits before writing its port, pid_ becomes -1
    // and running() reports false.
    explicit SmtpServerProcess(std::vector<std::string> options) {
        char pattern[] = "/tmp/kw-mail-XXXXXX";
        // mkdtemp creates the directory and rewrites the X characters inside the writable array,
        // so each server gets its own files.
        dir_ = mkdtemp(pattern);
        std::vector<std::string> args = {"/usr/bin/python3",
                                         std::string(KW_SOURCE_DIR) + "/tests/mail/smtp_server.py",
                                         "--port-file",
                                         (dir_ / "port").string(),
                                         "--out",
                                         messagePath()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay alive until posix_spawn has
        // copied them.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number instead of setting errno; any non-zero result leaves
        // pid_ at -1, which skips the wait loop.
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && port_.empty() && std::chrono::steady_clock::now() < deadline) {
            // The file is reopened on every pass because the script may write it later; a missing
            // or still-empty file leaves port_ empty and the loop continues.
            std::ifstream file(dir_ / "port");
            std::getline(file, port_);
            if (port_.empty()) {
                int status = 0;
                // With WNOHANG this returns pid_ only if the child has already exited. That call
                // also reaps the child, so the destructor does not signal or wait on it again.
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;  // the server died (aiosmtpd missing?)
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }

    // Sends SIGTERM and then waits without WNOHANG, so the process is gone before the next case
    // starts. remove_all takes an error_code so that a failed delete cannot throw out of the
    // destructor.
    ~SmtpServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    bool running() const { return pid_ > 0 && !port_.empty(); }
    std::string server() const { return "127.0.0.1:" + port_; }
    std::string messagePath() const { return (dir_ / "message.eml").string(); }
    // The summary file is the sign that a message was accepted.
    bool received() const { return fs::exists(messagePath() + ".summary"); }

    // Each line is split at its first tab into key and value, so a value may itself contain tabs.
    // Lines without a tab are skipped, and repeated keys collect their values in order: two
    // "rcpt\ta@x" lines give rcpt -> {a@x, a@x}.
    Summary ReadSummary() const {
        Summary summary;
        std::ifstream file(messagePath() + ".summary");
        std::string line;
        while (std::getline(file, line)) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) {
                summary[line.substr(0, tab)].push_back(line.substr(tab + 1));
            }
        }
        return summary;
    }

    // Read in binary mode so that the byte count equals the stored file, which the SIZE check
    // relies on.
    std::string RawMessage() const {
        std::ifstream file(messagePath(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

  private:
    fs::path dir_;
    pid_t pid_ = -1;
    std::string port_;
};

// Returns "<missing>" rather than an empty string, so an absent field fails the checks that expect
// "".
std::string First(const Summary& summary, const std::string& key) {
    const auto found = summary.find(key);
    return found == summary.end() || found->second.empty() ? "<missing>" : found->second.front();
}

const std::string kCollector(mail::kCollectorAddress);
// Each reply of the local server comes at once; a hang should fail the test soon.
constexpr int kTimeoutMs = 10000;

// Every case gets a fresh server with different capabilities and must still deliver with the same
// headers. Only the MAIL FROM options differ between cases.
TEST(SmtpDelivery, ScoreFormSendsTheBestEntry) {
    struct Case {
        const char* name;
        std::vector<std::string> serverOptions;
        std::string scoreName;     // in the game's code page (Windows-1252 here)
        std::string expectedName;  // as the email package gives it back (UTF-8)
        bool sizeOffered;
    };
    // With SIZE offered, the client must send SIZE=<bytes>; "--no-size" and "--refuse-ehlo" expect
    // no options. In the accented case each single-byte code-page letter comes back as two UTF-8
    // bytes.
    const Case cases[] = {
        {"server with SIZE", {}, "KESTREL  STUDIO", "KESTREL  STUDIO", true},
        {"server without SIZE", {"--no-size"}, "KESTREL  STUDIO", "KESTREL  STUDIO", false},
        {"server refusing EHLO", {"--refuse-ehlo"}, "Player_One", "Player_One", false},
        {"accented name", {}, "J\xE9r\xF4me", "J\xC3\xA9r\xC3\xB4me", true},
    };
    // Set before sending so the name bytes are converted from Windows-1252.
    mail::SetSystemCodePage(1252);
    for (const Case& c : cases) {
        SmtpServerProcess server(c.serverOptions);
        ASSERT_TRUE(server.running()) << c.name << ": /usr/bin/python3 with aiosmtpd is needed";
        const std::string address = "jo.player@mail.example.com";
        const mail::SendFormResult result = mail::SubmitScoreForm(
            {address, server.server(), c.scoreName, "10000", /*mailFieldsDefault=*/false});
        EXPECT_EQ(result.outcome, mail::SendFormOutcome::kDelivered) << c.name;
        EXPECT_TRUE(result.hideLayer) << c.name;
        ASSERT_TRUE(server.received()) << c.name;
        const Summary summary = server.ReadSummary();
        // The name and the score are joined with no separator between them, and the double space
        // in "KESTREL  STUDIO" must survive.
        EXPECT_EQ(First(summary, "subject_text"),
                  "yqx7937384-" + c.expectedName + "10000-" + address)
            << c.name;
        EXPECT_EQ(First(summary, "from"), "Kerbwhack <" + address + ">") << c.name;
        EXPECT_EQ(First(summary, "to"), kCollector) << c.name;
        EXPECT_EQ(First(summary, "mail_from"), address) << c.name;
        // at() throws if no rcpt line was written; the comparison requires exactly one recipient,
        // the collector.
        EXPECT_EQ(summary.at("rcpt"), std::vector<std::string>{kCollector}) << c.name;
        EXPECT_EQ(First(summary, "mime-version").substr(0, 3), "1.0") << c.name;
        EXPECT_NE(First(summary, "date"), "") << c.name;
        // The six fields, then the Message-ID with our host name on the right.
        EXPECT_EQ(First(summary, "header_count"), "7") << c.name;
        EXPECT_EQ(First(summary, "field_names"),
                  "From To Subject Date MIME-Version X-mailer Message-ID")
            << c.name;
        // Expects hex digits, a dot, 16 hex digits, then "@" and a host name made of letters,
        // digits, dots and hyphens.
        EXPECT_TRUE(std::regex_match(First(summary, "message-id"),
                                     std::regex("<[0-9a-f]+\\.[0-9a-f]{16}@[A-Za-z0-9.-]+>")))
            << c.name << ": " << First(summary, "message-id");
        // Empty defects means the email package parsed the message without complaint; the body is
        // expected to be empty.
        EXPECT_EQ(First(summary, "defects"), "") << c.name;
        EXPECT_EQ(First(summary, "body"), "") << c.name;
        const std::string raw = server.RawMessage();
        // The SIZE value offered must equal the bytes the server stored, so a 412-byte file must
        // match "SIZE=412".
        const std::string size = "SIZE=" + std::to_string(raw.size());
        EXPECT_EQ(First(summary, "mail_options"), c.sizeOffered ? size : "") << c.name;
    }
    mail::SetSystemCodePage(0);
}

// One refused address in a two-recipient list fails the whole delivery and leaves nothing stored.
// The second delivery shows that the server itself still works.
TEST(SmtpDelivery, RefusedRecipientSendsNoMessage) {
    SmtpServerProcess server({"--refuse-recipient", "nobody@example.org"});
    ASSERT_TRUE(server.running()) << "/usr/bin/python3 with aiosmtpd is needed";
    // Three header lines, the last one empty to end the header.
    const std::vector<std::string> lines = {"From: mail", "Subject: x", ""};
    EXPECT_FALSE(mail::DeliverRawMessage("jo@example.com", "nobody@example.org, " + kCollector,
                                         server.server(), lines, "", "", kTimeoutMs));
    EXPECT_FALSE(server.received());
    // The same server still takes a message for a recipient it knows.
    EXPECT_TRUE(mail::DeliverRawMessage("jo@example.com", kCollector, server.server(), lines, "",
                                        "", kTimeoutMs));
    EXPECT_TRUE(server.received());
}

TEST(SmtpDelivery, InjectedCommandsNeverReachTheServer) {
    SmtpServerProcess server({});
    ASSERT_TRUE(server.running()) << "/usr/bin/python3 with aiosmtpd is needed";
    // An address holding CR LF and SMTP command text must be refused as a whole, and the server
    // must not store any message.
    const mail::SendFormResult result = mail::SubmitScoreForm(
        {"jo@example.com>\r\nRCPT TO:<victim@example.net>\r\nDATA\r\nSpam\r\n.\r\nQUIT\r\n",
         server.server(), "KESTREL  STUDIO", "10000", false});
    EXPECT_EQ(result.outcome, mail::SendFormOutcome::kRefused);
    EXPECT_FALSE(server.received());
}

}  // namespace
