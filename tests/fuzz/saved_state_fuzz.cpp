// The ping control's saved state from any stream bytes: what reads back writes the same 20 bytes.
#include <cstdint>
#include <cstring>

#include "ping_control/saved_state.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ping_control::SavedState state;
    if (!ping_control::ParseSavedState(data, size, state)) return 0;
    FUZZ_CHECK(size >= ping_control::kSavedStateSize);
    FUZZ_CHECK(state.extentWidth >= 0 && state.extentHeight >= 0);
    const auto written = ping_control::SerializeSavedState(state);
    FUZZ_CHECK(std::memcmp(written.data(), data, written.size()) == 0);
    return 0;
}
