/*
 * Pins down the hexadecimal text of an address range that is built from a decimal start value. All
 * cases run through one comparison, and the table covers wrap-around at 32 bits and values that
 * are missing or carry extra text.
 */
#include "model/general/address_range.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"

namespace {

struct RangeCase {
    const char* valueText;
    const char* range;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << '"' << c.valueText << '"'; }

class AddressRangeTest : public testing::TestWithParam<RangeCase> {};

// The end is the start plus 31, inclusive: 768 is 300, so the range closes at 31F.
TEST_P(AddressRangeTest, ShowsThirtyTwoBytesFromTheStart) {
    EXPECT_EQ(AddressRangeText(GetParam().valueText), GetParam().range) << "value: " << GetParam().valueText;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, AddressRangeTest,
    testing::Values(RangeCase{"57344", "E000 - E01F"},
                    RangeCase{"4273991680", "FEBFF000 - FEBFF01F"},  // above 7FFFFFFF
                    RangeCase{"4294967290", "FFFFFFFA - 19"},        // the end wraps at 32 bits
                    RangeCase{"4294967296", "0 - 1F"},               // only the low 32 bits remain
                    RangeCase{"<null>", "0 - 1F"},
                    RangeCase{"768 (0x300)", "300 - 31F"}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.valueText); });

}  // namespace
