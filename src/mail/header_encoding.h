// Header text of a mail message: RFC 2047 encoded words (Q encoding) and address fields.
#pragma once

#include <string>
#include <string_view>

namespace mail {

// True when the text cannot stand in a header as it is: it holds a control character, a byte
// of 128 or above, or one of the specials  " ( ) , . / : ; < = > ? @ [ \ ] _
bool NeedsEncoding(std::string_view text);

// Longest encoded word (RFC 2047).
inline constexpr size_t kMaxEncodedWord = 75;

// The text unchanged when it needs no encoding, else encoded words "=?charset?Q?...?=" of at
// most kMaxEncodedWord characters, separated by blanks, in the ISO-8859 charset that keeps the
// most of its characters.
// The text is in `systemCharset` (for example "WINDOWS-1250").
// `firstWordLimit` (at most kMaxEncodedWord) keeps the first word short enough to share its
// line with the field's name, so no fold comes right after the colon.
std::string EncodeHeaderText(std::string_view text, std::string_view systemCharset,
                             size_t firstWordLimit = kMaxEncodedWord);

// EncodeHeaderText with the charset of this run's locale.
std::string EncodeHeaderText(std::string_view text);

// The display name of an address field: between the first pair of double quotes, else before
// "<", else between "(" and ")"; empty when there is none.
std::string DisplayName(std::string_view text);

// An address field: the bare address, or "name <address>" with the name encoded when it needs
// it.
std::string EncodeAddressHeader(std::string_view text, std::string_view systemCharset);
std::string EncodeAddressHeader(std::string_view text);

}  // namespace mail
