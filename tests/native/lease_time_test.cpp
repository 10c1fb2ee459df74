/*
 * Checks the conversion of DMTF date-time text, a 14-digit local date and time with a fraction and
 * a UTC offset in minutes, to a time_t and to ctime's text. Valid texts go through
 * DmtfCalendarTime alone, and malformed or impossible ones must give no value from both functions.
 * The text tests first fix the time zone, since ctime depends on it.
 */
#include "model/general/lease_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/case_name.h"

namespace {

struct CalendarCase {
    const char* dmtf;
    std::time_t time;
};

void PrintTo(const CalendarCase& c, std::ostream* out) { *out << c.dmtf; }

class DmtfCalendarTimeTest : public testing::TestWithParam<CalendarCase> {};

TEST_P(DmtfCalendarTimeTest, AppliesTheOffset) {
    // The expected time is wrapped in an optional so that a refused text fails the comparison
    // instead of being dereferenced. Time 0 is a valid answer, so it cannot stand for failure.
    EXPECT_EQ(DmtfCalendarTime(GetParam().dmtf), std::optional<std::time_t>(GetParam().time))
        << "date-time: " << GetParam().dmtf;
}

// The offset is subtracted: 10:30 at +060 is 09:30 UTC, and 10:30 at -300 is 15:30 UTC.
INSTANTIATE_TEST_SUITE_P(
    DateTimes, DmtfCalendarTimeTest,
    testing::Values(CalendarCase{"19700101000000.000000+000", 0},
                    CalendarCase{"20240105103000.000000+060", 1704447000},   // east of UTC: earlier
                    CalendarCase{"20240105103000.000000-300", 1704468600},   // west of UTC: later
                    CalendarCase{"20000229235959.999999+000", 951868799},    // leap day, fraction dropped
                    CalendarCase{"19700101010000.000000+060", 0}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.dmtf); });

class InvalidDateTimeTest : public testing::TestWithParam<const char*> {};

TEST_P(InvalidDateTimeTest, GivesNoTime) {
    EXPECT_FALSE(DmtfCalendarTime(GetParam()).has_value()) << "date-time: " << GetParam();
    EXPECT_FALSE(LeaseTimeText(GetParam()).has_value()) << "date-time: " << GetParam();
}

// Beyond wrong shapes, these hold fields out of range, such as month 13, hour 24, second 60 and
// February 29 in 2023. The last is midnight on the first day of 1970 at +001, one minute before
// time 0, and is refused as negative.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidDateTimeTest,
    testing::Values("", "<null>", "20240105103000.000000", "20240105103000.000000+0600",
                    "2024010510300a.000000+060", "20240105103000,000000+060", "20240105103000.000000*060",
                    "20241305103000.000000+000", "20230229103000.000000+000", "20240100103000.000000+000",
                    "20240105243000.000000+000", "20240105106000.000000+000", "20240105103060.000000+000",
                    "20240105103000.00000x+000", "19691231235959.000000+000", "19700101000000.000000+001"),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param); });

// ctime shows local time; under UTC the text is the calendar time's own.
class LeaseTimeTextTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        // The C library picks up the changed TZ only once tzset has run.
        tzset();
    }
};

TEST_F(LeaseTimeTextTest, IsCtimesTextWithItsLineFeed) {
    EXPECT_EQ(LeaseTimeText("20240105103000.000000+060"), std::optional<std::string>("Fri Jan  5 09:30:00 2024\n"));
    // Adding the 60 minutes carries through day, month and year, and the weekday must follow.
    EXPECT_EQ(LeaseTimeText("20001231235959.000000-060"), std::optional<std::string>("Mon Jan  1 00:59:59 2001\n"));
}

}  // namespace
