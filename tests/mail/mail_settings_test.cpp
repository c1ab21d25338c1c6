// The mail settings: section [mail] of the settings file and the environment, with a password
// in a file others can read refused as mail tools do.
#include "mail/mail_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test works in its own folder under the system temp directory, named with the process id, so
// concurrent test processes do not share a settings file. TearDown removes the folder and ignores
// any error.
class MailSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kw-mail-settings-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The settings file with `text` and `mode`, or no file at all for std::nullopt.
    std::string WriteFile(const std::optional<std::string>& text, fs::perms mode) {
        // Removing first clears the previous case's file, so a nullopt case really loads from a
        // missing file. The mode is set after the temporary stream has written and closed, so the
        // loader sees exactly the permissions the case names.
        const std::string path = (folder_ / "kerbwhack.conf").string();
        fs::remove(path);
        if (text) {
            std::ofstream(path, std::ios::binary) << *text;
            fs::permissions(path, mode);
        }
        return path;
    }

    fs::path folder_;
};

// The lambda holds its own copy of the map, so it stays valid after the caller's map is gone. A
// name absent from the map gives nullopt. A name present with an empty value gives an empty
// string, which the case table expects the loader to treat as unset.
mail::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// Private means owner read and write only. Adding group read alone is enough for the loader to
// drop the file's password, as the group-readable case expects.
constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kGroupReadable = kPrivate | fs::perms::group_read;
constexpr fs::perms kEveryoneReads = kGroupReadable | fs::perms::others_read;

TEST_F(MailSettingsFile, FileAndEnvironmentMakeTheSettings) {
    // The [display] section comes first, so its key must not leak into the mail settings. The
    // password given here is the text the final check looks for in every warning.
    const std::string full =
        "[display]\nscale = 2\n[mail]\nuser = jo\npassword = s3cret\n"
        "collector = hall@example.net\ntls = implicit\n";
    // passwordIgnored is true in the cases where the file's own password was dropped. An
    // environment password in the same readable file leaves it false and is used instead. In the
    // malformed case nothing is loaded, not even the user line after the broken section header.
    struct Case {
        const char* name;
        std::optional<std::string> file;
        fs::perms mode;
        std::map<std::string, std::string> environment;
        std::string user, password, collector;
        mail::TlsMode tls;
        bool passwordIgnored;
        std::string warning;  // a piece of the one warning expected; "" for none
    } cases[] = {
        {"no file", std::nullopt, kPrivate, {}, "", "", "", mail::TlsMode::kAuto, false, ""},
        {"no [mail] section",
         "[display]\nscale = 2\n",
         kPrivate,
         {},
         "",
         "",
         "",
         mail::TlsMode::kAuto,
         false,
         ""},
        {"everything, private file",
         full,
         kPrivate,
         {},
         "jo",
         "s3cret",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         false,
         ""},
        {"password in a file everyone reads",
         full,
         kEveryoneReads,
         {},
         "jo",
         "",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         true,
         "password in [mail] is ignored"},
        {"password in a file the group reads",
         full,
         kGroupReadable,
         {},
         "jo",
         "",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         true,
         "password in [mail] is ignored"},
        {"readable file without a password",
         "[mail]\nuser = jo\n",
         kEveryoneReads,
         {},
         "jo",
         "",
         "",
         mail::TlsMode::kAuto,
         false,
         ""},
        {"tls in capitals",
         "[mail]\ntls = STARTTLS\n",
         kPrivate,
         {},
         "",
         "",
         "",
         mail::TlsMode::kStartTls,
         false,
         ""},
        {"tls off",
         "[mail]\ntls = off\n",
         kPrivate,
         {},
         "",
         "",
         "",
         mail::TlsMode::kOff,
         false,
         ""},
        {"bad tls value",
         "[mail]\ntls = sometimes\n",
         kPrivate,
         {},
         "",
         "",
         "",
         mail::TlsMode::kAuto,
         false,
         "tls = sometimes is not auto, starttls, implicit or off"},
        {"environment wins",
         full,
         kPrivate,
         {{"KERBWHACK_SMTP_USER", "env-user"}, {"KERBWHACK_SMTP_PASSWORD", "env-pw"}},
         "env-user",
         "env-pw",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         false,
         ""},
        {"environment password, file everyone reads",
         full,
         kEveryoneReads,
         {{"KERBWHACK_SMTP_PASSWORD", "env-pw"}},
         "jo",
         "env-pw",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         false,
         ""},
        {"environment alone",
         std::nullopt,
         kPrivate,
         {{"KERBWHACK_SMTP_USER", "env-user"}, {"KERBWHACK_SMTP_PASSWORD", "env-pw"}},
         "env-user",
         "env-pw",
         "",
         mail::TlsMode::kAuto,
         false,
         ""},
        {"empty variables count as unset",
         full,
         kPrivate,
         {{"KERBWHACK_SMTP_USER", ""}, {"KERBWHACK_SMTP_PASSWORD", ""}},
         "jo",
         "s3cret",
         "hall@example.net",
         mail::TlsMode::kImplicit,
         false,
         ""},
        {"malformed file",
         "[mail\nuser = jo\n",
         kPrivate,
         {},
         "",
         "",
         "",
         mail::TlsMode::kAuto,
         false,
         "kerbwhack.conf"},
    };
    // Each case writes or removes the file, then loads with its own environment and checks all
    // five fields. It expects either no warning, or exactly one warning that contains the given
    // piece.
    for (const Case& c : cases) {
        const std::string path = WriteFile(c.file, c.mode);
        std::vector<std::string> warnings;
        const mail::MailSettings s =
            mail::LoadMailSettings(path, Environment(c.environment), warnings);
        EXPECT_EQ(s.user, c.user) << c.name;
        EXPECT_EQ(s.password, c.password) << c.name;
        EXPECT_EQ(s.collector, c.collector) << c.name;
        EXPECT_EQ(s.tls, c.tls) << c.name;
        EXPECT_EQ(s.passwordIgnored, c.passwordIgnored) << c.name;
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos)
                << c.name << ": " << warnings[0];
        }
        // The password itself never shows in a warning.
        for (const std::string& w : warnings) EXPECT_EQ(w.find("s3cret"), std::string::npos);
    }
}

}  // namespace
