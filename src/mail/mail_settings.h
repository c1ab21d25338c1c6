// The player's mail settings: section [mail] of the settings file, then the environment.
//
//   [mail]
//   user = ...        login name (none: no login)
//   password = ...    ignored, with a warning, when others than the owner can read the file
//   collector = ...   the recipient (none: the game's own collector)
//   tls = auto|starttls|implicit|off
//
// KERBWHACK_SMTP_USER and KERBWHACK_SMTP_PASSWORD, when set and not empty, win over the file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mail/score_delivery.h"

namespace mail {

// The value of an environment variable, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

inline constexpr const char* kUserVariable = "KERBWHACK_SMTP_USER";
inline constexpr const char* kPasswordVariable = "KERBWHACK_SMTP_PASSWORD";

// Reads the settings file at `configPath` (a missing file is no error) and the environment.
// What the player should hear about (a file that cannot be read, a bad tls value, an ignored
// password) goes to `warnings`, one line each.
MailSettings LoadMailSettings(const std::string& configPath, const EnvironmentLookup& environment,
                              std::vector<std::string>& warnings);

// The same for this run: the game's settings file and the process environment, each warning
// written to stderr.
MailSettings LoadMailSettings();

// "auto", "starttls", "implicit", "off" (case ignored); nothing for any other text.
std::optional<TlsMode> ParseTlsMode(const std::string& text);

}  // namespace mail
