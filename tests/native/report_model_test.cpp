/*
 * Checks the JSON written for a whole report and for the single documents of the command-line
 * tool. Most tests build the same sample report, with one basic and one extended adapter,
 * serialise it, parse the text back and look at the result, so they see what a reader of the JSON
 * would see. Schema key lists check presence and type, while the other tests pin values, rounding
 * and the places where null stands for a missing reading. The last parts cover the helpers that
 * turn counter and line speed texts into numbers.
 */
#include "model/report/report_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "build_values.h"
#include "tests/schema/report_schema.h"

namespace {

using nlohmann::json;

constexpr std::int64_t kStart = 1709222645123;  // 2024-02-29T16:04:05.123Z

// The DNS list and both lease times carry line feeds on purpose: the JSON has to split the first
// into an array and drop the trailing one from the others.
AdapterInfo Facts(const std::string& host) {
    AdapterInfo info;
    info.hostName = host;
    info.domain = "lab.example";
    info.ipAddress = "10.20.30.40";
    info.subnetMask = "255.255.0.0";
    info.gateway = "10.20.0.1";
    info.dnsServers = "10.20.0.2\n10.20.0.3\n";
    info.winsServer = "10.20.0.4";
    info.dhcpState = "Enabled";
    info.dhcpServer = "10.20.0.5";
    info.leaseObtained = "Thu Feb 29 16:04:05 2024\n";
    info.leaseExpires = "Fri Mar  1 16:04:05 2024\n";
    info.irq = "10";
    info.ioRange = "E000 - E01F";
    info.memoryRange = "FEBFF000 - FEBFF01F";
    info.macAddress = "00:E0:4C:00:00:07";
    info.hardwareStatus = "Normal";
    return info;
}

// Fields not set here stay empty, which the test of null counters relies on for underruns.
// crcErrors is filled for both layouts, so its absence from a basic sample shows that the layout
// left it out.
StatsTexts Counters(const std::string& sent, const std::string& received) {
    StatsTexts texts;
    texts.connectionStatus = "Connected";
    texts.lineSpeed = "100 Mbps / Full Duplex";
    texts.packetsSent = sent;
    texts.packetsReceived = received;
    texts.oneCollision = "0";
    texts.moreCollisions = "0";
    texts.alignmentErrors = "0";
    texts.noBuffer = "0";
    texts.crcErrors = "7";
    return texts;
}

Report SampleReport() {
    Report report;
    report.generatedUnixMs = kStart;

    AdapterReport basic;
    basic.adapter = {0, "(Dev ID: 7) Zeta QN7250", "QN7250", "7", "Normal"};
    basic.general = Facts("LAB-PC");
    // Past 32 bits, and the largest 64-bit total.
    basic.statistics = Statistics{false, {{kStart, Counters("4294967296", "100")},
                                          {kStart + 2000, Counters("4294967396", "18446744073709551615")}}};
    // Replies of 2000 and 5000 us around one timeout give 1 lost of 3, and a jitter of one 3 ms
    // step.
    basic.gatewayPing = PingRun{"10.20.0.1", "10.20.0.1", 1000, 1000,
                                {{kStart, 1, EchoStatus::Reply, 2000, ""},
                                 {kStart + 1000, 2, EchoStatus::Timeout, 0, ""},
                                 {kStart + 2000, 3, EchoStatus::Reply, 5000, ""}}};
    report.adapters.push_back(basic);

    AdapterReport extended;
    extended.adapter = {1, "(Dev ID: 8) Zeta QN74", "QN74_77", "8", "This device is disabled."};
    extended.general = Facts("LAB-PC");
    // This adapter has neither a gateway address nor a ping run, so its gatewayPing is written as
    // null.
    extended.general.gateway.clear();
    extended.statistics = Statistics{true, {{kStart, Counters("1", "2")}}};
    report.adapters.push_back(extended);
    return report;
}

// Throws on malformed text, which fails the calling test. This json type sorts its keys, so the
// order in the text can't be checked through it.
json Parsed(const Report& report) {
    return json::parse(ReportJson(report));
}

TEST(ReportJsonTest, HoldsEveryRequiredKeyWithItsType) {
    const json document = Parsed(SampleReport());
    const auto problems = schema::Violations(document, schema::ReportKeys());
    // The problems and the whole document are printed, as a bare failed check would not say which
    // key is at fault.
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems) << "\n" << document.dump(2);
}

