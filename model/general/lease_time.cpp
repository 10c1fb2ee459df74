#include "model/general/lease_time.h"

#include <cstdint>

namespace {

constexpr std::size_t kDmtfLength = 25;  // 14 digits, '.', 6 digits, the sign, 3 digits

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of `count` digits at `at`; nothing when one of them is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
std::int64_t DaysFromEpoch(int year, int month, int day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

std::optional<std::time_t> DmtfCalendarTime(const std::string& dmtf) {
    if (dmtf.size() != kDmtfLength || dmtf[14] != '.' || (dmtf[21] != '+' && dmtf[21] != '-'))
        return std::nullopt;
    const auto year = Digits(dmtf, 0, 4), month = Digits(dmtf, 4, 2), day = Digits(dmtf, 6, 2);
    const auto hour = Digits(dmtf, 8, 2), minute = Digits(dmtf, 10, 2), second = Digits(dmtf, 12, 2);
    const auto offset = Digits(dmtf, 22, 3);
    if (!year || !month || !day || !hour || !minute || !second || !offset || !Digits(dmtf, 15, 6))
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59)
        return std::nullopt;

    const std::int64_t local = DaysFromEpoch(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    // The text gives local time at that offset east of UTC; UTC lies the offset earlier.
    const std::int64_t offsetSeconds = static_cast<std::int64_t>(*offset) * 60;
    const std::int64_t utc = dmtf[21] == '+' ? local - offsetSeconds : local + offsetSeconds;
    // The Windows C library shows no time before 1970; other libraries would, so none does here.
    if (utc < 0) return std::nullopt;
    return static_cast<std::time_t>(utc);
}

std::optional<std::string> LeaseTimeText(const std::string& dmtf) {
    const std::optional<std::time_t> time = DmtfCalendarTime(dmtf);
    if (!time) return std::nullopt;
    const char* text = std::ctime(&*time);
    if (!text) return std::nullopt;
    return std::string(text);
}
