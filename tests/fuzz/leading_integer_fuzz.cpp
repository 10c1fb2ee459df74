// The atoi-style reader. Where the C library's strtoll cannot overflow (up to 18 digits), both read
// the same number; the 32-bit form is always the low 32 bits of the signed 64-bit reading.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "wmi/leading_integer.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t LeadingDigitCount(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t digits = 0;
    while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') ++digits;
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LeadingDigits digits = ReadLeadingDigits(text);
    const std::uint64_t signedReading = digits.negative ? 0 - digits.magnitude : digits.magnitude;
    FUZZ_CHECK(static_cast<std::uint32_t>(LeadingInteger(text)) == static_cast<std::uint32_t>(signedReading));
    if (LeadingDigitCount(text) == 0) FUZZ_CHECK(digits.magnitude == 0);

    // strtoll stops at the first NUL, as a reader of a C string does; so does the digit run.
    if (LeadingDigitCount(text) <= 18) {
        const long long reference = std::strtoll(text.c_str(), nullptr, 10);
        FUZZ_CHECK(static_cast<std::uint64_t>(reference) == signedReading);
    }
    return 0;
}