TEST(ReportJsonTest, ThroughputRunHoldsEveryRequiredKey) {
    Report report = SampleReport();
    // Each pass holds a byte count, then send and receive seconds. The first sends 3,100,000 bytes
    // in 2.5 s, so 24.8 megabits / 2.5 = 9.92 Mbps. The second has a send time of 0, which would
    // divide by zero.
    report.throughput = ThroughputRun{"N:\\", 3100000, 100.0, {{3100000, 2.5, 1.25}, {3100000, 0.0, 1.0}}};
    const json document = Parsed(report);
    ASSERT_TRUE(document.contains("throughput"));
    const auto problems = schema::Violations(document["throughput"], schema::ThroughputKeys());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    const json& throughput = document["throughput"];
    EXPECT_DOUBLE_EQ(throughput["passes"][0]["sendMbps"].get<double>(), 9.92);
    EXPECT_TRUE(throughput["passes"][1]["sendMbps"].is_null()) << "a copy of no measurable time has no rate";
    // The pass without a rate is left out of the mean; counting it as 0 would give 4.96.
    EXPECT_DOUBLE_EQ(throughput["send"]["meanMbps"].get<double>(), 9.92);
    // The receive rates are 24.8 / 1.25 = 19.84 and 24.8 / 1.0 = 24.8, with a mean of 22.32.
    EXPECT_DOUBLE_EQ(throughput["receive"]["meanMbps"].get<double>(), 22.32);
    // 22.32 of a 100 Mbps link is 22.32 percent, given to one decimal.
    EXPECT_DOUBLE_EQ(throughput["receive"]["shareOfLinkPercent"].get<double>(), 22.3);
}

// Guards the checker that the other tests trust: if it overlooked problems, they would pass on a
// broken document. Two keys are removed at different depths and one number becomes a string, so
// exactly three problems are due.
TEST(ReportJsonTest, SchemaCheckFindsWhatIsMissingOrMistyped) {
    json document = Parsed(SampleReport());
    document["adapters"][0]["general"].erase("macAddress");
    document["adapters"][1]["adapter"]["index"] = "1";
    document.erase("version");
    const auto problems = schema::Violations(document, schema::ReportKeys());
    ASSERT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
    // The missing version comes first although it was erased last, so the order isn't that of the
    // edits.
    EXPECT_NE(problems[0].find("/version: missing"), std::string::npos);
}

TEST(ReportJsonTest, NamesProductVersionAndTime) {
    const json document = Parsed(SampleReport());
    EXPECT_EQ(document["product"], "Nimbel");
    // Compared with the build's own constant, so a new version number needs no change here.
    EXPECT_EQ(document["version"], NIMBEL_VERSION_TEXT);
    EXPECT_EQ(document["generated"], "2024-02-29T16:04:05.123Z");
    EXPECT_FALSE(document.contains("throughput")) << "no throughput run unless one was asked for";
}

TEST(ReportJsonTest, GeneralFactsAsThePageShowsThem) {
    // The subtree is copied into a value because the parsed document is a temporary that ends with
    // this statement; a plain reference into it would dangle.
    const json general = Parsed(SampleReport())["adapters"][0]["general"];
    EXPECT_EQ(general["dnsServers"], json::array({"10.20.0.2", "10.20.0.3"}));
    EXPECT_EQ(general["leaseObtained"], "Thu Feb 29 16:04:05 2024") << "the calendar text's line feed is not shown";
    EXPECT_EQ(general["dhcp"], "Enabled");
    EXPECT_EQ(general["deviceStatus"], "Normal");
}

