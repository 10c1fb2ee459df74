/*
 * Computes what a property reads after a number of seconds and gives the text that queries
 * compare. ValueAt works on a copy: growth is floored and saturated, added with 64-bit wraparound,
 * then cut to the width of the type. The starting value is not changed, so each reading is
 * computed afresh from it and rounding does not build up.
 */
#include "simulator/property_value.h"

#include <cmath>
#include <cstdlib>

namespace sim {
namespace {

int64_t Growth(double perSecond, double seconds) {
    const double grown = std::floor(perSecond * seconds);
    // Beyond int64 the wrap is meaningless anyway; saturate instead of invoking undefined
    // behaviour.
    if (grown >= 9.2e18) return INT64_MAX;
    if (grown <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(grown);
}

int64_t AddWrapped(int64_t a, int64_t b) {
    // Unsigned addition wraps where signed overflow would be undefined: INT64_MAX plus 1 gives
    // INT64_MIN.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

std::optional<int64_t> Decimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t digits = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    uint64_t magnitude = std::strtoull(text.c_str() + digits, nullptr, 10);
    // Negating as unsigned turns 5 into 2^64 - 5, which the cast reads as -5. It also covers
    // -9223372036854775808, whose magnitude does not fit int64_t.
    if (text[0] == '-') magnitude = 0 - magnitude;
    return static_cast<int64_t>(magnitude);
}

}  // namespace

Property ValueAt(const Property& prop, double seconds) {
    Property now = prop;
    if (!prop.perSecond || prop.raw) return now;
    const int64_t growth = Growth(*prop.perSecond, seconds);
    switch (prop.vt) {
        case kVtI2:
            // A start of 32767 with a growth of 1 reads as -32768.
            now.scalar.integer = static_cast<int16_t>(AddWrapped(prop.scalar.integer, growth));
            break;
        case kVtI4:
            now.scalar.integer = static_cast<int32_t>(AddWrapped(prop.scalar.integer, growth));
            break;
        case kVtUi1:
            now.scalar.integer = static_cast<uint8_t>(AddWrapped(prop.scalar.integer, growth));
            break;
        case kVtBstr:
            // Text that is not a plain decimal, such as "12a" or a lone sign, is left as it
            // stands.
            if (auto initial = Decimal(prop.scalar.text))
                now.scalar.text = std::to_string(AddWrapped(*initial, growth));
            break;
    }
    return now;
}

std::optional<std::string> ValueText(const Property& prop) {
    if (prop.raw) return std::nullopt;
    switch (prop.vt) {
        case kVtBstr:
            return prop.scalar.text;
        case kVtI2:
        case kVtI4:
        case kVtUi1:
            return std::to_string(prop.scalar.integer);
    }
    return std::nullopt;
}

}  // namespace sim
