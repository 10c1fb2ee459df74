/*
 * Runs two text-to-int32 readers over similar inputs to pin where they differ. Both skip leading
 * blanks, accept a sign directly before the digits, stop at the first other character and give 0
 * when no digits are found. LeadingInteger wraps on overflow, while SaturatedLeadingInteger stops
 * at the nearest end of the 32-bit range.
 */
#include "wmi/leading_integer.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"

namespace {

struct Case {
    const char* text;
    std::int32_t expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class LeadingIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(LeadingIntegerTest, ReadsLikeAtoi) {
    EXPECT_EQ(LeadingInteger(GetParam().text), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// The wrapped value can change sign: 4273991680 is 0xFEBFF000, which reads as -20975616 in 32
// signed bits. In "- 5" the blank parts the sign from the digit, so the result is 0.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingIntegerTest, testing::Values(
    Case{"22 (0x16)", 22},
    Case{"-1 (0xFFFFFFFF)", -1},
    Case{"  \t+17abc", 17},
    Case{"<null>", 0},
    Case{"", 0},
    Case{"- 5", 0},
    Case{"'A' (65, 0x41)", 0},
    Case{"2147483647", 2147483647},
    // Beyond 32 bits only the low 32 bits remain.
    Case{"4273991680", static_cast<std::int32_t>(0xFEBFF000u)},
    Case{"4294967296", 0},
    Case{"-2147483648", static_cast<std::int32_t>(0x80000000u)},
    // Beyond 64 bits too: 2 to the 64th plus one keeps 1.
    Case{"18446744073709551617", 1}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.text); });

class SaturatedLeadingIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(SaturatedLeadingIntegerTest, ReadsLikeAtoiButStopsAtTheRangesEnds) {
    EXPECT_EQ(SaturatedLeadingInteger(GetParam().text), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// 4294967297 would wrap to 1 but must give 2147483647 here. Leading zeros are not overflow,
// however many there are: the long run ending in 11 is still 11. The minimum is written as
// -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Texts, SaturatedLeadingIntegerTest, testing::Values(
    Case{"  \t+17abc", 17},
    Case{"", 0},
    Case{"- 5", 0},
    Case{"2147483647", 2147483647},
    Case{"2147483648", 2147483647},
    Case{"4294967297", 2147483647},
    Case{"-2147483648", -2147483647 - 1},
    Case{"-2147483649", -2147483647 - 1},
    Case{"18446744073709551617", 2147483647},
    Case{"000000000000000000000000000011", 11},
    Case{"123456789012345678901234567890", 2147483647},
    Case{"-123456789012345678901234567890", -2147483647 - 1}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.text); });

}  // namespace
