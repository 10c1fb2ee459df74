/*
 * Builds a JSON document by appending to one string, while a stack of open levels counts the items
 * in each so that commas and line breaks fall in the right places. Value methods call BeforeValue
 * first, which writes the separator in an array but nothing after a key, since Key has already
 * written it. Calls must come in document order, with a Key before each value in an object and an
 * End for each Begin; the writer does not check this. The string functions below also stand alone.
 */
#include "model/report/json_writer.h"

#include <cmath>
#include <cstdio>

namespace {

// Already an escape sequence in ASCII, so it goes into the literal without being escaped again.
constexpr char kReplacement[] = "\\ufffd";
constexpr double kLargestFixed = 1e15;

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards only values past U+10FFFF,
    // so they are refused along with stray continuation bytes. The masks keep the lead byte's
    // payload bits.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1Fu;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0Fu;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07u;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // Two-byte overlong forms are ruled out by the lead range already. E0 80 AF gets through the
    // loop as 0x2F and is caught here.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

std::string JsonStringLiteral(std::string_view text) {
    std::string literal = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            literal += kReplacement;
            ++at;
            continue;
        }
        if (length > 1) {
            literal.append(text, at, length);
            at += length;
            continue;
        }
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\b': literal += "\\b"; break;
        case '\f': literal += "\\f"; break;
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                literal += escape;
            } else {
                literal.push_back(c);
            }
        }
        ++at;
    }
    literal.push_back('"');
    return literal;
}

void JsonWriter::NewLine() {
    text.push_back('\n');
    text.append(2 * levels.size(), ' ');
}

void JsonWriter::BeforeValue() {
    // The value stays on its key's line, and Key has already counted the pair as one item.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (levels.empty()) return;
    if (levels.back().items++ > 0) text.push_back(',');
    NewLine();
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    if (!levels.empty() && levels.back().items++ > 0) text.push_back(',');
    NewLine();
    text += JsonStringLiteral(name);
    text += ": ";
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Open(char bracket) {
    BeforeValue();
    text.push_back(bracket);
    // Pushed after BeforeValue, so the container counts as an item of its parent and is indented
    // at the parent's level.
    levels.push_back({bracket == '{', 0});
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    // An End without an open level writes nothing.
    if (levels.empty()) return *this;
    const bool empty = levels.back().items == 0;
    // Popped before the line break, so the closing bracket lines up with the line that opened it.
    // An empty container gets no break and reads [] or {}.
    levels.pop_back();
    if (!empty) NewLine();
    text.push_back(bracket);
    return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    text += JsonStringLiteral(value);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value, int decimals) {
    // Handed over before BeforeValue runs, because Null calls it too; a second call would write an
    // extra separator in an array.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char number[64];
    // Rounding can leave "-0.000" for a tiny negative value; JSON readers take it, people wonder.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    // Fixed-point would need hundreds of digits for the largest doubles.
    if (std::fabs(value) >= kLargestFixed)
        std::snprintf(number, sizeof number, "%.17g", value);
    else
        std::snprintf(number, sizeof number, "%.*f", decimals, value);
    text += number;
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value) {
    BeforeValue();
    text += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text += "null";
    return *this;
}

JsonWriter& JsonWriter::Number(const std::optional<double>& value, int decimals) {
    return value ? Number(*value, decimals) : Null();
}

std::string JsonWriter::Text() const {
    return text + "\n";
}
