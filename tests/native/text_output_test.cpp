/*
 * Pins the exact text that the formatters produce from ready-made values: aligned tables, CSV
 * fields and records, and the adapter, statistics, ping and throughput reports built in these two
 * forms. Fixed times and samples make whole strings comparable, so a changed blank, heading or
 * line end fails a test. Long reports are checked by their opening and by single lines instead.
 * The last part covers how a test file's name is joined to its target folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ctl/csv.h"
#include "ctl/text_table.h"

namespace {

// A column is as wide as its longest cell: "(Dev ID: 1) Card" has 16 characters, so Family starts
// 18 after Label. Empty cells at the end of a row leave no blanks behind.
TEST(TextTableTest, AlignsColumnsTwoBlanksApartWithoutTrailingBlanks) {
    EXPECT_EQ(FormatTable({{"Index", "Label", "Family"}, {"0", "(Dev ID: 1) Card", "QN7250"}, {"1", "", ""}}),
              "Index  Label             Family\n"
              "0      (Dev ID: 1) Card  QN7250\n"
              "1\n");
}

TEST(TextTableTest, WidthsCountCharactersOfUtf8) {
    // "Café" is five bytes but four characters wide.
    EXPECT_EQ(FormatTable({{"Caf\xc3\xa9", "x"}, {"Cafe", "y"}}), "Caf\xc3\xa9  x\nCafe  y\n");
}

// The line feed that ends the cell adds no empty line. The second address is indented by 13: the
// 11 characters of the longest label and two blanks.
TEST(TextTableTest, CellWithLinesContinuesInItsColumn) {
    EXPECT_EQ(FormatTable({{"DNS servers", "10.0.0.2\n10.0.0.3\n"}, {"WINS server", "10.0.0.4"}}),
              "DNS servers  10.0.0.2\n"
              "             10.0.0.3\n"
              "WINS server  10.0.0.4\n");
}

TEST(TextTableTest, RowsOfDifferentLengths) {
    EXPECT_EQ(FormatTable({{"a"}, {"bb", "c"}}), "a\nbb  c\n");
}

struct CsvCase {
    const char* name;
    std::string field;
    std::string written;
};

// GoogleTest finds this overload by the argument's namespace and names the case in its messages
// instead of dumping the struct's bytes.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class CsvFieldTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvFieldTest, Quotes) {
    EXPECT_EQ(CsvField(GetParam().field), GetParam().written);
}

const CsvCase kCsvCases[] = {
    {"Plain", "12345", "12345"},
    {"Empty", "", ""},
    {"Comma", "a,b", "\"a,b\""},
    {"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
    {"LineFeed", "a\nb", "\"a\nb\""},
    {"CarriageReturn", "a\rb", "\"a\rb\""},
    // The line speed text ends with a blank while no duplex is known; a reader must keep it.
    {"TrailingBlank", "100 Mbps ", "\"100 Mbps \""},
    {"LeadingBlank", " x", "\" x\""},
    {"InnerBlank", "100 Mbps / Full Duplex", "100 Mbps / Full Duplex"},
};

INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest, testing::ValuesIn(kCsvCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CsvRecordTest, JoinsWithCommasAndEndsWithCrLf) {
    EXPECT_EQ(CsvRecord({"2024-01-01T00:00:00.000Z", "1", "", "a,b"}), "2024-01-01T00:00:00.000Z,1,,\"a,b\"\r\n");
}

}  // namespace

#include "ctl/text_output.h"

namespace {

constexpr std::int64_t kStart = 1709222645123;  // 2024-02-29T16:04:05.123Z

TEST(ListTextTest, OneAlignedRowPerAdapterUnderTheHeadings) {
    EXPECT_EQ(ListText({{0, "(Dev ID: 7) Zeta QN7250", "QN7250", "7", "Normal"},
                        {1, "(Dev ID: 12) Zeta QN74", "QN74_77", "12", "This device is disabled."}}),
              "Index  Label                    Family   Device ID  Device status\n"
              "0      (Dev ID: 7) Zeta QN7250  QN7250   7          Normal\n"
              "1      (Dev ID: 12) Zeta QN74   QN74_77  12         This device is disabled.\n");
}

TEST(ShowTextTest, EveryFactOnItsLineAndTheDnsServersBelowEachOther) {
    AdapterInfo info;
    info.hostName = "LAB-PC";
    info.dnsServers = "10.0.0.2\n10.0.0.3\n";
    info.leaseExpires = "Fri Mar  1 16:04:05 2024\n";
    const std::string text = ShowText({0, "(Dev ID: 7) Card", "QN7250", "7", "Normal"}, info);
    // rfind from position 0 can match only at the start, so a result of 0 means that the text
    // begins this way. The next check shows that a fact without a value, the WINS server, keeps
    // its label line.
    EXPECT_EQ(text.rfind("Adapter         0: (Dev ID: 7) Card\nHost name       LAB-PC\n", 0), 0u) << text;
    EXPECT_NE(text.find("DNS servers     10.0.0.2\n                10.0.0.3\nWINS server\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Lease expires   Fri Mar  1 16:04:05 2024\n"), std::string::npos) << text;
}

// Packets sent grow by 4294967396 - 100 = 4294967296 in 2000 ms, which is 2147483648.0 per second.
// That difference is 2 to the power of 32, which 32-bit arithmetic would turn into 0. The first
// sample has no predecessor and so shows no rate.
TEST(StatsTextTest, SecondSampleGivesTheChangePerSecond) {
    StatisticsSample first{kStart, {}};
    first.texts.packetsSent = "100";
    first.texts.lineSpeed = "100 Mbps ";
    StatisticsSample second{kStart + 2000, first.texts};
    second.texts.packetsSent = "4294967396";
    const std::string firstText = StatsSampleText(false, first, nullptr, 1);
    EXPECT_EQ(firstText.rfind("Sample 1 at 2024-02-29T16:04:05.123Z\nConnection status\nLine speed         100 Mbps\n", 0), 0u)
        << firstText;
    EXPECT_NE(firstText.find("Packets sent       100\n"), std::string::npos) << firstText;
    const std::string secondText = StatsSampleText(false, second, &first, 2);
    EXPECT_NE(secondText.find("Packets sent       4294967396  2147483648.0/s\n"), std::string::npos) << secondText;
    EXPECT_EQ(secondText.find("CRC errors"), std::string::npos) << "the basic layout has no CRC errors";
}

TEST(StatsCsvTest, HeaderAndRecordsHaveOneFieldPerColumn) {
    StatisticsSample sample{kStart, {}};
    sample.texts.lineSpeed = "100 Mbps ";
    const std::string header = StatsCsvHeader(true);
    const std::string record = StatsCsvRecord(true, sample, nullptr);
    EXPECT_EQ(header.rfind("timestamp,connectionStatus,lineSpeed,packetsSent,", 0), 0u) << header;
    EXPECT_NE(header.find(",crcErrors,packetsSentPerSecond,"), std::string::npos) << header;
    // Equal numbers of commas mean equal numbers of columns as long as no field holds a comma of
    // its own. The rate columns must be present even though no earlier sample is given.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(record.begin(), record.end(), ','));
    EXPECT_NE(record.find(",\"100 Mbps \","), std::string::npos) << record;
}

// Three requests a second apart: replies after 2000 and 250 microseconds, with a timeout between
// them. The resolution, also in microseconds, decides how finely single times are shown.
PingRun SampleRun(std::uint32_t resolutionUs) {
    return PingRun{"gateway.lab", "10.0.0.1", 1000, resolutionUs,
                   {{kStart, 1, EchoStatus::Reply, 2000, ""}, {kStart + 1000, 2, EchoStatus::Timeout, 0, ""},
                    {kStart + 2000, 3, EchoStatus::Reply, 250, ""}}};
}

TEST(PingTextTest, TimesInWholeMillisecondsOrMicroseconds) {
    EXPECT_EQ(PingRequestText(SampleRun(1000), SampleRun(1000).requests[0]), "2024-02-29T16:04:05.123Z      1  2 ms\n");
    EXPECT_EQ(PingRequestText(SampleRun(1), SampleRun(1).requests[2]), "2024-02-29T16:04:07.123Z      3  0.250 ms\n");
    EXPECT_EQ(PingRequestText(SampleRun(1), SampleRun(1).requests[1]), "2024-02-29T16:04:06.123Z      2  timeout\n");
}

// The flag for an endless run wins over the count of 4. A host equal to its address is printed
// once, without brackets.
TEST(PingTextTest, HeaderNamesHostAddressAndCount) {
    EXPECT_EQ(PingHeaderText(SampleRun(1000), false, 4), "Pinging gateway.lab [10.0.0.1], 4 requests, timeout 1000 ms\n");
    PingRun loopback = SampleRun(1000);
    loopback.host = loopback.address = "127.0.0.1";
    EXPECT_EQ(PingHeaderText(loopback, true, 4), "Pinging 127.0.0.1, until Ctrl+C, timeout 1000 ms\n");
}

// Only replies enter the round trip figures: (2000 + 250) / 2 = 1125 microseconds on average, and
// a jitter of 2000 - 250 = 1750. At resolution 1000 the minimum of 250 shows as 0 ms, while
// average and jitter keep their decimals. Without a reply the round trip line is left out.
TEST(PingTextTest, SummaryGivesLossAndRoundTripFigures) {
    EXPECT_EQ(PingSummaryText(SampleRun(1)),
              "Sent 3, received 2, lost 1 (33.3%)\n"
              "Round trip: minimum 0.250 ms, average 1.125 ms, maximum 2.000 ms, jitter 1.750 ms\n");
    EXPECT_EQ(PingSummaryText(SampleRun(1000)),
              "Sent 3, received 2, lost 1 (33.3%)\n"
              "Round trip: minimum 0 ms, average 1.125 ms, maximum 2 ms, jitter 1.750 ms\n")
        << "single readings as finely as the system gives them";
    PingRun lost = SampleRun(1);
    lost.requests = {{kStart, 1, EchoStatus::Timeout, 0, ""}};
    EXPECT_EQ(PingSummaryText(lost), "Sent 1, received 0, lost 1 (100.0%)\n");
}

// A timeout leaves the time empty, since a 0 would read as an instant reply; the comma before it
// keeps the record at six columns.
TEST(PingCsvTest, OneRecordPerRequestWithAnEmptyTimeForATimeout) {
    EXPECT_EQ(PingCsvHeader(), "timestamp,sequence,host,address,status,timeMs\r\n");
    EXPECT_EQ(PingCsvRecord(SampleRun(1), SampleRun(1).requests[1]), "2024-02-29T16:04:06.123Z,2,gateway.lab,10.0.0.1,timeout,\r\n");
    EXPECT_EQ(PingCsvRecord(SampleRun(1), SampleRun(1).requests[2]), "2024-02-29T16:04:07.123Z,3,gateway.lab,10.0.0.1,reply,0.250\r\n");
}

// 1,250,000 bytes are 10 Mbit, so 1 s gives 10.0 and 0.5 s gives 20.0. The spread divides by the
// passes minus one: the square root of (25 + 25) / 1 is 7.07, shown as 7.1.
TEST(ThroughputTextTest, PassesThenMeanSpreadAndShareOfLink) {
    const std::string text =
        ThroughputText({"N:\\", 1250000, 100.0, {{1250000, 1.0, 0.5}, {1250000, 0.5, 0.5}}});
    EXPECT_EQ(text,
              "Target N:\\, 1250000 bytes, 2 passes\n"
              "Pass                    Send Mbps  Receive Mbps\n"
              "1                       10.0       20.0\n"
              "2                       20.0       20.0\n"
              "Mean                    15.0       20.0\n"
              "Std. deviation          7.1        0.0\n"
              "Minimum                 10.0       20.0\n"
              "Maximum                 20.0       20.0\n"
              "Share of 100 Mbps link  15.0%      20.0%\n");
}

}  // namespace

#include "model/throughput/target_path.h"

namespace {

// A separator that ends the target, whichever slash it is, gives way to the single backslash
// before the name.
TEST(TestFilePathTest, OneSeparatorBetweenTargetAndName) {
    EXPECT_EQ(TestFilePath("N:", 12), "N:\\Tst12.tmp") << "a bare drive means its root, not its current folder";
    EXPECT_EQ(TestFilePath("N:\\", 12), "N:\\Tst12.tmp");
    EXPECT_EQ(TestFilePath("\\\\server\\share", 7), "\\\\server\\share\\Tst7.tmp");
    EXPECT_EQ(TestFilePath("\\\\server\\share\\tests/", 7), "\\\\server\\share\\tests\\Tst7.tmp");
}

}  // namespace
