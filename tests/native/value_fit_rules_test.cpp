/*
 * Checks the rules by which a control showing a value is widened to fit its text. Text is first
 * told apart as number or not and split into lines; then boxes decide how far a control may grow.
 * RowRoom finds the free span between a control's neighbours, Widen spends extra pixels inside
 * such a span according to the alignment, and InnermostGroup picks the group a control lies in.
 * The geometry cases share one control, kValue.
 */
#include "controls/value_fit_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so it stands beside the type.
void PrintTo(const FitBox& box, std::ostream* out) {
    *out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

namespace {

TEST(IsNumberText, DigitsWithASignAndOneDecimalPointAreNumbers) {
    // The list goes up to 18446744073709551615, the largest unsigned 64-bit value, so a check that
    // went through a signed 64-bit integer would fail here.
    for (const char* number : {"0", "18446744073709551615", "-2147483648", "5000", "12.5", "0.0"})
        EXPECT_TRUE(IsNumberText(number)) << number;
    // A point needs digits on both sides, a minus sign counts only in front, and a blank anywhere
    // rules the text out.
    for (const char* other : {"", "-", ".5", "5.", "1.2.3", "1 000", "255.255.255.255", "100 Mbps", "E000 - E01F",
                              "0x1F", "+1", "1-2", " 1"})
        EXPECT_FALSE(IsNumberText(other)) << '"' << other << '"';
}

TEST(TextLines, SplitAtLineFeedsWithoutTheEmptyLineAfterTheLast) {
    // Empty text still gives one line, an empty one, so a caller finds at least one entry here.
    EXPECT_EQ(TextLines(""), std::vector<std::string>{""});
    EXPECT_EQ(TextLines("Wed Dec 30 23:58:58 2026\n"), std::vector<std::string>{"Wed Dec 30 23:58:58 2026"});
    EXPECT_EQ(TextLines("a\nb\nc\n"), (std::vector<std::string>{"a", "b", "c"}));
    // The carriage return goes with its line feed, while an empty line in the middle is kept.
    EXPECT_EQ(TextLines("a\r\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

// A row of the extended statistics page in pixels: a label, the value, a second label and its value,
// inside the group's inside from 27 to 368.
const FitBox kValue{144, 182, 180, 195};
const FitBox kInside{27, 170, 368, 236};
const std::vector<FitBox> kRow = {{72, 182, 129, 195}, {234, 182, 288, 195}, {301, 182, 337, 195}};

TEST(RowRoom, ReachesFromTheNearestNeighbourOnEachSideLessTheGap) {
    // The left neighbour ends at 129 and 129 + 3 = 132; the nearest on the right starts at 234 and
    // 234 - 3 = 231. The box at 301 is farther off and has no say.
    EXPECT_EQ(RowRoom(kValue, kRow, kInside, 3), (FitBox{132, 182, 231, 195}));
}

TEST(RowRoom, ControlsOfOtherRowsAndTheControlsOwnPlaceAreNotInTheWay) {
    const std::vector<FitBox> others = {{72, 196, 400, 209},   // the row below
                                        {72, 160, 400, 182},   // the row above, up to this one's top
                                        {150, 182, 170, 195}}; // overlapping the control
    // With no neighbour left, the room runs to the edges of the inside, 27 and 368, and no gap is
    // taken off there.
    EXPECT_EQ(RowRoom(kValue, others, kInside, 3), (FitBox{27, 182, 368, 195}));
}

TEST(RowRoom, IsNeverNarrowerThanTheControl) {
    // Less the gap, the neighbours would leave only 146 to 178, and the inside given below only
    // 150 to 160; both are narrower than the control's 144 to 180, so its own edges win.
    const std::vector<FitBox> tight = {{100, 182, 143, 195}, {181, 182, 200, 195}};
    EXPECT_EQ(RowRoom(kValue, tight, {150, 170, 160, 236}, 3), kValue);
}

struct WidenCase {
    const char* name;
    int extra;
    TextAlignment alignment;
    FitBox room;
    FitBox expected;
};

void PrintTo(const WidenCase& c, std::ostream* out) { *out << c.name; }

class WidenTest : public testing::TestWithParam<WidenCase> {};

TEST_P(WidenTest, GrowsOnTheSideTheAlignmentAllows) {
    EXPECT_EQ(Widen(kValue, GetParam().extra, GetParam().alignment, GetParam().room), GetParam().expected);
}

// The same span that RowRoom gives for kValue in its first test: 12 pixels free on the left and 51
// on the right.
const FitBox kRoom{132, 182, 231, 195};

// What does not fit on the preferred side goes to the other. Right-aligned with 20 extra takes the
// 12 on the left and 8 on the right, giving 132 to 188. Centred with 40 wants 20 on each side,
// gets 12 on the left and moves the other 8 across, so the right edge is 180 + 28 = 208.
INSTANTIATE_TEST_SUITE_P(Cases, WidenTest, testing::Values(
    WidenCase{"RightAlignedKeepsItsRightEdge", 10, TextAlignment::Right, kRoom, {134, 182, 180, 195}},
    WidenCase{"RightAlignedThenGrowsRight", 20, TextAlignment::Right, kRoom, {132, 182, 188, 195}},
    WidenCase{"LeftAlignedKeepsItsLeftEdge", 30, TextAlignment::Left, kRoom, {144, 182, 210, 195}},
    WidenCase{"LeftAlignedThenGrowsLeft", 60, TextAlignment::Left, kRoom, {135, 182, 231, 195}},
    WidenCase{"CentredGrowsOnBothSides", 10, TextAlignment::Centre, kRoom, {139, 182, 185, 195}},
    WidenCase{"CentredTakesWhatTheOtherSideLacks", 40, TextAlignment::Centre, kRoom, {132, 182, 208, 195}},
    WidenCase{"NoFurtherThanTheRoom", 500, TextAlignment::Right, kRoom, kRoom},
    WidenCase{"NothingExtraChangesNothing", 0, TextAlignment::Left, kRoom, kValue}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(InnermostGroup, TheSmallestGroupThatHoldsTheWholeControl) {
    const std::vector<FitBox> groups = {{0, 0, 400, 300}, {20, 170, 380, 240}, {150, 100, 170, 200}};
    // The result is an index into the list, or -1 for none. The third group has the smallest area
    // but only overlaps the control, so the second one is chosen.
    EXPECT_EQ(InnermostGroup(kValue, groups), 1);
    EXPECT_EQ(InnermostGroup({10, 10, 30, 20}, groups), 0);
    EXPECT_EQ(InnermostGroup({390, 290, 410, 310}, groups), -1) << "crossing the edge is not inside";
}

}  // namespace
