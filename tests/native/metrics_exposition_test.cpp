/*
 * Checks metrics output in the Prometheus text format, from its parts up to a whole page. Label
 * values, help texts and sample values have their own rules and are tested alone first.
 * ExpositionText then joins them into HELP, TYPE and sample lines for a list of families.
 */
#include "model/metrics/exposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The unnamed namespace keeps this type apart from the EscapeCase in json_writer_test.cpp, which
// has different members.
struct EscapeCase {
    const char* name;
    std::string value;
    std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class LabelValueTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(LabelValueTest, Escapes) {
    EXPECT_EQ(EscapedLabelValue(GetParam().value), GetParam().escaped);
}

const EscapeCase kLabelCases[] = {
    {"Plain", "(Dev ID: 2) Quenlar QN7250", "(Dev ID: 2) Quenlar QN7250"},
    {"Empty", "", ""},
    {"Backslash", "N:\\share", "N:\\\\share"},
    {"Quote", "the \"fast\" card", "the \\\"fast\\\" card"},
    {"LineFeed", "one\ntwo", "one\\ntwo"},
    {"AllThreeTogether", "\\\"\n", "\\\\\\\"\\n"},
    {"OtherControlCharactersStay", "a\tb\rc", "a\tb\rc"},
    {"Utf8Stays", "Caf\xc3\xa9", "Caf\xc3\xa9"},
    {"AnsiByteReplaced", "Caf\xe9", "Caf\xef\xbf\xbd"},
    {"TruncatedSequenceReplaced", "a\xe2\x82", "a\xef\xbf\xbd\xef\xbf\xbd"},
};

INSTANTIATE_TEST_SUITE_P(Labels, LabelValueTest, testing::ValuesIn(kLabelCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Help text is not enclosed in quotes, so a quote inside it needs no escape, unlike in a label
// value.
TEST(HelpTextTest, EscapesBackslashAndLineFeedOnly) {
    EXPECT_EQ(EscapedHelp("DIR\\nimbel.prom \"as is\"\nnext"), "DIR\\\\nimbel.prom \"as is\"\\nnext");
}

struct ValueCase {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class SampleValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SampleValueTest, Writes) {
    EXPECT_EQ(SampleValueText(GetParam().value), GetParam().text);
}

// Values keep the digits they need, so a time in seconds retains its milliseconds. 1e8 is written
// in full while 1e15 uses an exponent, and negative zero loses its sign. Non-finite values have
// words of their own here, where JsonWriter writes null.
const ValueCase kValueCases[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"One", 1.0, "1"},
    {"LinkSpeedInFull", 1e8, "100000000"},
    {"Negative", -3.0, "-3"},
    {"Fraction", 0.25, "0.25"},
    {"Milliseconds", 0.001, "0.001"},
    {"HalfAMillisecond", 0.0005, "0.0005"},
    {"Microsecond", 1e-6, "1e-06"},
    {"UnixTimeWithMilliseconds", 1766088000.123, "1766088000.123"},
    {"PastPlainDigits", 1e15, "1e+15"},
    {"Huge", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {"NotANumber", std::nan(""), "NaN"},
    {"Infinity", std::numeric_limits<double>::infinity(), "+Inf"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-Inf"},
};

INSTANTIATE_TEST_SUITE_P(Values, SampleValueTest, testing::ValuesIn(kValueCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A sample without labels is written without braces, and labels keep the order given. The
// counter's value is an integer of 2 to the 64th minus one; passing through a double would round
// it up by one.
TEST(ExpositionTextTest, HelpTypeAndSamplesOfEachFamily) {
    const std::vector<MetricFamily> families = {
        {"nimbel_scrape_success", MetricType::Gauge, "1 when it worked.", {{{}, 1.0}}},
        {"nimbel_received_packets_total",
         MetricType::Counter,
         "Packets received.",
         {{{{"adapter", "A \"1\""}, {"device_id", "2"}}, std::uint64_t{18446744073709551615ull}},
          {{{"adapter", "B\\"}, {"device_id", "3"}}, std::uint64_t{0}}}},
    };
    EXPECT_EQ(ExpositionText(families),
              "# HELP nimbel_scrape_success 1 when it worked.\n"
              "# TYPE nimbel_scrape_success gauge\n"
              "nimbel_scrape_success 1\n"
              "# HELP nimbel_received_packets_total Packets received.\n"
              "# TYPE nimbel_received_packets_total counter\n"
              "nimbel_received_packets_total{adapter=\"A \\\"1\\\"\",device_id=\"2\"} 18446744073709551615\n"
              "nimbel_received_packets_total{adapter=\"B\\\\\",device_id=\"3\"} 0\n");
}

// Without samples the HELP and TYPE lines are dropped too, so no heading stands alone. An empty
// list gives an empty text, without even a line feed.
TEST(ExpositionTextTest, AFamilyWithoutSamplesIsLeftOut) {
    const std::vector<MetricFamily> families = {
        {"nimbel_receive_crc_errors_total", MetricType::Counter, "CRC errors.", {}},
        {"nimbel_adapters", MetricType::Gauge, "Adapters.", {{{}, 2.0}}},
    };
    EXPECT_EQ(ExpositionText(families), "# HELP nimbel_adapters Adapters.\n# TYPE nimbel_adapters gauge\nnimbel_adapters 2\n");
    EXPECT_EQ(ExpositionText({}), "");
}

}  // namespace
