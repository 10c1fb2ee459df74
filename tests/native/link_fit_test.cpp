/*
 * Checks the arithmetic that resizes a link control to its text. FitLinkToText takes the window
 * rectangle, the client size, the text size and the style bits, and returns a position with a
 * width and height. The borders are window size minus client size and are added to the fitted
 * size. Horizontal alignment and vertical centring are decided separately, so the table also
 * combines them.
 */
#include "controls/link_fit.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by argument-dependent lookup, so it stands beside the type.
void PrintTo(const LinkPlacement& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ") " << p.width << " x " << p.height;
}

namespace {

// The values from kLeft to kLeftNoWordWrap are alternatives in one field, not flags. kSimple is
// 0xB and contains the bits of both kCentre and kRight, so testing single bits would wrongly align
// it. The remaining constants are separate bits that can be combined with an alignment.
constexpr uint32_t kLeft = 0x0;
constexpr uint32_t kCentre = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kSimple = 0xB;
constexpr uint32_t kLeftNoWordWrap = 0xC;
constexpr uint32_t kNotify = 0x100;
constexpr uint32_t kCentreImage = 0x200;
constexpr uint32_t kChildVisible = 0x50000000;

struct FitCase {
    const char* name;
    LinkRect window;
    int clientWidth;
    int clientHeight;
    int textWidth;
    int textHeight;
    uint32_t style;
    LinkPlacement expected;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class LinkFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(LinkFitTest, PlacesTheControl) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitLinkToText(c.window, c.clientWidth, c.clientHeight, c.textWidth, c.textHeight, c.style),
              c.expected);
}

// A 100 x 16 window with a 96 x 12 client area, so the borders add 4 each way, unless the case says.
constexpr LinkRect kWindow{10, 20, 110, 36};

// Centring moves both sides in by half of window minus text, and the borders come on top: (100 -
// 60) / 2 = 20 gives x 30 and width 60 + 4. Halves truncate toward zero, so the width can miss the
// text by one: 101 - 60 halves to 20 and leaves 61, while 50 - 61 halves to -5 and gives 60. Right
// alignment takes x from the right edge less the text width, 110 - 60 = 50.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkFitTest,
    testing::Values(
        FitCase{"LeftKeepsLeftAndTop", kWindow, 96, 12, 60, 13, kLeft, {10, 20, 64, 17}},
        FitCase{"CentredShrinksBothSides", kWindow, 96, 12, 60, 13, kCentre, {30, 20, 64, 17}},
        FitCase{"RightKeepsTheRightEdge", kWindow, 96, 12, 60, 13, kRight, {50, 20, 64, 17}},
        FitCase{"CentreImageShrinksTopAndBottomTruncated", kWindow, 96, 12, 60, 13, kCentreImage,
                {10, 21, 64, 18}},
        FitCase{"CentreImageAndCentred", kWindow, 96, 12, 60, 12, kCentreImage | kCentre, {30, 22, 64, 16}},
        FitCase{"CentreImageAndRight", kWindow, 96, 12, 60, 12, kCentreImage | kRight, {50, 22, 64, 16}},
        FitCase{"CentredOddDifferenceTruncates", {10, 20, 111, 36}, 101, 16, 60, 13, kCentre, {30, 20, 61, 13}},
        FitCase{"CentredWiderTextTruncatesTowardZero", {10, 20, 60, 36}, 50, 16, 61, 13, kCentre,
                {5, 20, 60, 13}},
        FitCase{"RightWiderTextGrowsLeftward", {10, 20, 60, 36}, 50, 16, 61, 13, kRight, {-1, 20, 61, 13}},
        FitCase{"CentreImageTallerTextTruncatesTowardZero", {10, 20, 110, 28}, 100, 8, 60, 13, kCentreImage,
                {10, 18, 60, 12}},
        FitCase{"BorderlessControl", {0, 0, 200, 13}, 200, 13, 150, 13, kLeft, {0, 0, 150, 13}},
        FitCase{"NotifyAndWindowBitsDoNotAlign", kWindow, 96, 12, 60, 13, kCentre | kNotify | kChildVisible,
                {30, 20, 64, 17}},
        FitCase{"SimpleIsNotCentred", kWindow, 96, 12, 60, 13, kSimple, {10, 20, 64, 17}},
        FitCase{"LeftNoWordWrapIsLeft", kWindow, 96, 12, 60, 13, kLeftNoWordWrap, {10, 20, 64, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