TEST(ReportJsonTest, CountersAreFullUnsignedValuesWithTheirChangePerSecond) {
    const json samples = Parsed(SampleReport())["adapters"][0]["statistics"]["samples"];
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_TRUE(samples[0]["perSecond"].is_null()) << "the first sample has nothing to compare with";
    // Read back as 64-bit integers, since a double holds only 53 bits exactly and would blur the
    // largest total.
    EXPECT_EQ(samples[0]["counters"]["packetsSent"].get<std::uint64_t>(), 4294967296ull);
    EXPECT_EQ(samples[1]["counters"]["packetsReceived"].get<std::uint64_t>(), 18446744073709551615ull);
    // (4294967396 - 4294967296) / 2 s = 50. Reducing the totals to 32 bits would lose the first
    // one entirely, as 4294967296 is 2^32.
    EXPECT_DOUBLE_EQ(samples[1]["perSecond"]["packetsSent"].get<double>(), 50.0);
    EXPECT_EQ(samples[1]["timestamp"], "2024-02-29T16:04:07.123Z");
    EXPECT_EQ(samples[1]["texts"]["lineSpeed"], "100 Mbps / Full Duplex");
}

TEST(ReportJsonTest, LayoutDecidesWhichCountersAreGiven) {
    const json adapters = Parsed(SampleReport())["adapters"];
    EXPECT_EQ(adapters[0]["statistics"]["layout"], "basic");
    // The sample does hold a CRC text for this adapter, so the key is missing because of the
    // layout and not for want of data.
    EXPECT_FALSE(adapters[0]["statistics"]["samples"][0]["texts"].contains("crcErrors"));
    EXPECT_EQ(adapters[1]["statistics"]["layout"], "extended");
    EXPECT_EQ(adapters[1]["statistics"]["samples"][0]["texts"]["crcErrors"], "7");
    EXPECT_TRUE(adapters[1]["statistics"]["samples"][0]["counters"]["underruns"].is_null())
        << "an empty text is no counter reading";
}

TEST(ReportJsonTest, GatewayPingOnlyWhereThereIsAGateway) {
    const json adapters = Parsed(SampleReport())["adapters"];
    const json& ping = adapters[0]["gatewayPing"];
    EXPECT_EQ(ping["summary"]["sent"], 3);
    EXPECT_EQ(ping["summary"]["received"], 2);
    EXPECT_EQ(ping["summary"]["lost"], 1);
    // 100 / 3 is written with one decimal, so the comparison is with 33.3 exactly.
    EXPECT_DOUBLE_EQ(ping["summary"]["lossPercent"].get<double>(), 33.3);
    EXPECT_DOUBLE_EQ(ping["summary"]["jitterMs"].get<double>(), 3.0);
    EXPECT_EQ(ping["requests"][1]["status"], "timeout");
    // A timeout has no time; its stored 0 must not appear as a reply of 0 ms.
    EXPECT_TRUE(ping["requests"][1]["timeMs"].is_null());
    EXPECT_DOUBLE_EQ(ping["requests"][2]["timeMs"].get<double>(), 5.0);
    EXPECT_TRUE(adapters[1]["gatewayPing"].is_null());
}

TEST(ReportJsonTest, UnreachableCountersAreNull) {
    Report report = SampleReport();
    // An adapter without statistics keeps its key with a null value, and the schema accepts that
    // in place of the object.
    report.adapters[1].statistics.reset();
    const json document = Parsed(report);
    EXPECT_TRUE(document["adapters"][1]["statistics"].is_null());
    EXPECT_TRUE(schema::Violations(document, schema::ReportKeys()).empty());
}

// Each of nimbelctl's documents names the version first, then holds its own keys.
TEST(DocumentJsonTest, EachDocumentStartsWithTheVersion) {
    const Report report = SampleReport();
    const AdapterReport& basic = report.adapters[0];
    // The link speed is absent here, so the document has to meet its key list without one.
    const ThroughputRun throughput{"N:\\", 3100000, std::nullopt, {{3100000, 2.5, 1.25}}};
    // Each row holds text that is already serialised, next to the key list that document has to
    // meet.
    const struct {
        const char* name;
        std::string text;
        std::vector<schema::RequiredKey> keys;
    } cases[] = {
        {"list", AdapterListJson({basic.adapter, report.adapters[1].adapter}), schema::ListDocumentKeys()},
        {"show", AdapterFactsJson(basic.adapter, basic.general), schema::ShowDocumentKeys()},
        {"stats", StatisticsJson(basic.adapter, 2, *basic.statistics), schema::StatsDocumentKeys()},
        {"ping", PingRunJson(*basic.gatewayPing), schema::PingDocumentKeys()},
        {"throughput", ThroughputRunJson(throughput), schema::ThroughputDocumentKeys()},
    };
    for (const auto& c : cases) {
        // The ordered type keeps keys as they stand in the text. The plain json type would sort
        // them, and the check on the first key would then say nothing about the output.
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(c.text);
        ASSERT_TRUE(document.is_object()) << c.name;
        EXPECT_EQ(document.begin().key(), "version") << c.name;
        EXPECT_EQ(document["version"], NIMBEL_VERSION_TEXT) << c.name;
        const auto problems = schema::Violations(json::parse(c.text), c.keys);
        EXPECT_TRUE(problems.empty()) << c.name << ": " << testing::PrintToString(problems) << "\n" << c.text;
    }
}

