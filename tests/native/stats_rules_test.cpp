/*
 * Checks how delivered statistics properties become display texts, how a counter reading is shown,
 * and how the query for one adapter instance is written. Properties are applied one after another
 * to the same StatsTexts, so order matters: a speed takes in the duplex text that an earlier
 * property left there. Counters and states are read differently: counters show an unsigned total
 * that may pass 64 bits, while line speed and link state keep a 32-bit reading. Each group of
 * tests is driven by a table of cases.
 */
#include "model/statistics/stats_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/case_name.h"

namespace {

using Property = std::pair<const char*, const char*>;

struct RuleCase {
    const char* name;
    std::vector<Property> delivered;  // in delivery order
    // A pointer to member, so that one test body can check whichever text the case names.
    std::string StatsTexts::*field;
    const char* expected;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class StatisticsRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(StatisticsRuleTest, SetsField) {
    // One StatsTexts serves the whole case, because several cases test what an earlier property
    // leaves behind for a later one.
    StatsTexts texts;
    // The line speed is built when the speed arrives and is not rebuilt when a duplex follows;
    // that duplex waits for the next speed. The reading is divided by 10000 and truncated toward
    // zero, so 1000000 gives 100, 9999 gives 0 and -19999 gives -1. With no duplex yet, the text
    // ends in a blank.
    for (const Property& property : GetParam().delivered)
        ApplyStatisticsProperty(property.first, property.second, texts);
    EXPECT_EQ(texts.*GetParam().field, GetParam().expected) << GetParam().name;
}

// Readings come as a decimal number, often with the hex form in parentheses, and the leading
// number counts. 4294967296 is 2 to the 32nd, so a 32-bit reading of it is 0, which shows as 0
// Mbps or Connected. Text with no leading number also reads as 0, hence Connected for a conversion
// error and 0 for the byte 'A'. A negative counter gets 4294967296 added: -1294967296 becomes
// 3000000000. A duplex of 7 counts as full, like 1.
const RuleCase kRuleCases[] = {
    {"FullDuplexThenSpeed", {{"DuplexMode", "1 (0x1)"}, {"NdisLinkSpeed", "1000000 (0xF4240)"}},
     &StatsTexts::lineSpeed, "100 Mbps / Full Duplex"},
    {"HalfDuplexThenSpeed", {{"DuplexMode", "0 (0x0)"}, {"NdisLinkSpeed", "100000 (0x186A0)"}},
     &StatsTexts::lineSpeed, "10 Mbps / Half Duplex"},
    {"NoDuplexYet", {{"NdisLinkSpeed", "1000000 (0xF4240)"}}, &StatsTexts::lineSpeed, "100 Mbps "},
    {"SpeedTruncates", {{"NdisLinkSpeed", "9999 (0x270F)"}}, &StatsTexts::lineSpeed, "0 Mbps "},
    {"NegativeSpeedTruncatesTowardZero", {{"NdisLinkSpeed", "-19999"}}, &StatsTexts::lineSpeed, "-1 Mbps "},
    {"LaterDuplexKeepsSpeed", {{"NdisLinkSpeed", "1000000 (0xF4240)"}, {"DuplexMode", "1 (0x1)"}},
     &StatsTexts::lineSpeed, "100 Mbps "},
    {"LaterDuplexIsKept", {{"NdisLinkSpeed", "1000000 (0xF4240)"}, {"DuplexMode", "1 (0x1)"}},
     &StatsTexts::duplex, "/ Full Duplex"},
    {"NextSpeedTakesDuplex",
     {{"NdisLinkSpeed", "1000000 (0xF4240)"}, {"DuplexMode", "7 (0x7)"}, {"NdisLinkSpeed", "1000000 (0xF4240)"}},
     &StatsTexts::lineSpeed, "100 Mbps / Full Duplex"},
    // Line speed and link state keep the 32-bit reading.
    {"SpeedPast32Bits", {{"NdisLinkSpeed", "4294967296"}}, &StatsTexts::lineSpeed, "0 Mbps "},
    {"Connected", {{"NdisMediaConnectStatus", "0 (0x0)"}}, &StatsTexts::connectionStatus, "Connected"},
    {"Disconnected", {{"NdisMediaConnectStatus", "1 (0x1)"}}, &StatsTexts::connectionStatus, "Disconnected"},
    {"ConnectStatusPast32Bits", {{"NdisMediaConnectStatus", "4294967296"}}, &StatsTexts::connectionStatus,
     "Connected"},
    {"ConversionErrorConnects", {{"NdisMediaConnectStatus", "<conversion error>"}},
     &StatsTexts::connectionStatus, "Connected"},
    {"EmptyDuplexIsHalf", {{"DuplexMode", ""}}, &StatsTexts::duplex, "/ Half Duplex"},
    {"IntegerCounter", {{"NdisReceivesOk", "12345 (0x3039)"}}, &StatsTexts::packetsReceived, "12345"},
    {"StringCounter", {{"NdisReceivesOk", "12345"}}, &StatsTexts::packetsReceived, "12345"},
    {"CaseDiffers", {{"ndisReceivesOk", "12345 (0x3039)"}}, &StatsTexts::packetsReceived, ""},
    {"ByteIsNoNumber", {{"NdisTransmitsOk", "'A' (65, 0x41)"}}, &StatsTexts::packetsSent, "0"},
    {"ConversionErrorCountsZero", {{"NdisTransmitsOk", "<conversion error>"}}, &StatsTexts::packetsSent, "0"},
    {"LatestResultWins", {{"NdisTransmitsOk", "5 (0x5)"}, {"NdisTransmitsOk", "7 (0x7)"}},
     &StatsTexts::packetsSent, "7"},
    {"UnknownNameKeepsText", {{"NdisTransmitsOk", "5 (0x5)"}, {"NdisTransmitsOkay", "7 (0x7)"}},
     &StatsTexts::packetsSent, "5"},
    // Counters past 2147483647: the full unsigned total, whether it comes as a decimal string or in the
    // signed 32-bit value that carries an unsigned 32-bit counter.
    {"StringCounterPast32Bits", {{"NdisReceivesOk", "5000000000"}}, &StatsTexts::packetsReceived, "5000000000"},
    {"WrappedCounterIsUnsigned", {{"NdisReceivesOk", "-1294967296 (0xB2D05E00)"}},
     &StatsTexts::packetsReceived, "3000000000"},
    {"CounterAtSignBoundary", {{"CRC_Errors", "-2147483648 (0x80000000)"}}, &StatsTexts::crcErrors, "2147483648"},
    {"LargestUnsigned32", {{"CRC_Errors", "-1 (0xFFFFFFFF)"}}, &StatsTexts::crcErrors, "4294967295"},
    {"Largest64BitCounter", {{"NdisTransmitsOk", "18446744073709551615"}}, &StatsTexts::packetsSent,
     "18446744073709551615"},
    {"CounterBeyond64Bits", {{"CRC_Errors", "12345678901234567890123"}}, &StatsTexts::crcErrors,
     "12345678901234567890123"},
};

// The name is used unchanged as the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticsRuleTest, testing::ValuesIn(kRuleCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct FieldCase {
    const char* property;
    std::string StatsTexts::*field;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.property; }

class CounterFieldTest : public testing::TestWithParam<FieldCase> {};

// Each counter property fills its own field and no other.
TEST_P(CounterFieldTest, FillsOnlyItsField) {
    StatsTexts texts;
    ApplyStatisticsProperty(GetParam().property, "42 (0x2A)", texts);
    // Starts from the defaults, so the fields other than the named one must still hold what a new
    // StatsTexts holds.
    StatsTexts expected;
    expected.*GetParam().field = "42";
    // Kept by hand: a field added to StatsTexts must be added here too, or a stray write to it
    // goes unnoticed.
    const std::string StatsTexts::*allFields[] = {
        &StatsTexts::oneCollision, &StatsTexts::alignmentErrors, &StatsTexts::packetsSent,
        &StatsTexts::packetsReceived, &StatsTexts::lineSpeed, &StatsTexts::connectionStatus,
        &StatsTexts::moreCollisions, &StatsTexts::noBuffer, &StatsTexts::maxCollisions,
        &StatsTexts::underruns, &StatsTexts::lateCollisions, &StatsTexts::deferred,
        &StatsTexts::crcErrors, &StatsTexts::duplex};
    for (auto field : allFields) EXPECT_EQ(texts.*field, expected.*field) << GetParam().property;
}

// Duplex, link speed and connect status are absent because their texts are words or a scaled
// number, not the plain reading; kRuleCases covers them. The property doubles as the test name, so
// a row needs a property name of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterFieldTest,
    testing::Values(FieldCase{"NdisReceivesOk", &StatsTexts::packetsReceived},
                    FieldCase{"NdisTransmitsOk", &StatsTexts::packetsSent},
                    FieldCase{"NdisEthernetOneTransmitCollision", &StatsTexts::oneCollision},
                    FieldCase{"NdisEthernetReceiveErrorAlignment", &StatsTexts::alignmentErrors},
                    FieldCase{"NdisEthernetMoreTransmitCollisions", &StatsTexts::moreCollisions},
                    FieldCase{"NdisReceiveNoBuffer", &StatsTexts::noBuffer},
                    FieldCase{"CRC_Errors", &StatsTexts::crcErrors},
                    FieldCase{"MAX_COLLISIONS", &StatsTexts::maxCollisions},
                    FieldCase{"XMIT_LATE_COLLISIONS", &StatsTexts::lateCollisions},
                    FieldCase{"XMIT_DEFERRED", &StatsTexts::deferred},
                    FieldCase{"TX_UNDERRUN", &StatsTexts::underruns}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.property); });

