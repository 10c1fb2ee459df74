#pragma once
#include <cstdint>
#include <string>

// The sign and the value of a text's leading decimal digits, read as the C library's atoi does (white
// space, one sign, digits up to the first other character; none gives 0), in 64 bits that wrap.
// `exceeds64Bits` tells that the digits' value does not fit 64 bits, so only its low bits remain;
// the number as written, sign included, spans `begin` to `end` of the text.
struct LeadingDigits {
    bool negative;
    std::uint64_t magnitude;
    bool exceeds64Bits;
    std::size_t begin;
    std::size_t end;
};
LeadingDigits ReadLeadingDigits(const std::string& text);

// The leading decimal integer as atoi reads it, keeping the low 32 bits.
std::int32_t LeadingInteger(const std::string& text);
// Read the same way, but a value beyond the 32-bit range gives that range's end on its side instead
// of wrapping, however many digits it has.
std::int32_t SaturatedLeadingInteger(const std::string& text);
