/*
 * Checks how the control's saved state is read from and written to 20 bytes holding five
 * little-endian 32-bit values: flags, version, width, height and property size. The tests start
 * from one template block and change single bytes to show which variations are accepted. A refused
 * block has to leave the caller's state untouched.
 */
#include "ping_control/saved_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Five little-endian values: 0, 65536, 556, 556, 0, as the NetCheck template carries them.
const std::vector<uint8_t> kTemplateState = {0, 0, 0, 0, 0, 0, 1, 0, 0x2c, 2, 0, 0, 0x2c, 2, 0, 0, 0, 0, 0, 0};

TEST(SavedStateTest, ReadsTheTemplatesState) {
    ping_control::SavedState state;
    // Starts from a value other than the expected 556, so the check below proves that the field
    // was read. The bytes 0x2c, 2 make 0x022c = 2 * 256 + 44 = 556.
    state.extentWidth = 1;
    ASSERT_TRUE(ping_control::ParseSavedState(kTemplateState.data(), kTemplateState.size(), state));
    EXPECT_EQ(state.flags, 0u);
    EXPECT_EQ(state.version, 0x10000u);
    EXPECT_EQ(state.extentWidth, 556);
    EXPECT_EQ(state.extentHeight, 556);
    EXPECT_EQ(state.propertyBytes, 0u);
}

TEST(SavedStateTest, WritesWhatItReads) {
    ping_control::SavedState state;
    ASSERT_TRUE(ping_control::ParseSavedState(kTemplateState.data(), kTemplateState.size(), state));
    const auto written = ping_control::SerializeSavedState(state);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), kTemplateState);
    // A default state has to serialise to these same bytes, so changing a default value breaks
    // this check.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()),
              [] {
                  const auto defaults = ping_control::SerializeSavedState({});
                  return std::vector<uint8_t>(defaults.begin(), defaults.end());
              }())
        << "the template's state is the control's default";
}

TEST(SavedStateTest, AcceptsALaterMinorVersion) {
    std::vector<uint8_t> bytes = kTemplateState;
    // The version's low half, bytes 4 and 5, is the minor number, and its high half, bytes 6 and
    // 7, the major. Only the major has to be 1.
    bytes[4] = 3;  // 1.3
    bytes[16] = 12;
    ping_control::SavedState state;
    ASSERT_TRUE(ping_control::ParseSavedState(bytes.data(), bytes.size(), state));
    EXPECT_EQ(state.propertyBytes, 12u);
}

TEST(SavedStateTest, RefusesWhatItCannotRead) {
    ping_control::SavedState state;
    state.extentWidth = 123;
    std::vector<uint8_t> major2 = kTemplateState;
    major2[6] = 2;
    std::vector<uint8_t> major0 = kTemplateState;
    major0[6] = 0;
    std::vector<uint8_t> negative = kTemplateState;
    // Byte 11 is the top byte of the width, so 0x80 sets the sign bit and makes it negative.
    negative[11] = 0x80;
    EXPECT_FALSE(ping_control::ParseSavedState(major2.data(), major2.size(), state));
    EXPECT_FALSE(ping_control::ParseSavedState(major0.data(), major0.size(), state));
    EXPECT_FALSE(ping_control::ParseSavedState(negative.data(), negative.size(), state));
    // One byte short of the 20 that the five values take.
    EXPECT_FALSE(ping_control::ParseSavedState(kTemplateState.data(), 19, state));
    EXPECT_FALSE(ping_control::ParseSavedState(nullptr, 20, state));
    EXPECT_EQ(state.extentWidth, 123) << "left as it was";
}

}  // namespace
