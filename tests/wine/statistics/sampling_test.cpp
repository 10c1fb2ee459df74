// Sampling against the simulator: one query per class row with the instance name as an escaped WQL
// literal, results turned into texts, refused rows skipped with the receiver kept.
#include "model/statistics/statistics_sampling.h"

#include <gtest/gtest.h>

#include "wmi/instrumentation.h"

#include <sstream>
#include <string>
#include <vector>

#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {

constexpr char kNamespace[] = "\\\\.\\root\\wmi";
// A quote and a backslash, which the query must escape.
constexpr char kInstance[] = "Card's \\ 1";
constexpr char kInstanceLiteral[] = "'Card\\'s \\\\ 1'";
constexpr char kAccepted[] = "0x00000000";
constexpr char kRefused[] = "0x80041001";
// An upper limit for waiting on deliveries; a run where they arrive ends sooner.
constexpr DWORD kDeliveryTimeoutMs = 10000;

// Builds the exact line the simulator's call log should hold for one class row, with the result
// code the call returned.
std::string QueryLine(const char* className, const char* code) {
    return std::string("ExecQueryAsync \\\\.\\root\\wmi flags=0x0 select * from ") + className +
           " where InstanceName=" + kInstanceLiteral + " -> " + code;
}

// Keeps only the asynchronous queries, in log order, so that connecting and other calls do not
// disturb the comparison. rfind with position 0 tests for a prefix.
std::vector<std::string> AsyncQueryLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ExecQueryAsync ", 0) == 0) lines.push_back(line);
    return lines;
}

// Flattens the texts into a list so that one comparison covers them all. The expected lists below
// depend on this order, and the last test on the count of 14.
std::vector<std::string> Fields(const StatsTexts& t) {
    return {t.oneCollision, t.alignmentErrors, t.packetsSent, t.packetsReceived, t.lineSpeed,
            t.connectionStatus, t.moreCollisions, t.noBuffer, t.maxCollisions, t.underruns,
            t.lateCollisions, t.deferred, t.crcErrors, t.duplex};
}

// Plays the part of the page: it owns the connection, the texts and the receiver, and counts
// completions.
class SamplingTest : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    // The receiver and the connection hold COM references, which must be given up before
    // CoUninitialize.
    void TearDown() override {
        receiver.Drop();
        services.Reset();
        CoUninitialize();
    }

    void Connect() {
        ASSERT_EQ(ConnectToNamespace(kNamespace, services), ConnectStatus::Connected);
        ASSERT_TRUE(services);
    }
    void Sample(const StatsClassTable& classes) { SampleStatistics(services.Get(), receiver, classes, kInstance); }
    // Every accepted call has ended once the page's reference is the receiver's only one.
    bool DeliveriesDone() {
        // Without a receiver the condition cannot become true, so this is meant for use after a
        // sample that issued a query.
        return PumpUntil([this] { return receiver && receiver.Get()->ReferenceCount() == 1; }, kDeliveryTimeoutMs);
    }

    Services services;
    StatsTexts texts;
    int completions = 0;
    // Declared after texts and completions, which its callbacks write to, so it is also destroyed
    // before them.
    QueryReceiver receiver{[this](long count, IWbemClassObject** objects) { HandleStatisticsResults(texts, count, objects); },
                           [this] { ++completions; }};
};

// A class table and the texts it should produce from the card_counters fixture.
struct TableCase {
    const char* name;
    StatsClassTable classes;
    std::vector<std::string> fields;  // in the order of Fields()
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class SamplingTableTest : public SamplingTest, public testing::WithParamInterface<TableCase> {};

// Compares the log with the table itself, so a row that is skipped, repeated or moved is noticed.
// Waiting for the deliveries keeps them from running on past the simulator session.
TEST_P(SamplingTableTest, OneQueryPerRowInRowOrder) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    Connect();
    Sample(GetParam().classes);
    std::vector<std::string> expected;
    for (std::size_t row = 0; row < GetParam().classes.count; ++row)
        expected.push_back(QueryLine(GetParam().classes.rows[row], kAccepted));
    EXPECT_EQ(AsyncQueryLines(simulator.Log()), expected);
    EXPECT_TRUE(DeliveriesDone());
}

