#pragma once
// A small JSON writer: objects, arrays, strings, numbers, true, false and null, indented two blanks
// a level. Strings are UTF-8; any byte sequence that is not UTF-8 becomes U+FFFD, so the document
// is always valid JSON.
// Not nlohmann's dump(): it writes a double in its shortest form (0.25 for the 0.250 of a figure
// with three decimals, 1e-06 for 0.000001), has no way to write a number's text as given, and
// replaces bytes that are not UTF-8 differently (raw, once per truncated sequence).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Inside an object, before each value.
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view text);
    JsonWriter& Integer(std::int64_t value);
    JsonWriter& Unsigned(std::uint64_t value);
    // Fixed-point with `decimals` digits after the point; a value that is not finite becomes null.
    JsonWriter& Number(double value, int decimals);
    JsonWriter& Boolean(bool value);
    JsonWriter& Null();

    // Null when absent.
    JsonWriter& Number(const std::optional<double>& value, int decimals);

    // The document so far; complete once every object and array is ended. Ends with a line feed.
    std::string Text() const;

private:
    void BeforeValue();
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    void NewLine();

    struct Level {
        bool object;
        int items;
    };
    std::vector<Level> levels;
    bool afterKey = false;
    std::string text;
};

// The text as a JSON string literal, quotes included.
std::string JsonStringLiteral(std::string_view text);

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
