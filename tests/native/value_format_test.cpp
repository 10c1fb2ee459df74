/*
 * Checks how a typed value becomes display text. ValueRuleFor maps a type code to a rule, tested
 * over a table of codes; the text functions for integers, reals, bytes and booleans are then
 * tested on their own. The last test ties their longest results to the buffer sizes they must fit.
 */
#include "wmi/value_format.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/case_name.h"

namespace {

// Narrows the text so that failures print readably. Units from 128 up turn into '?', so a test
// that cares about such a character has to compare the unit itself.
std::string Ascii(const std::u16string& text) {
    std::string ascii;
    for (char16_t unit : text) ascii.push_back(unit < 128 ? static_cast<char>(unit) : '?');
    return ascii;
}

struct RuleCase {
    std::uint16_t typeCode;
    ValueRule rule;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << "type 0x" << std::hex << c.typeCode; }

// GoogleTest takes only letters, digits and underscores in a case name, which this keeps to:
// 0x200B gives type_0x200B.
std::string TypeName(std::uint16_t typeCode) {
    std::ostringstream name;
    name << "type_0x" << std::hex << std::uppercase << typeCode;
    return name.str();
}

class ValueRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ValueRuleTest, FollowsTheTypeTable) {
    EXPECT_EQ(ValueRuleFor(GetParam().typeCode), GetParam().rule) << "type 0x" << std::hex << GetParam().typeCode;
}

// Adding 0x2000 to a code with a text rule of its own, or to 9, gives NoText: 3 is Int32 and
// 0x2003 is NoText. Code 1 is the exception, for 0x2001 is a conversion error, as are the sums for
// codes that are errors themselves, such as 0x200C.
INSTANTIATE_TEST_SUITE_P(TypeCodes, ValueRuleTest, testing::Values(
    RuleCase{0, ValueRule::ConversionError}, RuleCase{1, ValueRule::Null}, RuleCase{2, ValueRule::Int16},
    RuleCase{3, ValueRule::Int32}, RuleCase{4, ValueRule::Real32}, RuleCase{5, ValueRule::Real64},
    RuleCase{6, ValueRule::ConversionError}, RuleCase{7, ValueRule::ConversionError},
    RuleCase{8, ValueRule::String}, RuleCase{9, ValueRule::NoText}, RuleCase{10, ValueRule::ConversionError},
    RuleCase{11, ValueRule::Boolean}, RuleCase{12, ValueRule::ConversionError},
    RuleCase{13, ValueRule::ConversionError}, RuleCase{14, ValueRule::ConversionError},
    RuleCase{16, ValueRule::ConversionError}, RuleCase{17, ValueRule::Byte},
    RuleCase{18, ValueRule::ConversionError}, RuleCase{19, ValueRule::ConversionError},
    RuleCase{20, ValueRule::ConversionError}, RuleCase{0x2001, ValueRule::ConversionError},
    RuleCase{0x2002, ValueRule::NoText}, RuleCase{0x2003, ValueRule::NoText}, RuleCase{0x2004, ValueRule::NoText},
    RuleCase{0x2005, ValueRule::NoText}, RuleCase{0x2008, ValueRule::NoText}, RuleCase{0x2009, ValueRule::NoText},
    RuleCase{0x200B, ValueRule::NoText}, RuleCase{0x2011, ValueRule::NoText},
    RuleCase{0x2006, ValueRule::ConversionError}, RuleCase{0x2007, ValueRule::ConversionError},
    RuleCase{0x200A, ValueRule::ConversionError}, RuleCase{0x200C, ValueRule::ConversionError},
    RuleCase{0x2010, ValueRule::ConversionError}, RuleCase{0x2012, ValueRule::ConversionError},
    // By-reference values are never read.
    RuleCase{0x4003, ValueRule::ConversionError}, RuleCase{0x6003, ValueRule::ConversionError}),
    [](const auto& paramInfo) { return TypeName(paramInfo.param.typeCode); });

TEST(ValueFormat, IntegersShowDecimalAndHexadecimal) {
    // The hexadecimal part shows the 32-bit two's complement pattern, so -1 has eight Fs; smaller
    // values get no leading zeros.
    EXPECT_EQ(Ascii(IntegerText(-1)), "-1 (0xFFFFFFFF)");
    EXPECT_EQ(Ascii(IntegerText(1000000)), "1000000 (0xF4240)");
    EXPECT_EQ(Ascii(IntegerText(0)), "0 (0x0)");
}

TEST(ValueFormat, RealsAreTenWideWithFourDecimals) {
    EXPECT_EQ(Ascii(RealText(1.5)), "    1.5000");
    EXPECT_EQ(Ascii(RealText(-2.25)), "   -2.2500");
    // Ten is a minimum width. This text has twelve characters and is not cut, whereas 1.5000 has
    // six and gets four blanks in front.
    EXPECT_EQ(Ascii(RealText(1234567.0)), "1234567.0000");
    // The lowest double takes a sign, 309 digits, the point and 4 decimals: 1 + 309 + 1 + 4 = 315.
    EXPECT_EQ(RealText(-1.7976931348623157e308).size(), 315u);
}

TEST(ValueFormat, BytesBelowBlankAreIntegersOthersCharacters) {
    EXPECT_EQ(Ascii(ByteText(31)), "31 (0x1F)");
    EXPECT_EQ(Ascii(ByteText(32)), "' ' (32, 0x20)");
    EXPECT_EQ(Ascii(ByteText(65)), "'A' (65, 0x41)");
    const std::u16string high = ByteText(233);
    // Unit 0 is the opening quote, so the character stands at 1. It is compared as UTF-16 because
    // Ascii would show it as '?'.
    EXPECT_EQ(high[1], u'\u00E9');
    EXPECT_EQ(Ascii(high.substr(2)), "' (233, 0xE9)");
}

TEST(ValueFormat, BooleansAreTrueWhenNonZero) {
    // Automation's own true is -1, so a comparison with 1 would get it wrong.
    EXPECT_EQ(BooleanText(-1), u"TRUE");
    EXPECT_EQ(BooleanText(1), u"TRUE");
    EXPECT_EQ(BooleanText(0), u"FALSE");
}

TEST(ValueFormat, EveryWordFitsItsBuffer) {
    // The lowest int is written as a difference because 2147483648 does not fit an int. Its text,
    // -2147483648 (0x80000000), has 24 units and needs (24 + 1) * 2 = 50 bytes with the
    // terminator.
    for (const std::u16string& text : {IntegerText(-2147483647 - 1), ByteText(255), std::u16string(kConversionErrorText)})
        EXPECT_LT((text.size() + 1) * 2, kWordTextBytes + 1) << Ascii(text);
    // The 315 units of the longest real and the terminator need 632 bytes.
    EXPECT_LE((RealText(-1.7976931348623157e308).size() + 1) * 2, kRealTextBytes);
}

}  // namespace
