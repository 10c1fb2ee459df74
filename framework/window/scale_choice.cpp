/*
 * Picks the first scale that covers the display's dpi, or else the last.
 */
#include "framework/window/scale_choice.h"

namespace {
constexpr unsigned kDpiAtFullScale = 96;
}  // namespace

size_t ChooseScale(unsigned dpi, const unsigned* percents, size_t count) {
    if (count == 0) return 0;
    // At 120 dpi with {100, 150}: 9600 < 12000, then 14400 >= 12000, so the index is 1.
    for (size_t i = 0; i < count; ++i) {
        // percent / 100 >= dpi / 96, in whole numbers.
        if (static_cast<unsigned long long>(percents[i]) * kDpiAtFullScale >= static_cast<unsigned long long>(dpi) * 100)
            return i;
    }
    return count - 1;
}