// Keeps the two writers of a ping run in step: apart from the version, the separate document must
// equal the part inside the report. Key order plays no role in this comparison.
TEST(DocumentJsonTest, PingDocumentIsTheReportsPingWithTheVersion) {
    const Report report = SampleReport();
    json document = json::parse(PingRunJson(*report.adapters[0].gatewayPing));
    document.erase("version");
    EXPECT_EQ(document, Parsed(report)["adapters"][0]["gatewayPing"]);
}

// An empty value means that the text is not a counter reading, which differs from a reading of 0.
struct CounterCase {
    const char* name;
    const char* text;
    std::optional<std::uint64_t> value;
};

void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

class CounterValueTest : public testing::TestWithParam<CounterCase> {};

TEST_P(CounterValueTest, Reads) {
    EXPECT_EQ(CounterValue(GetParam().text), GetParam().value);
}

// The limit is 2^64 - 1: that text is read in full, and one more gives no value instead of
// wrapping to 0. A sign, a word or an exponent also makes the whole text unreadable.
const CounterCase kCounterCases[] = {
    {"Zero", "0", 0},
    {"Past32Bits", "4294967296", 4294967296ull},
    {"Largest", "18446744073709551615", 18446744073709551615ull},
    {"PastLargest", "18446744073709551616", std::nullopt},
    {"TwentyThreeDigits", "12345678901234567890123", std::nullopt},
    {"Empty", "", std::nullopt},
    {"Sign", "-1", std::nullopt},
    {"Words", "Connected", std::nullopt},
    {"Real", "1e30", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, CounterValueTest, testing::ValuesIn(kCounterCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CounterRateTest, ChangePerSecond) {
    // (350 - 100) / 2.5 s = 100 per second.
    EXPECT_DOUBLE_EQ(*CounterRate("100", "350", 2.5), 100.0);
    // The difference is signed: unsigned subtraction would wrap 0 - 18446744073709551615 to 1 and
    // hide the restart behind a small rate.
    EXPECT_DOUBLE_EQ(*CounterRate("18446744073709551615", "0", 1.0), -18446744073709551615.0)
        << "a driver that starts again counts down, without wrapping";
    EXPECT_FALSE(CounterRate("100", "", 1.0));
    // An interval of 0 gives no rate, as there is nothing to divide by.
    EXPECT_FALSE(CounterRate("100", "200", 0.0));
}

}  // namespace

#include "model/report/report_fields.h"

namespace {

TEST(LinkSpeedTest, MegabitsFromTheLineSpeedText) {
    EXPECT_EQ(LinkSpeedMbps("100 Mbps / Full Duplex"), 100.0);
    EXPECT_EQ(LinkSpeedMbps("1000 Mbps "), 1000.0) << "no duplex known yet";
    // A speed of 0 is a real reading and so differs from the empty result of the cases below.
    EXPECT_EQ(LinkSpeedMbps("0 Mbps "), 0.0);
    EXPECT_FALSE(LinkSpeedMbps("")) << "no result yet";
    EXPECT_FALSE(LinkSpeedMbps("-1 Mbps ")) << "a negative reading is no speed";
    // The unit is required; a bare number is not taken as megabits.
    EXPECT_FALSE(LinkSpeedMbps("100"));
}

}  // namespace
