/*
 * Picks the wording rule for a type code and builds the number and boolean texts. Numbers are
 * formatted as narrow characters and then widened one by one.
 */
#include "wmi/value_format.h"

#include <cstdio>

namespace {

constexpr std::uint16_t kArrayFlag = 0x2000;

std::u16string Widen(const char* text) {
    std::u16string wide;
    // The cast keeps a byte above 127 from being sign-extended into a unit such as 0xFF80.
    for (const char* c = text; *c; ++c) wide.push_back(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

const char16_t kConversionErrorText[] = u"<conversion error>";
const char16_t kNullText[] = u"<null>";

ValueRule ValueRuleFor(std::uint16_t typeCode) {
    switch (typeCode) {
    case 1: return ValueRule::Null;
    case 2: return ValueRule::Int16;
    case 3: return ValueRule::Int32;
    case 4: return ValueRule::Real32;
    case 5: return ValueRule::Real64;
    case 8: return ValueRule::String;
    case 9: return ValueRule::NoText;
    case 11: return ValueRule::Boolean;
    case 17: return ValueRule::Byte;
    default: break;
    }
    // Exclusive or takes the flag off an array code but puts it on a plain one, which then matches
    // nothing: 0x2008 becomes 8 and has no text, while 7 becomes 0x2007 and is a conversion error.
    switch (typeCode ^ kArrayFlag) {
    case 2: case 3: case 4: case 5: case 8: case 9: case 11: case 17:
        return ValueRule::NoText;
    default:
        return ValueRule::ConversionError;
    }
}

std::u16string IntegerText(std::int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d (0x%X)", value, static_cast<unsigned>(value));
    return Widen(text);
}

std::u16string RealText(double value) {
    // Room for 349 characters; the largest double needs 316, with 309 digits before the point, a
    // sign, the point, four decimals and the NUL.
    char text[kRealTextBytes / 2];
    std::snprintf(text, sizeof text, "%10.4f", value);
    return Widen(text);
}

std::u16string BooleanText(std::int16_t value) {
    return value != 0 ? u"TRUE" : u"FALSE";
}

std::u16string ByteText(std::uint8_t value) {
    // Control characters are not put between quotes: 7 gives "7 (0x7)", while 65 gives "'A' (65,
    // 0x41)".
    if (value < 32) return IntegerText(value);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "' (%d, 0x%X)", value, static_cast<unsigned>(value));
    return u"'" + std::u16string(1, static_cast<char16_t>(value)) + Widen(numbers);
}
