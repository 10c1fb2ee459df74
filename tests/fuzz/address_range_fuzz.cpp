// The address ranges of the General page: any value text gives "START - END" in upper-case
// hexadecimal, START the low 32 bits of the leading integer and END 31 above it, wrapping at 2^32.
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/general/address_range.h"
#include "tests/fuzz/fuzz_check.h"
#include "wmi/leading_integer.h"

namespace {

bool IsUpperHex(const std::string& text) {
    if (text.empty() || text.size() > 8) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    const std::string range = AddressRangeText(value);
    const std::size_t dash = range.find(" - ");
    FUZZ_CHECK(dash != std::string::npos);
    const std::string start = range.substr(0, dash);
    const std::string end = range.substr(dash + 3);
    FUZZ_CHECK(IsUpperHex(start) && IsUpperHex(end));
    const auto startValue = static_cast<std::uint32_t>(std::stoul(start, nullptr, 16));
    const auto endValue = static_cast<std::uint32_t>(std::stoul(end, nullptr, 16));
    FUZZ_CHECK(startValue == static_cast<std::uint32_t>(LeadingInteger(value)));
    FUZZ_CHECK(static_cast<std::uint32_t>(endValue - startValue) == 31u);
    return 0;
}
