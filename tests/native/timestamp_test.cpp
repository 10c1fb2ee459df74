/*
 * Checks the text made from a count of milliseconds since the start of 1970 in UTC, and the file
 * name made from a date. The first runs over a table of instants, each compared as a whole string
 * and named by its own entry; the second is a single case.
 */
#include "model/report/timestamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct TimeCase {
    const char* name;
    std::int64_t unixMs;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class Iso8601Test : public testing::TestWithParam<TimeCase> {};

TEST_P(Iso8601Test, Formats) {
    EXPECT_EQ(Iso8601Utc(GetParam().unixMs), GetParam().text);
}

// Instants before 1970 must round down, not towards zero: -1 belongs to second -1 with 999
// milliseconds left over. Outside the years 0000 to 9999 the text stops at the nearest end, so the
// year keeps four digits even for the extreme 64-bit values.
const TimeCase kTimeCases[] = {
    {"Epoch", 0, "1970-01-01T00:00:00.000Z"},
    {"MillisecondBeforeEpoch", -1, "1969-12-31T23:59:59.999Z"},
    {"LeapDay2000", 951782400000, "2000-02-29T00:00:00.000Z"},
    {"DayAfterLeapDay2000", 951868800000, "2000-03-01T00:00:00.000Z"},
    {"EndOf1999", 946684799999, "1999-12-31T23:59:59.999Z"},
    // 2100 is not a leap year: February 28 is followed by March 1.
    {"NoLeapDay2100", 4107542400000, "2100-03-01T00:00:00.000Z"},
    {"LeapDay2024Afternoon", 1709222645123, "2024-02-29T16:04:05.123Z"},
    {"Past32BitSeconds", 2147483648000, "2038-01-19T03:14:08.000Z"},
    {"YearZero", -62167219200000, "0000-01-01T00:00:00.000Z"},
    {"BeforeYearZeroClamps", -62167219200001, "0000-01-01T00:00:00.000Z"},
    {"LastMillisecondOf9999", 253402300799999, "9999-12-31T23:59:59.999Z"},
    {"PastYear9999Clamps", INT64_MAX, "9999-12-31T23:59:59.999Z"},
    {"FarPastClamps", INT64_MIN, "0000-01-01T00:00:00.000Z"},
};

INSTANTIATE_TEST_SUITE_P(Times, Iso8601Test, testing::ValuesIn(kTimeCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A one-digit month or day is padded to two, so 3 and 7 become 03 and 07.
TEST(ReportFileNameTest, CarriesTheDateWithLeadingZeros) {
    EXPECT_EQ(ReportFileName(2024, 3, 7), "nimbel-report-2024-03-07.json");
}

}  // namespace
