/*
 * Checks JsonStringLiteral and JsonWriter in two ways: against exact expected text, and by feeding
 * the output to nlohmann::json as an independent reader. The escape table drives two tests, one
 * for the literal bytes and one for reading them back. Writer tests chain calls that build up one
 * document, then take it with Text(), which ends it with a line feed. The number table covers
 * rounding, zero and values that JSON cannot express.
 */
#include "model/report/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Texts are std::string rather than C strings so that a case can hold a NUL byte; such cases pass
// their length, as in std::string("a\0b", 3).
struct EscapeCase {
    const char* name;
    std::string text;
    std::string literal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of a dump of the struct.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class JsonEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscapeTest, WritesLiteral) {
    EXPECT_EQ(JsonStringLiteral(GetParam().text), GetParam().literal);
}

// parse() throws on malformed JSON, and dump() throws on invalid UTF-8, so a stray byte that got
// through would fail here even if the expected literal were wrong too.
TEST_P(JsonEscapeTest, ReadsBackAsUtf8) {
    const nlohmann::json parsed = nlohmann::json::parse(JsonStringLiteral(GetParam().text));
    ASSERT_TRUE(parsed.is_string());
    // Whatever went in, what comes out is text a JSON reader accepts and re-encodes identically.
    EXPECT_EQ(nlohmann::json(parsed.get<std::string>()).dump(), parsed.dump());
}

const EscapeCase kEscapeCases[] = {
    {"Plain", "Normal", "\"Normal\""},
    {"Empty", "", "\"\""},
    {"Quote", "A\"B", "\"A\\\"B\""},
    {"Backslash", "PCI\\VEN_10EC", "\"PCI\\\\VEN_10EC\""},
    {"LineFeedOfLeaseText", "Wed Jun 30 21:49:08 1993\n", "\"Wed Jun 30 21:49:08 1993\\n\""},
    {"CarriageReturnAndTab", "a\r\tb", "\"a\\r\\tb\""},
    {"BackspaceAndFormFeed", "\b\f", "\"\\b\\f\""},
    {"OtherControlCharacter", std::string("\x01x\x1f", 3), "\"\\u0001x\\u001f\""},
    {"NulInside", std::string("a\0b", 3), "\"a\\u0000b\""},
    {"Delete", "\x7f", "\"\\u007f\""},
    {"SlashStays", "I/O", "\"I/O\""},
    {"TwoByteUtf8Stays", "Caf\xc3\xa9", "\"Caf\xc3\xa9\""},
    {"FourByteUtf8Stays", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
    {"AnsiByteReplaced", "Caf\xe9", "\"Caf\\ufffd\""},
    {"TruncatedSequenceReplaced", "a\xe2\x82", "\"a\\ufffd\\ufffd\""},
    {"OverlongSlashReplaced", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
    {"OverlongThreeBytesReplaced", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
    {"SurrogateReplaced", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    {"PastUnicodeReplaced", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
    {"LoneContinuationReplaced", "\x80", "\"\\ufffd\""},
};

// The lambda's result becomes part of the test name, so a case name must be unique in the table
// and use letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Strings, JsonEscapeTest, testing::ValuesIn(kEscapeCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Covers the writer's value kinds in one object. The unsigned value is 2 to the 64th minus one,
// which neither a signed integer nor a double holds exactly, and 1.23456 at 3 decimals must read
// back as 1.235.
TEST(JsonWriterTest, NestedDocumentParsesToTheValuesWritten) {
    JsonWriter json;
    json.BeginObject()
        .Key("name").String("card")
        .Key("count").Integer(-3)
        .Key("total").Unsigned(18446744073709551615ull)
        .Key("rate").Number(1.23456, 3)
        .Key("on").Boolean(true)
        .Key("off").Boolean(false)
        .Key("none").Null()
        .Key("list").BeginArray().String("a").BeginObject().EndObject().BeginArray().EndArray().EndArray()
        .Key("empty").BeginObject().EndObject()
        .EndObject();
    const nlohmann::json parsed = nlohmann::json::parse(json.Text());
    EXPECT_EQ(parsed["name"], "card");
    EXPECT_EQ(parsed["count"], -3);
    EXPECT_EQ(parsed["total"].get<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(parsed["rate"].get<double>(), 1.235);
    EXPECT_EQ(parsed["on"], true);
    EXPECT_EQ(parsed["off"], false);
    EXPECT_TRUE(parsed["none"].is_null());
    EXPECT_EQ(parsed["list"].dump(), "[\"a\",{},[]]");
    EXPECT_EQ(parsed["empty"].dump(), "{}");
}

// Pins the layout byte for byte, which a parsed comparison cannot see: an empty object stays on
// one line as {}.
TEST(JsonWriterTest, IndentsTwoBlanksALevelAndEndsWithALineFeed) {
    JsonWriter json;
    json.BeginObject().Key("a").BeginArray().Integer(1).Integer(2).EndArray().Key("b").BeginObject().EndObject().EndObject();
    EXPECT_EQ(json.Text(), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}\n");
}

struct NumberCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class JsonNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, Writes) {
    JsonWriter json;
    json.Number(GetParam().value, GetParam().decimals);
    EXPECT_EQ(json.Text(), std::string(GetParam().text) + "\n");
    EXPECT_NO_THROW(nlohmann::json::parse(json.Text()));
}

// A result that rounds to zero loses its sign, so -0.0001 at 3 decimals is 0.000. The largest
// double switches to exponent form, since fixed notation would need 309 digits before the point.
const NumberCase kNumberCases[] = {
    {"Rounds", 2.0005, 3, "2.001"},
    {"Whole", 25.0, 1, "25.0"},
    {"NoDecimals", 7.6, 0, "8"},
    {"Negative", -4.25, 2, "-4.25"},
    {"TinyNegativeIsZero", -0.0001, 3, "0.000"},
    {"NegativeZero", -0.0, 1, "0.0"},
    {"NotANumberIsNull", std::nan(""), 3, "null"},
    {"InfinityIsNull", std::numeric_limits<double>::infinity(), 3, "null"},
    {"LargestDoubleStaysShort", std::numeric_limits<double>::max(), 3, "1.7976931348623157e+308"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, JsonNumberTest, testing::ValuesIn(kNumberCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// An empty optional must still write null, because leaving it out would shift the later elements
// of the array.
TEST(JsonWriterTest, AbsentNumberIsNull) {
    JsonWriter json;
    json.BeginArray().Number(std::optional<double>(), 2).Number(std::optional<double>(1.5), 1).EndArray();
    EXPECT_EQ(nlohmann::json::parse(json.Text()).dump(), "[null,1.5]");
}

}  // namespace