struct CounterCase {
    const char* name;
    const char* text;
    // What the user-facing text must be, which for a huge reading can keep a sign that a smaller
    // one would lose.
    const char* shown;
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

// The reading is taken from the start of the text: blanks are skipped, then come an optional sign
// and digits up to the first other character. So 1.5000 shows 1, and "- 5" shows 0 because a blank
// follows the sign.
class CounterTextTest : public testing::TestWithParam<CounterCase> {};

TEST_P(CounterTextTest, ShowsTheRunningTotal) {
    // A number that fits 64 bits is written afresh, which drops a plus and leading zeros; the
    // length of the text does not decide, as 42 behind many zeros still fits. One past the
    // largest, 18446744073709551616, is copied with its sign instead, without the blanks before it
    // or the tail after it. A small negative is taken as a wrapped 32-bit counter: -2 becomes
    // 4294967294.
    EXPECT_EQ(CounterText(GetParam().text), GetParam().shown) << '"' << GetParam().text << '"';
}

// A reading beyond 64 bits keeps the number the instrumentation wrote; every reading that fits
// shows its unsigned total.
INSTANTIATE_TEST_SUITE_P(Readings, CounterTextTest, testing::Values(
    CounterCase{"IntegerText", "12345 (0x3039)", "12345"},
    CounterCase{"BlanksSignAndTail", "  +17abc", "17"},
    CounterCase{"Empty", "", "0"},
    CounterCase{"Null", "<null>", "0"},
    CounterCase{"SignWithoutDigits", "- 5", "0"},
    CounterCase{"MinusZero", "-0", "0"},
    CounterCase{"PastSignedRange", "2147483648", "2147483648"},
    CounterCase{"Past32Bits", "4294967296", "4294967296"},
    CounterCase{"WrappedSigned32", "-2 (0xFFFFFFFE)", "4294967294"},
    CounterCase{"LeadingZerosThatFit", "000000000000000000000000042", "42"},
    CounterCase{"Largest64Bit", "18446744073709551615", "18446744073709551615"},
    CounterCase{"OnePast64Bits", "18446744073709551616", "18446744073709551616"},
    CounterCase{"TwentyNines", "99999999999999999999", "99999999999999999999"},
    CounterCase{"TwentyThreeDigits", "12345678901234567890123", "12345678901234567890123"},
    CounterCase{"RealOf1e30", "1000000000000000019884624838656.0000", "1000000000000000019884624838656"},
    CounterCase{"RealThatFits", "    1.5000", "1"},
    CounterCase{"BlanksBeforeAHugeReading", " \t18446744073709551616 (0x0)", "18446744073709551616"},
    CounterCase{"HugeWithPlus", "+18446744073709551616", "+18446744073709551616"},
    CounterCase{"HugeNegative", "-99999999999999999999 (0x0)", "-99999999999999999999"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct QueryCase {
    const char* className;
    const char* instanceName;
    const char* query;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.instanceName; }

class StatisticsQueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(StatisticsQueryTest, NamesClassAndInstance) {
    // The instance name goes into a quoted literal, so a backslash is put before each apostrophe
    // and backslash in it. Without that, the literal for A's card would end after the A. The
    // select cases in sim_wql_test.cpp undo the same escapes, so the two sides must change
    // together.
    EXPECT_EQ(StatisticsQuery(GetParam().className, GetParam().instanceName), GetParam().query);
}

// The expected texts are C++ literals, so their backslashes are doubled once more: the four in the
// Card case are two in the query and stand for one in the name.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticsQueryTest, testing::Values(
    QueryCase{"MSNdis_LinkSpeed", "Alpha QN74_77 PCnet Adapter",
              "select * from MSNdis_LinkSpeed where InstanceName='Alpha QN74_77 PCnet Adapter'"},
    QueryCase{"MSNdis_LinkSpeed", "A's card", "select * from MSNdis_LinkSpeed where InstanceName='A\\'s card'"},
    QueryCase{"QNNIC_CRC_ERROR_OID", "Card \\ 2",
              "select * from QNNIC_CRC_ERROR_OID where InstanceName='Card \\\\ 2'"},
    QueryCase{"MSNdis_ReceivesOk", "", "select * from MSNdis_ReceivesOk where InstanceName=''"}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.instanceName); });

}  // namespace
