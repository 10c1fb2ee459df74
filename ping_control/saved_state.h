#pragma once
// The control's persisted state: the 20-byte stream layout described in ping_interface.h.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ping_control {

constexpr size_t kSavedStateSize = 20;
constexpr uint32_t kSavedStateVersion = 0x00010000;  // 1.0
// 14 x 13 dialog units of an 8-point dialog font, about 21 pixels square at 96 dots per inch.
constexpr int32_t kDefaultExtentHimetric = 556;

struct SavedState {
    uint32_t flags = 0;
    uint32_t version = kSavedStateVersion;
    int32_t extentWidth = kDefaultExtentHimetric;
    int32_t extentHeight = kDefaultExtentHimetric;
    uint32_t propertyBytes = 0;
};

// False for fewer than 20 bytes, a major version other than 1, or a negative extent.
bool ParseSavedState(const uint8_t* bytes, size_t size, SavedState& state);
std::array<uint8_t, kSavedStateSize> SerializeSavedState(const SavedState& state);

}  // namespace ping_control
