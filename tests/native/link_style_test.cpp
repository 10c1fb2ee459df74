/*
 * Checks the link control's option bits, its colour constants and the choice of colour from state
 * and options. ChooseLinkColour works by precedence: hover when its option is set, then focus
 * unless its option turns that off, then visited, then unvisited. The table runs through all 32
 * combinations of three states and two options.
 */
#include "controls/link_style.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LinkStyleTest, DefaultSetsEveryOptionButActivateOnPress) {
    // The cast brings the combined options to the unsigned type of the constant, so the comparison
    // does not mix signs.
    EXPECT_EQ(kDefaultLinkStyle, static_cast<uint32_t>(LinkUnderline | LinkHoverColour | LinkAutoSize |
                                                       LinkFocusOnClick | LinkNoFocusColour));
    EXPECT_FALSE(kDefaultLinkStyle & LinkActivateOnPress);
}

// The system's layout keeps red in the lowest byte and blue in the third, so 0xFF0000 is blue and
// 0x808000 is teal, not olive.
TEST(LinkStyleTest, ColoursInTheSystemsLayout) {
    EXPECT_EQ(unvisitedColour, 0xFF0000u);
    EXPECT_EQ(visitedColour, 0x800080u);
    EXPECT_EQ(hoverColour, 0x808000u);
    EXPECT_EQ(focusColour, 0x800080u);
}

struct ColourCase {
    bool hover;
    bool focused;
    bool visited;
    bool hoverColourOption;
    bool noFocusColourOption;
    uint32_t colour;
};

// Builds a unique test name from the flags, such as HoverFocused_WithHoverColour. Idle and Neither
// fill in when no flag is set, so the name stays readable on both sides of the underscore.
std::string CaseName(const ColourCase& c) {
    std::string name = c.hover ? "Hover" : "";
    if (c.focused) name += "Focused";
    if (c.visited) name += "Visited";
    if (name.empty()) name = "Idle";
    name += "_With";
    if (c.hoverColourOption) name += "HoverColour";
    if (c.noFocusColourOption) name += "NoFocusColour";
    if (!c.hoverColourOption && !c.noFocusColourOption) name += "Neither";
    return name;
}

void PrintTo(const ColourCase& c, std::ostream* out) { *out << CaseName(c); }

class LinkColourTest : public testing::TestWithParam<ColourCase> {};

// The options that do not choose colours (underline, size, press, focus on click, the unused 0x20)
// change nothing.
TEST_P(LinkColourTest, FirstMatchWins) {
    const ColourCase& c = GetParam();
    // Starts from zero rather than from the default style, so that only the two options under test
    // are set in the first check.
    uint32_t style = 0;
    if (c.hoverColourOption) style |= LinkHoverColour;
    if (c.noFocusColourOption) style |= LinkNoFocusColour;
    // The members are filled by position: hover, focused, visited. Swapping two of them would
    // still compile.
    const LinkState state{c.hover, c.focused, c.visited};
    EXPECT_EQ(ChooseLinkColour(state, style), c.colour);
    const uint32_t otherOptions = LinkUnderline | LinkAutoSize | LinkActivateOnPress | LinkFocusOnClick | 0x20;
    EXPECT_EQ(ChooseLinkColour(state, style | otherOptions), c.colour) << "with the other options";
}

// Short names keep the table readable. kPurple and kFocus have the same value, so the name in a
// row records which rule is meant to win, not a difference in the result.
constexpr uint32_t kBlue = unvisitedColour;
constexpr uint32_t kPurple = visitedColour;
constexpr uint32_t kTeal = hoverColour;
constexpr uint32_t kFocus = focusColour;

// hover, focused, visited; the hover colour option, the no-focus-colour option; the colour.
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, LinkColourTest,
    testing::Values(
        ColourCase{false, false, false, false, false, kBlue}, ColourCase{false, false, true, false, false, kPurple},
        ColourCase{false, true, false, false, false, kFocus}, ColourCase{false, true, true, false, false, kFocus},
        ColourCase{true, false, false, false, false, kBlue}, ColourCase{true, false, true, false, false, kPurple},
        ColourCase{true, true, false, false, false, kFocus}, ColourCase{true, true, true, false, false, kFocus},

        ColourCase{false, false, false, true, false, kBlue}, ColourCase{false, false, true, true, false, kPurple},
        ColourCase{false, true, false, true, false, kFocus}, ColourCase{false, true, true, true, false, kFocus},
        ColourCase{true, false, false, true, false, kTeal}, ColourCase{true, false, true, true, false, kTeal},
        ColourCase{true, true, false, true, false, kTeal}, ColourCase{true, true, true, true, false, kTeal},

        ColourCase{false, false, false, false, true, kBlue}, ColourCase{false, false, true, false, true, kPurple},
        ColourCase{false, true, false, false, true, kBlue}, ColourCase{false, true, true, false, true, kPurple},
        ColourCase{true, false, false, false, true, kBlue}, ColourCase{true, false, true, false, true, kPurple},
        ColourCase{true, true, false, false, true, kBlue}, ColourCase{true, true, true, false, true, kPurple},

        ColourCase{false, false, false, true, true, kBlue}, ColourCase{false, false, true, true, true, kPurple},
        ColourCase{false, true, false, true, true, kBlue}, ColourCase{false, true, true, true, true, kPurple},
        ColourCase{true, false, false, true, true, kTeal}, ColourCase{true, false, true, true, true, kTeal},
        ColourCase{true, true, false, true, true, kTeal}, ColourCase{true, true, true, true, true, kTeal}),
    [](const auto& info) { return CaseName(info.param); });

// With the default style: blue, teal under the pointer, purple once opened, never blue again.
TEST(LinkColourDefaultStyleTest, BlueTealPurple) {
    EXPECT_EQ(ChooseLinkColour({false, false, false}, kDefaultLinkStyle), kBlue);
    EXPECT_EQ(ChooseLinkColour({true, false, false}, kDefaultLinkStyle), kTeal);
    // The link has focus as well, but the default style switches the focus colour off, so the
    // visited colour shows through.
    EXPECT_EQ(ChooseLinkColour({false, true, true}, kDefaultLinkStyle), kPurple);
    // Hover comes before the other two states, so an opened link turns teal again under the
    // pointer.
    EXPECT_EQ(ChooseLinkColour({true, true, true}, kDefaultLinkStyle), kTeal);
}

}  // namespace
