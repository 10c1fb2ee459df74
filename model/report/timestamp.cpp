/*
 * Formats times and report file names without the C library's calendar functions, so the result
 * depends on neither time zone nor locale settings. A time is clamped, split into whole days and
 * the rest of the day, and the days are turned into a date by integer arithmetic.
 */
#include "model/report/timestamp.h"

#include <cstdio>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// 0000-01-01 and 9999-12-31T23:59:59.999, in milliseconds since 1970.
constexpr std::int64_t kEarliestMs = -62167219200000;
constexpr std::int64_t kLatestMs = 253402300799999;

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The proleptic Gregorian date of a day count since 1970-01-01, by 400-year eras of 146097 days
// counted from 0000-03-01, so that the leap day ends each year.
CivilDate DateOfDay(std::int64_t days) {
    days += 719468;
    // Rounds down for negative counts too, so dayOfEra stays within 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days so that 365 divides evenly. Day 0 of 1970 has dayOfEra 135080,
    // yearOfEra 369 and dayOfYear 306, which is 1 January.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const unsigned month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // Counted years begin in March, so January and February belong to the next calendar year.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

}  // namespace

std::string Iso8601Utc(std::int64_t unixMilliseconds) {
    if (unixMilliseconds < kEarliestMs) unixMilliseconds = kEarliestMs;
    if (unixMilliseconds > kLatestMs) unixMilliseconds = kLatestMs;
    std::int64_t days = unixMilliseconds / kMsPerDay;
    std::int64_t msOfDay = unixMilliseconds % kMsPerDay;
    // Division truncates towards zero, so -1 ms would fall on day 0; this makes it day -1, at
    // 23:59:59.999.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --days;
    }
    const CivilDate date = DateOfDay(days);
    const auto seconds = static_cast<unsigned>(msOfDay / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02u:%02u:%02u.%03uZ", static_cast<int>(date.year),
                  date.month, date.day, seconds / 3600, seconds / 60 % 60, seconds % 60,
                  static_cast<unsigned>(msOfDay % 1000));
    return text;
}

std::string ReportFileName(int year, int month, int day) {
    char name[48];
    std::snprintf(name, sizeof name, "nimbel-report-%04d-%02d-%02d.json", year, month, day);
    return name;
}
