// The value-text rules: every type code has a rule, and every number form fits the buffer the
// program gives it (a longer text would be cut) and reads back as the number it shows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "wmi/leading_integer.h"
#include "wmi/value_format.h"

namespace {

// Gives one character per UTF-16 unit, so positions found in the narrow text hold in the original
// too.
std::string Narrow(const std::u16string& text) {
    std::string narrow;
    for (char16_t unit : text) narrow.push_back(unit < 128 ? static_cast<char>(unit) : '?');
    return narrow;
}

// Counts the terminator and two bytes per unit: 10 characters need (10 + 1) * 2 = 22 bytes.
bool Fits(const std::u16string& text, std::size_t bytes) { return (text.size() + 1) * 2 <= bytes; }

void CheckInteger(std::int32_t value) {
    const std::u16string text = IntegerText(value);
    FUZZ_CHECK(Fits(text, kWordTextBytes));
    const std::string narrow = Narrow(text);
    FUZZ_CHECK(LeadingInteger(narrow) == value);
    // The marker is four characters long, so the digits start at hex + 4, and strtoul stops at the
    // ')'. A negative number must show its 32-bit pattern: -1 reads back as FFFFFFFF.
    const std::size_t hex = narrow.find(" (0x");
    FUZZ_CHECK(hex != std::string::npos && narrow.back() == ')');
    FUZZ_CHECK(std::strtoul(narrow.c_str() + hex + 4, nullptr, 16) == static_cast<std::uint32_t>(value));
}

void CheckReal(double value) {
    const std::u16string text = RealText(value);
    FUZZ_CHECK(Fits(text, kRealTextBytes));
    FUZZ_CHECK(text.size() >= 10);
    // Non-finite and very large values are checked for length only.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return;
    const double shown = std::strtod(Narrow(text).c_str(), nullptr);
    // 0.00005 is half a unit of the fourth decimal: 1.23456 shown as 1.2346 is off by 0.00004. The
    // second term allows for the precision of a double, which outweighs that at large magnitudes.
    FUZZ_CHECK(std::fabs(shown - value) <= 0.00005 + std::fabs(value) * 1e-15);
}

void CheckByte(std::uint8_t value) {
    const std::u16string text = ByteText(value);
    FUZZ_CHECK(Fits(text, kWordTextBytes));
    if (value < 32) {
        FUZZ_CHECK(text == IntegerText(value));
        return;
    }
    // Compared before narrowing, because Narrow turns a unit of 128 or more into '?'. For 65 the
    // quoted A fills positions 0 to 2, and the number is read from position 5.
    FUZZ_CHECK(text.size() > 3 && text[0] == u'\'' && text[1] == value && text[2] == u'\'');
    FUZZ_CHECK(LeadingInteger(Narrow(text.substr(5))) == value);
}

// Copies the bits, since reading them through a cast pointer would break the aliasing rules.
template <class Real, class Bits>
Real FromBits(Bits bits) {
    static_assert(sizeof(Real) == sizeof(Bits));
    Real real;
    std::memcpy(&real, &bits, sizeof real);
    return real;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto typeCode = input.ConsumeIntegral<std::uint16_t>();
    const ValueRule rule = ValueRuleFor(typeCode);
    FUZZ_CHECK(rule >= ValueRule::ConversionError && rule <= ValueRule::Byte);
    // Holds in one direction only: a code of this kind may also have another rule.
    if (rule == ValueRule::NoText) FUZZ_CHECK(typeCode == 9 || (typeCode & 0x2000) != 0);

    CheckInteger(input.ConsumeIntegral<std::int32_t>());
    // Widened with its sign, so a negative 16-bit value must show all 32 bits in its hexadecimal
    // part.
    CheckInteger(input.ConsumeIntegral<std::int16_t>());
    CheckByte(input.ConsumeIntegral<std::uint8_t>());
    const auto flag = input.ConsumeIntegral<std::int16_t>();
    FUZZ_CHECK(BooleanText(flag) == (flag != 0 ? u"TRUE" : u"FALSE"));

    // Any bit pattern: NaNs, infinities, subnormals and the largest magnitudes too.
    CheckReal(FromBits<double>(input.ConsumeIntegral<std::uint64_t>()));
    CheckReal(FromBits<float>(input.ConsumeIntegral<std::uint32_t>()));
    return 0;
}
