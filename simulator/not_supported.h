#pragma once
#include <windows.h>

namespace sim {

// The contract's "not supported" answer for every method the simulator does not implement.
constexpr HRESULT kNotSupported = static_cast<HRESULT>(0x80041024);

template <class T>
HRESULT NotSupported(T** out) {
    if (out) *out = nullptr;
    return kNotSupported;
}

}  // namespace sim
