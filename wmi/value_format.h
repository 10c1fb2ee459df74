#pragma once
// How an instrumentation value becomes text: the rule chosen by its type code, and the number forms.
#include <cstdint>
#include <string>

enum class ValueRule {
    ConversionError,  // "<conversion error>"
    Null,             // "<null>"
    Int16,
    Int32,
    Real32,
    Real64,
    String,
    NoText,           // no text at all: a null result
    Boolean,
    Byte,
};

ValueRule ValueRuleFor(std::uint16_t typeCode);

// Fixed words, and the number forms: integers "%d (0x%X)", reals "%10.4f", bytes below 32 as integers,
// others "'%c' (%d, 0x%X)" with the UTF-16 unit equal to the byte.
extern const char16_t kConversionErrorText[];
extern const char16_t kNullText[];
std::u16string IntegerText(std::int32_t value);
std::u16string RealText(double value);
std::u16string BooleanText(std::int16_t value);
std::u16string ByteText(std::uint8_t value);

// Result buffer sizes in bytes, the terminating NUL included.
constexpr std::size_t kWordTextBytes = 64;
constexpr std::size_t kRealTextBytes = 698;
constexpr std::size_t StringTextBytes(std::size_t units) { return 2 * units + 6; }
