// The one line a failed score send shows the player.
#include "mail/delivery_failure.h"

#include "text/printable.h"

namespace mail::failure {

// The length limit applies to the printable form, so each escape counts as its four characters.
std::string Quoted(std::string_view outside) {
    std::string shown = text::Printable(outside);
    if (shown.size() > kMaxQuotedText) {
        shown.resize(kMaxQuotedText);
        // A cut must not leave half of a "\xNN".
        const size_t escape = shown.rfind('\\');
        // A backslash fewer than four characters from the end was cut inside its escape; a cut
        // ending in "\x4" drops those three characters before "..." is appended.
        if (escape != std::string::npos && escape + 4 > shown.size()) shown.resize(escape);
        shown += "...";
    }
    return shown;
}

std::string CannotFindServer(std::string_view host) {
    return "cannot find the server " + Quoted(host);
}

std::string BadPort(std::string_view port) {
    return "the port " + Quoted(port) + " is not a number from 1 to 65535 or a known service";
}

std::string CannotConnect(std::string_view host, std::string_view reason) {
    return "cannot connect to the server " + Quoted(host) + ": " + std::string(reason);
}

std::string Refused(std::string_view what, std::string_view replyLine) {
    return "the server refused the " + std::string(what) + ": " + Quoted(replyLine);
}

std::string NotSmtp(std::string_view line) {
    return "the server's answer is not SMTP: " + Quoted(line);
}

}  // namespace mail::failure
