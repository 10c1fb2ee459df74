/*
 * Tests how simulated property values grow with time and turn into text, and how Unix paths become
 * drive paths. Properties are built by hand through Counter and Text instead of being parsed, so
 * the type, the start value and the rate are set directly. Integers and decimal strings both grow
 * by a rate per second but wrap at different widths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "simulator/drive_path.h"
#include "simulator/property_value.h"
#include "tests/case_name.h"

namespace sim {
namespace {

Property Counter(uint16_t vt, int64_t initial, double perSecond) {
    Property prop;
    prop.name = "n";
    prop.vt = vt;
    prop.scalar.integer = initial;
    prop.perSecond = perSecond;
    return prop;
}

// Without perSecond the property has no rate at all, which differs from the rate of 0 that Counter
// can be given.
Property Text(const std::string& text, std::optional<double> perSecond = std::nullopt) {
    Property prop;
    prop.name = "t";
    prop.vt = kVtBstr;
    prop.scalar.text = text;
    prop.perSecond = perSecond;
    return prop;
}

struct GrowthCase {
    uint16_t vt;
    int64_t initial;
    double perSecond;
    double seconds;
    int64_t expected;
};

// "I4_100_plus_250_per_s_after_2_999_s", for the case names.
std::string GrowthName(const GrowthCase& c) {
    // Types other than I2 and UI1 are named I4, so a case with a new type needs its own branch
    // here.
    const char* type = c.vt == kVtI2 ? "I2" : c.vt == kVtUi1 ? "UI1" : "I4";
    std::ostringstream name;
    // The sign is written as a word because a test name cannot hold a minus; otherwise rates of 4
    // and -4 would read alike.
    name << type << ' ' << c.initial << (c.perSecond < 0 ? " minus " : " plus ") << std::fabs(c.perSecond)
         << " per s after " << c.seconds << " s";
    return CaseName(name.str());
}

// GoogleTest finds PrintTo through the parameter's namespace and uses it in failure messages, in
// place of a dump of the struct's bytes.
void PrintTo(const GrowthCase& c, std::ostream* out) { *out << GrowthName(c); }

class SimPerSecond : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(SimPerSecond, GrowsByTheFloorThenWraps) {
    const GrowthCase& c = GetParam();
    // Growth is rate times seconds, rounded down, and the sum is then cut to the width of the
    // type. 250 per second for 2.999 s is 749.75, so 100 becomes 849; a UI1 of 250 plus 6 is 256,
    // which wraps to 0.
    EXPECT_EQ(ValueAt(Counter(c.vt, c.initial, c.perSecond), c.seconds).scalar.integer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Counters, SimPerSecond,
                         ::testing::Values(GrowthCase{kVtI4, 100, 250, 0, 100},
                                           GrowthCase{kVtI4, 100, 250, 2.999, 849},
                                           GrowthCase{kVtI4, 100, 0.5, 3.9, 101},
                                           GrowthCase{kVtI4, 2147483647, 1, 1, -2147483647 - 1},
                                           GrowthCase{kVtI2, 32767, 10, 0.1, -32768},
                                           GrowthCase{kVtUi1, 250, 3, 2, 0},
                                           GrowthCase{kVtI4, 10, -4, 1, 6}),
    [](const auto& paramInfo) { return GrowthName(paramInfo.param); });

// Text grows as a signed 64-bit number, so the largest value plus 1 wraps to the smallest.
TEST(SimPerSecondText, GrowsADecimalString) {
    EXPECT_EQ(ValueAt(Text("1000", 250), 4).scalar.text, "2000");
    EXPECT_EQ(ValueAt(Text("-5", 1), 10).scalar.text, "5");
    EXPECT_EQ(ValueAt(Text("9223372036854775807", 1), 1).scalar.text, "-9223372036854775808");
}

// The whole text must be a number for the rate to apply: 12a is not read as 12.
TEST(SimPerSecondText, LeavesOtherTextAlone) {
    EXPECT_EQ(ValueAt(Text("12a", 5), 10).scalar.text, "12a");
    EXPECT_EQ(ValueAt(Text("", 5), 10).scalar.text, "");
}

TEST(SimValueText, IsTheStringOrTheDecimalInteger) {
    EXPECT_EQ(ValueText(Text("Quenlar")), "Quenlar");
    EXPECT_EQ(ValueText(Counter(kVtI4, -7, 0)), "-7");
    EXPECT_EQ(ValueText(Counter(kVtUi1, 200, 0)), "200");
    Property flag;
    flag.vt = kVtBool;
    EXPECT_FALSE(ValueText(flag));
    // The raw mark alone takes the text away, even from an integer that would otherwise read 5.
    Property raw = Counter(kVtI4, 5, 0);
    raw.raw = true;
    EXPECT_FALSE(ValueText(raw));
}

// The leading slash decides: a relative path keeps its forward slash and gets no drive.
TEST(SimDrivePath, OpensUnixPathsThroughDriveZ) {
    EXPECT_EQ(DrivePath("/tmp/sim/demo.json"), "Z:\\tmp\\sim\\demo.json");
    EXPECT_EQ(DrivePath("C:\\fixtures\\a.json"), "C:\\fixtures\\a.json");
    EXPECT_EQ(DrivePath("relative/a.json"), "relative/a.json");
    EXPECT_EQ(DrivePath(""), "");
}

}  // namespace
}  // namespace sim
