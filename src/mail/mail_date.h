// The Date field of a mail message: local date-times as days since 30 Dec 1899, English names.
#pragma once

#include <string>

namespace mail {

// A local date and time as a day count since 30 Dec 1899 00:00 (the fraction is the time of
// day). Out-of-range parts are not checked; the caller passes a real calendar date.
double MakeDateTime(int year, int month, int day, int hour, int minute, int second);

// The current local date and time in the same day count.
double CurrentLocalDateTime();

// "Sun, 5 Jan 2003 09:04:07 +0100": fixed English day and month names, whatever the locale;
// the zone is that of this machine now (ZoneSuffix).
std::string FormatMailDate(double sentAt);

// Like FormatMailDate, with the zone given as text.
std::string FormatMailDate(double sentAt, const std::string& zone);

// The local zone's offset from UTC now, as "+hhmm" or "-hhmm".
std::string ZoneSuffix();

// "+hhmm" / "-hhmm" for an offset in minutes, east positive; 0 is "+0000".
std::string FormatZoneOffset(int minutesEast);

}  // namespace mail
