// The credits text shown in the credits box, and the web addresses of the game's makers.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view kMakerName = "Kerbwhack team";
inline constexpr std::string_view kMakerUrl = "https://kerbwhack.example.org";
inline constexpr std::string_view kMakerDomain = "kerbwhack.example.org";  // shown by `Label2`
inline constexpr std::string_view kMakerMail = "team@kerbwhack.example.org";
inline constexpr std::string_view kPartnerUrl = "https://kwfans.example.net";
inline constexpr std::string_view kPartnerDomain = "kwfans.example.net";  // shown by `Label3`

inline constexpr std::size_t kCreditsLineCount = 66;

// The credits, one string per line, centred in `Memo1`.
const std::array<std::string_view, kCreditsLineCount>& CreditsLines();
