#pragma once
#include <ctime>
#include <optional>
#include <string>

// The calendar time (seconds since 1970, UTC) of a DMTF date-time "yyyymmddHHMMSS.mmmmmmsUUU", the
// offset from UTC in minutes applied; nothing when the text is not such a date-time or lies before 1970.
std::optional<std::time_t> DmtfCalendarTime(const std::string& dmtf);

// ctime's text of the date-time, local time, with its line feed; nothing when the text is not a
// date-time or the C library cannot show it.
std::optional<std::string> LeaseTimeText(const std::string& dmtf);
