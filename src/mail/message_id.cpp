// The Message-ID of a new message: unique, with our host name on the right.
#include "mail/message_id.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace mail {
namespace {

// A '.' is kept only after a kept character that is not a '.', so "..my..host." builds "my.host."
// and the trailing trim gives "my.host"; "-." builds "-.", trims to nothing and becomes
// "localhost".
std::string DomainPart(std::string_view hostName) {
    std::string domain;
    for (const char c : hostName) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit || c == '-' || (c == '.' && !domain.empty() && domain.back() != '.')) {
            domain += c;
        }
    }
    while (!domain.empty() && (domain.back() == '.' || domain.back() == '-')) domain.pop_back();
    while (!domain.empty() && domain.front() == '-') domain.erase(0, 1);
    return domain.empty() ? "localhost" : domain;
}

}  // namespace

std::string NewMessageId(std::string_view hostName) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::random_device device;
    // Two draws from the device, the first shifted into the high 32 bits and XORed with the
    // second, give the 64 random bits.
    const uint64_t random = (static_cast<uint64_t>(device()) << 32) ^ device();
    char left[64];
    // The time is in hex without padding and the random value in exactly 16 hex digits; at most 16
    // + 1 + 16 characters plus the terminator fit easily in 64 bytes.
    std::snprintf(left, sizeof left, "%llx.%016llx", static_cast<unsigned long long>(micros),
                  static_cast<unsigned long long>(random));
    return "<" + std::string(left) + "@" + DomainPart(hostName) + ">";
}

}  // namespace mail
