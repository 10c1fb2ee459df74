#pragma once
#include <cstdint>
#include <string>

// The leading decimal integer of a text, read as the C library's atoi does (white space, one sign,
// digits up to the first other character; none gives 0), keeping the low 32 bits.
std::int32_t LeadingInteger(const std::string& text);