// The second sample meets the duplex text of the first, whatever order the results came in.
TEST_P(SamplingTableTest, ResultsOfTheInstanceBecomeTexts) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    Connect();
    Sample(GetParam().classes);
    ASSERT_TRUE(DeliveriesDone());
    // Kept only to compare addresses: the second sample must reuse this receiver, not replace it.
    CQuerySink* first = receiver.Get();
    Sample(GetParam().classes);
    ASSERT_TRUE(DeliveriesDone());
    EXPECT_EQ(receiver.Get(), first) << "one receiver for every sample";
    EXPECT_EQ(Fields(texts), GetParam().fields);
    EXPECT_EQ(completions, 2) << "once per sample, when its last row has ended";
}

// 5000000000 does not fit in 32 bits and 3000000000 does not fit in a signed 32-bit number, so
// both show that large counters survive. The five empty texts are those the basic table does not
// fill. The duplex text also appears as the tail of the line speed.
const std::vector<std::string> kBasicFields = {
    "3", "5", "5000000000", "12345", "100 Mbps / Full Duplex", "Connected", "3000000000", "4",
    "", "", "", "", "", "/ Full Duplex"};
// Agrees with the basic list in the first eight fields and in the duplex text, and fills the five
// in between.
const std::vector<std::string> kExtendedFields = {
    "3", "5", "5000000000", "12345", "100 Mbps / Full Duplex", "Connected", "3000000000", "4",
    "7", "8", "9", "10", "6", "/ Full Duplex"};

INSTANTIATE_TEST_SUITE_P(Tables, SamplingTableTest,
                         testing::Values(TableCase{"Basic", kBasicStatsTable, kBasicFields},
                                         TableCase{"Extended", kExtStatsTable, kExtendedFields}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Refusing two of the rows must not stop the rows after them, so the log still holds a line for
// each row.
TEST_F(SamplingTest, RefusedRowsAreSkippedAndTheReceiverKept) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/refusing.json");
    Connect();
    Sample(kBasicStatsTable);
    ASSERT_TRUE(receiver);
    CQuerySink* first = receiver.Get();
    std::vector<std::string> expected;
    for (const StatsClassRow& row : BasicStatsClasses) {
        // Converted to std::string so that the text is compared and not a pointer.
        const bool refused = std::string(row) == "MSNdis_TransmitsOk" || std::string(row) == "MSNdis_ReceiveNoBuffer";
        expected.push_back(QueryLine(row, refused ? kRefused : kAccepted));
    }
    EXPECT_EQ(AsyncQueryLines(simulator.Log()), expected);
    ASSERT_TRUE(DeliveriesDone());
    EXPECT_EQ(receiver.Get(), first);
    EXPECT_EQ(texts.packetsReceived, "12345");
    // The trailing space is expected: it separates the speed from a duplex text, as in "100 Mbps /
    // Full Duplex", and here none follows.
    EXPECT_EQ(texts.lineSpeed, "10 Mbps ");
    EXPECT_EQ(texts.packetsSent, "") << "a refused row changes no text";
}

// Connect is left out on purpose, so sampling runs without a services pointer. It must then log no
// query, create no receiver and leave the 14 texts empty.
TEST_F(SamplingTest, WithoutServicesNothingIsIssued) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    Sample(kExtStatsTable);
    EXPECT_FALSE(receiver) << "made by the first query";
    EXPECT_TRUE(AsyncQueryLines(simulator.Log()).empty());
    EXPECT_EQ(Fields(texts), std::vector<std::string>(14));
}

}  // namespace
