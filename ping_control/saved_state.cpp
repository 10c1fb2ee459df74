/*
 * Converts between SavedState and its 20 bytes, five 32-bit values at offsets 0, 4, 8, 12 and 16.
 * Parsing and serializing must keep the same offsets, since one reads what the other writes.
 * Shifts build the values, so the machine's byte order does not matter.
 */
#include "ping_control/saved_state.h"

namespace ping_control {
namespace {

// The bytes 00 00 01 00 give 0x00010000, version 1.0. Widening before the shift keeps a top byte
// of 0x80 or more out of an int's sign bit.
uint32_t ReadLittleEndian(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

void WriteLittleEndian(uint32_t value, uint8_t* at) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool ParseSavedState(const uint8_t* bytes, size_t size, SavedState& state) {
    if (!bytes || size < kSavedStateSize) return false;
    // Filled locally first, so a refused stream leaves the caller's state untouched.
    SavedState read;
    read.flags = ReadLittleEndian(bytes);
    read.version = ReadLittleEndian(bytes + 4);
    read.extentWidth = static_cast<int32_t>(ReadLittleEndian(bytes + 8));
    read.extentHeight = static_cast<int32_t>(ReadLittleEndian(bytes + 12));
    read.propertyBytes = ReadLittleEndian(bytes + 16);
    // A newer minor version may add properties behind the header; another major version is unknown.
    if (read.version >> 16 != kSavedStateVersion >> 16) return false;
    // Stored 0xFFFFFFFF reads as -1 and is refused; zero passes.
    if (read.extentWidth < 0 || read.extentHeight < 0) return false;
    state = read;
    return true;
}

std::array<uint8_t, kSavedStateSize> SerializeSavedState(const SavedState& state) {
    std::array<uint8_t, kSavedStateSize> bytes{};
    WriteLittleEndian(state.flags, bytes.data());
    WriteLittleEndian(state.version, bytes.data() + 4);
    WriteLittleEndian(static_cast<uint32_t>(state.extentWidth), bytes.data() + 8);
    WriteLittleEndian(static_cast<uint32_t>(state.extentHeight), bytes.data() + 12);
    WriteLittleEndian(state.propertyBytes, bytes.data() + 16);
    return bytes;
}

}  // namespace ping_control
