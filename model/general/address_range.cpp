/*
 * Formats a resource's 32 byte range in hexadecimal, so that "61440" becomes "F000 - F01F".
 */
#include "model/general/address_range.h"

#include <cstdint>
#include <cstdio>

#include "wmi/leading_integer.h"

namespace {
constexpr std::uint32_t kShownBytes = 32;
}

std::string AddressRangeText(const std::string& valueText) {
    const auto start = static_cast<std::uint32_t>(LeadingInteger(valueText));
    // Unsigned arithmetic wraps at the top: a start of FFFFFFF0 gives an end of F.
    const std::uint32_t end = start + (kShownBytes - 1);
    char text[32];
    std::snprintf(text, sizeof text, "%X - %X", static_cast<unsigned>(start), static_cast<unsigned>(end));
    return text;
}
