/*
 * Parses a leading decimal number in one pass and leaves the meaning of an overflow to the two
 * conversions built on it: one keeps the low bits, the other clamps.
 */
#include "wmi/leading_integer.h"

#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

LeadingDigits ReadLeadingDigits(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    LeadingDigits digits{false, 0, false, at, at};
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) digits.negative = text[at++] == '-';
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        // Tested before multiplying, because a wrapped magnitude can look small afterwards. Once
        // set, the flag stays set through the remaining digits.
        if (digits.magnitude > (UINT64_MAX - digit) / 10u) digits.exceeds64Bits = true;
        // Unsigned arithmetic wraps where a signed sum would overflow.
        digits.magnitude = digits.magnitude * 10u + digit;
    }
    digits.end = at;
    return digits;
}

std::int32_t LeadingInteger(const std::string& text) {
    const LeadingDigits digits = ReadLeadingDigits(text);
    const auto low = static_cast<std::uint32_t>(digits.magnitude);
    // 4294967295 keeps all 32 bits set and reads as -1; with a minus sign it gives 1.
    return static_cast<std::int32_t>(digits.negative ? 0u - low : low);
}

std::int32_t SaturatedLeadingInteger(const std::string& text) {
    const LeadingDigits digits = ReadLeadingDigits(text);
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (digits.negative) {
        // The negative side reaches one further: -2147483648 is still exact. The negation below is
        // made in 64 bits because 2147483648 does not fit a signed 32-bit integer.
        if (digits.exceeds64Bits || digits.magnitude > kLargest + 1) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(digits.magnitude));
    }
    if (digits.exceeds64Bits || digits.magnitude > kLargest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(digits.magnitude);
}
