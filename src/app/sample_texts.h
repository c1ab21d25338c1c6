// Fixed texts of the window that are ours to word: the maker's notice, the captions of the two
// web links and the hint of the Czech flag.
#pragma once

#include "flow/credits_text.h"

namespace kw {

inline constexpr const char* kMakerNotice =
    "Kerbwhack - made by the Kerbwhack team - freeware, not for commercial use";
// The maker's link shows the maker's name (its host name is too wide for the panel); the
// partner's link shows the partner's host name.
inline constexpr const char* kMakerLinkCaption = ::kMakerName.data();
inline constexpr const char* kPartnerLinkCaption = ::kPartnerDomain.data();
// In UTF-8, as every text of the rows; the window converts them to the game's code page.
inline constexpr const char* kCzechHint = "Česky";

}  // namespace kw
