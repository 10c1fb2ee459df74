/*
 * Checks which of several prepared picture scales is used at a given screen resolution.
 * ChooseScale returns an index into an ascending list of percentages, where 96 dpi is 100 percent.
 */
#include "framework/window/scale_choice.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kScales[] = {100, 125, 150, 200};

struct ScaleCase {
    unsigned dpi;
    size_t chosen;
};

class ScaleChoiceTest : public testing::TestWithParam<ScaleCase> {};

// 97 dpi is just over 101 percent, so the 100 picture is too small and index 1, the 125 one, is
// chosen. At 193 dpi none is large enough and the last is used.
TEST_P(ScaleChoiceTest, TheSmallestPictureAtLeastAsLarge) {
    EXPECT_EQ(ChooseScale(GetParam().dpi, kScales, 4), GetParam().chosen) << GetParam().dpi << " dpi";
}

// Each made scale exactly, the scales between them, below the smallest and above the largest.
INSTANTIATE_TEST_SUITE_P(Dpi, ScaleChoiceTest,
                         testing::Values(ScaleCase{96, 0}, ScaleCase{120, 1}, ScaleCase{144, 2}, ScaleCase{192, 3},
                                         ScaleCase{72, 0}, ScaleCase{97, 1}, ScaleCase{121, 2}, ScaleCase{168, 3},
                                         ScaleCase{193, 3}, ScaleCase{480, 3}),
                         [](const testing::TestParamInfo<ScaleCase>& paramInfo) {
                             return "Dpi" + std::to_string(paramInfo.param.dpi);
                         });

TEST(ScaleChoice, NoPictures) {
    // With no list there is no valid index; the 0 returned here must not be used to pick an
    // element.
    EXPECT_EQ(ChooseScale(144, nullptr, 0), 0u);
}

}  // namespace
