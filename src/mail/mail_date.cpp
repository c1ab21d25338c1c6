// The Date field of a mail message: local date-times as days since 30 Dec 1899, English names.
#include "mail/mail_date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace mail {
namespace {

// Milliseconds in a day: the day count is rounded to whole milliseconds with it and then split
// into a day and a time of day.
constexpr long long kMsPerDay = 86400000;
// Day number of 30 Dec 1899 counted from 1 Jan 1970.
constexpr long long kEpochOffsetDays = -25569;
// The day count covers 1 Jan 0001 to 31 Dec 9999; anything else is pulled to the nearer end.
constexpr double kFirstDay = -693593.0;
// Clamping to these limits keeps the formatted year within four digits; the upper limit is shortly
// before midnight, so rounding to milliseconds cannot carry into a following day.
constexpr double kLastDay = 2958465.99998;

// Days since 1 Jan 1970 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before. Example: 1 Jan 1970 gives y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

CivilDate CivilFromDays(long long z) {
    z += 719468;
    // The shift by 719468 puts day 0 on 1 Mar 0000, and negative counts are floored into 400-year
    // eras of 146097 days, the inverse of DaysFromCivil.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

double MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Subtracting the negative offset adds 25569 days, so 1 Jan 1970 becomes day 25569 and 30 Dec
    // 1899 day 0.
    const long long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kEpochOffsetDays;
    // The fraction is seconds past midnight over 86400, so 12:00:00 adds 0.5.
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return static_cast<double>(days) + fraction;
}

double CurrentLocalDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The broken-down local time is used, so the count follows this machine's zone and daylight
    // saving.
    localtime_r(&seconds, &local);
    return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

std::string FormatMailDate(double sentAt) {
    return FormatMailDate(sentAt, ZoneSuffix());
}

std::string FormatMailDate(double sentAt, const std::string& zone) {
    // A NaN or infinite value is formatted as day 0, 30 Dec 1899 00:00:00.
    if (!std::isfinite(sentAt)) sentAt = 0;
    if (sentAt < kFirstDay) sentAt = kFirstDay;
    if (sentAt > kLastDay) sentAt = kLastDay;
    // Whole milliseconds, as the time of day is kept to the millisecond.
    const long long totalMs = std::llround(sentAt * kMsPerDay);
    long long day = totalMs / kMsPerDay;
    long long msOfDay = totalMs % kMsPerDay;
    // Integer division truncates toward zero, so a negative count needs this step: -0.25 (18:00 on
    // 29 Dec 1899) gives totalMs -21600000, day 0 and msOfDay -21600000, corrected to day -1 and
    // msOfDay 64800000.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --day;
    }
    const long long unixDay = day + kEpochOffsetDays;
    const CivilDate date = CivilFromDays(unixDay);
    // 1 Jan 1970 was a Thursday.
    const long long weekday = ((unixDay + 4) % 7 + 7) % 7;
    const long long seconds = msOfDay / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %u %s %04lld %02lld:%02lld:%02lld %s", kDayNames[weekday],
                  date.day, kMonthNames[date.month - 1], date.year, seconds / 3600,
                  seconds / 60 % 60, seconds % 60, zone.c_str());
    return text;
}

std::string ZoneSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return FormatZoneOffset(0);
    // tm_gmtoff is in seconds east of UTC; dividing by 60 gives minutes, so 3600 becomes 60 and
    // then "+0100".
    return FormatZoneOffset(static_cast<int>(local.tm_gmtoff / 60));
}

std::string FormatZoneOffset(int minutesEast) {
    const int magnitude = std::abs(minutesEast);
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d%02d", minutesEast >= 0 ? '+' : '-',
                  magnitude / 60 % 100, magnitude % 60);
    return text;
}

}  // namespace mail
