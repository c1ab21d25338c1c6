// The player's mail settings: section [mail] of the settings file, then the environment.
#include "mail/mail_settings.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "mail/text_helpers.h"
#include "platform/config_file.h"
#include "text/ascii_case.h"

namespace mail {
namespace {

// All keys come from this one section; the warnings below spell it as "[mail]" in their text.
constexpr const char* kSection = "mail";

// Whether anyone but the file's owner may read it (then a password in it is no secret).
bool OthersCanRead(const std::string& path) {
    namespace fs = std::filesystem;
    // The overload that fills an error_code is used so a missing or unreadable path gives `false`
    // rather than an exception; such a file counts as private, and its password is kept.
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    if (error) return false;
    // Only the group and others read bits count, so mode 0600 gives false and 0640 or 0644 give
    // true; write and execute bits make no difference.
    return (perms & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
}

// With no lookup function nothing is read from the environment; a variable set to the empty string
// counts as unset, so it never overrides a value from the file.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const char* name) {
    if (!environment) return std::nullopt;
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<TlsMode> ParseTlsMode(const std::string& text) {
    // Surrounding blanks are dropped before the case-blind compare, so " StartTLS " yields
    // kStartTls.
    const std::string word = Trim(text);
    const std::pair<const char*, TlsMode> modes[] = {{"auto", TlsMode::kAuto},
                                                     {"starttls", TlsMode::kStartTls},
                                                     {"implicit", TlsMode::kImplicit},
                                                     {"off", TlsMode::kOff}};
    for (const auto& [name, mode] : modes) {
        if (text::EqualsIgnoringAsciiCase(word, name)) return mode;
    }
    return std::nullopt;
}

// The file is read first and the environment second, so the environment wins; an empty
// `configPath` skips the file and leaves only the environment and defaults.
MailSettings LoadMailSettings(const std::string& configPath, const EnvironmentLookup& environment,
                              std::vector<std::string>& warnings) {
    MailSettings settings;
    if (!configPath.empty()) {
        const platform::LoadedConfig loaded = platform::LoadConfig(configPath);
        if (!loaded.warning.empty()) warnings.push_back(loaded.warning);
        const platform::IniDocument& document = loaded.document;
        // A missing key becomes the empty string, which means no login for `user` and the game's
        // own collector for `collector`.
        settings.user = Trim(document.Get(kSection, "user").value_or(""));
        settings.collector = Trim(document.Get(kSection, "collector").value_or(""));
        // An unrecognised value leaves `tls` at its default kAuto, and the warning quotes the
        // value untrimmed.
        if (const auto tls = document.Get(kSection, "tls")) {
            if (const auto mode = ParseTlsMode(*tls)) {
                settings.tls = *mode;
            } else {
                warnings.push_back(configPath + ": [mail] tls = " + *tls +
                                   " is not auto, starttls, implicit or off; auto is used");
            }
        }
        // Unlike `user` and `collector`, the password is not trimmed, so blanks around it are part
        // of it.
        const std::string password = document.Get(kSection, "password").value_or("");
        if (!password.empty()) {
            if (OthersCanRead(configPath)) {
                // The password stays empty here, so no login is tried with it unless the
                // environment supplies one.
                settings.passwordIgnored = true;
            } else {
                settings.password = password;
            }
        }
    }
    if (const auto user = NonEmpty(environment, kUserVariable)) settings.user = *user;
    // A password from the environment clears the flag, so a readable file yields no warning once
    // it no longer matters: file mode 0644 with a password plus the variable set gives the
    // variable's password and no warning.
    if (const auto password = NonEmpty(environment, kPasswordVariable)) {
        settings.password = *password;
        settings.passwordIgnored = false;
    }
    // Checked only after the environment, so the warning appears only when the file's password was
    // dropped and nothing replaced it.
    if (settings.passwordIgnored) {
        warnings.push_back(configPath +
                           ": the password in [mail] is ignored, as others can read the file "
                           "(chmod 600 makes it private)");
    }
    return settings;
}

MailSettings LoadMailSettings() {
    std::vector<std::string> warnings;
    const EnvironmentLookup environment =
        [](const std::string& name) -> std::optional<std::string> {
        // An unset variable gives nothing; a set but empty one is passed on as "" and NonEmpty
        // then discards it.
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    MailSettings settings = LoadMailSettings(platform::ConfigFilePath(), environment, warnings);
    // Warnings are printed only after loading finishes, one per line, each prefixed with the
    // program name.
    for (const std::string& warning : warnings) std::cerr << "kerbwhack: " << warning << '\n';
    return settings;
}

}  // namespace mail
