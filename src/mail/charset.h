// The system charset (from the locale's language) and byte conversion between 8-bit charsets.
#pragma once

#include <string>
#include <string_view>

namespace mail {

// The code page of this run: the one set by SetSystemCodePage, else the locale's
// (text::LocaleCodePage, the rule the screen follows too).
int SystemCodePage();

// Fixes the code page of this run (e.g. 1250) so that it follows the rest of the game when that
// has been told otherwise; 0 goes back to the locale.
void SetSystemCodePage(int codePage);

// "WINDOWS-1250" ... "WINDOWS-1258"; every code page without a name of its own is "WINDOWS-1252".
std::string CharsetNameForCodePage(int codePage);

// CharsetNameForCodePage(SystemCodePage()).
std::string SystemCharsetName();

// Converts 8-bit text between two single-byte charsets: bytes below 128 are copied, a byte the
// target cannot hold (or the source does not define) becomes "_" (text::RecodeSingleByte).
std::string ConvertCharset(std::string_view text, std::string_view from, std::string_view to);

// Picks the ISO-8859-1 ... ISO-8859-10 charset that loses the fewest characters of `text`
// (written in `systemCharset`); the first one wins a tie, and ISO-8859-1 is the default.
std::string ChooseTargetCharset(std::string_view text, std::string_view systemCharset);

}  // namespace mail
