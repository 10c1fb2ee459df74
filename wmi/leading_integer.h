#pragma once
#include <cstdint>
#include <string>

// The sign and the value of a text's leading decimal digits, read as the C library's atoi does (white
// space, one sign, digits up to the first other character; none gives 0), in 64 bits that wrap.
struct LeadingDigits {
    bool negative;
    std::uint64_t magnitude;
};
LeadingDigits ReadLeadingDigits(const std::string& text);

// The leading decimal integer as atoi reads it, keeping the low 32 bits.
std::int32_t LeadingInteger(const std::string& text);
