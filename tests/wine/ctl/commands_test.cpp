// nimbelctl's adapter commands and report as a script meets them: JSON that parses and holds the
// required keys, counters past 32 bits with their change per second, and the failures named.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/schema/report_schema.h"
#include "tests/wine/ctl/nimbelctl_run.h"
#include "tests/wine/support/test_folders.h"

namespace {

// Each test passes one of these paths to RunNimbelctl, and the path decides which adapters
// nimbelctl finds. The indexes used below rest on it: this fixture gives the supported adapters 0
// and 1, while kNoAdapters leaves even index 0 unmatched.
constexpr char kTwoFamilies[] = "tests/wine/ctl/fixtures/two-families.json";
constexpr char kMovingCounters[] = "tests/wine/ctl/fixtures/moving-counters.json";
constexpr char kNoAdapters[] = "tests/e2e/fixtures/no-supported-adapters.json";

void ExpectKeys(const nlohmann::json& document, const std::vector<schema::RequiredKey>& keys) {
    // The result lists the violations found, so an empty list is a pass. The expectation is not
    // fatal: the caller goes on to its own checks, and the whole document is in the failure
    // message.
    const auto problems = schema::Violations(document, keys);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems) << "\n" << document.dump(2);
}

TEST(CtlCommandsTest, ListJsonHoldsEverySupportedAdapter) {
    const e2e::ConsoleRun run = RunNimbelctl({"list", "--json"}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json list = OutputJson(run);
    ExpectKeys(list, schema::ListDocumentKeys());
    // Fatal, because the next line reads element 1, and indexing a const JSON array past its end
    // is undefined.
    ASSERT_EQ(list["adapters"].size(), 2u) << "the tunnel adapter is of no supported family";
    EXPECT_EQ(list["adapters"][1]["family"], "QN74_77");
}

TEST(CtlCommandsTest, ShowJsonHoldsTheGeneralFacts) {
    // Index 1 rather than 0, so that output which ignored -a and showed the first adapter would
    // fail the check of the index below.
    const e2e::ConsoleRun run = RunNimbelctl({"show", "-a", "1", "--json"}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json shown = OutputJson(run);
    ExpectKeys(shown, schema::ShowDocumentKeys());
    EXPECT_EQ(shown["adapter"]["index"], 1);
}

TEST(CtlCommandsTest, StatsGivesFullCountersAndTheirChangePerSecond) {
    // Two samples a second apart are the fewest that can give a rate, since a change needs an
    // earlier reading to be measured from.
    const e2e::ConsoleRun run = RunNimbelctl({"stats", "-c", "2", "-i", "1", "--json"}, kMovingCounters);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json stats = OutputJson(run);
    ExpectKeys(stats, schema::StatsDocumentKeys());
    EXPECT_EQ(stats["intervalSeconds"], 1);
    const nlohmann::json& samples = stats["statistics"]["samples"];
    ASSERT_EQ(samples.size(), 2u);
    // The first sample has no earlier reading, so its rate is null and not 0, which would mean a
    // counter standing still.
    EXPECT_TRUE(samples[0]["perSecond"].is_null());
    // 5,000,000,000 and growing by 2000 a second: past 32 bits, never wrapped.
    const std::uint64_t first = samples[0]["counters"]["packetsReceived"].get<std::uint64_t>();
    const std::uint64_t second = samples[1]["counters"]["packetsReceived"].get<std::uint64_t>();
    // The bound lies above 4,294,967,295, the largest 32-bit value. A reading cut to 32 bits would
    // be 5,000,000,000 - 4,294,967,296 = 705,032,704 and would fail here.
    EXPECT_GE(first, 5000000000ull);
    EXPECT_GT(second, first);
    // The text form must be the plain decimal digits of the same reading, with no grouping and no
    // unit.
    EXPECT_EQ(samples[1]["texts"]["packetsReceived"], std::to_string(second));
    const double rate = samples[1]["perSecond"]["packetsReceived"].get<double>();
    // The band is wide because the two readings are not exactly a second apart: 2800 packets
    // counted over 1.4 seconds but divided by 1 would still pass.
    EXPECT_GT(rate, 1000.0) << "about 2000 a second";
    EXPECT_LT(rate, 3000.0) << "about 2000 a second";
    // No change divided by any elapsed time is exactly zero, so the exact comparison of doubles
    // holds.
    EXPECT_EQ(samples[1]["perSecond"]["oneCollision"].get<double>(), 0.0) << "a counter that stands still";
}

TEST(CtlCommandsTest, StatsCsvHasOneRecordPerSample) {
    const e2e::ConsoleRun run = RunNimbelctl({"stats", "-c", "2", "-i", "1", "--csv"}, kMovingCounters);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    std::istringstream lines(run.output);
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A header and two records make three lines, so a fourth read must fail. The line feed that
    // ends the last record does not count as another line.
    EXPECT_FALSE(std::getline(lines, extra)) << run.output;
    // rfind with position 0 looks at the start only, so a result of 0 means that the header begins
    // with these columns.
    EXPECT_EQ(header.rfind("timestamp,connectionStatus,lineSpeed,", 0), 0u) << header;
    // Equal numbers of commas mean equal numbers of fields. The count knows nothing of quoting, so
    // it relies on no text in the record holding a comma.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), std::count(header.begin(), header.end(), ','));
    // The commas on both sides make this match a whole field and not part of a longer text.
    EXPECT_NE(first.find(",100 Mbps / Full Duplex,"), std::string::npos) << "the settled line speed: " << first;
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* fixture;
    // The text between the "nimbelctl: " prefix and the final line feed. The test compares all of
    // standard error, so it must be complete.
    const char* error;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CtlFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(CtlFailureTest, ExitsWithOneAndNamesWhatWentWrong) {
    const e2e::ConsoleRun run = RunNimbelctl(GetParam().arguments, GetParam().fixture);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    // Standard output stays empty on failure, so a script that parses it never gets half a
    // document.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, std::string("nimbelctl: ") + GetParam().error + "\n");
}

// The first two cases differ in what was found: with adapters 0 and 1 the message for index 3
// gives the range, with none it says so. The second also shows that stats without -a asks for
// adapter 0.
const FailureCase kFailureCases[] = {
    {"NoAdapterThree", {"show", "-a", "3"}, kTwoFamilies, "no adapter 3: the supported adapters are 0 to 1"},
    {"NoAdapterAtAll", {"stats"}, kNoAdapters, "no adapter 0: no supported adapter was found"},
    {"InstrumentationUnavailable", {"list"}, "",
     "instrumentation unavailable: \\\\.\\root\\CIMV2: Bad namespace (0x8004100E)"},
    {"ReportWithoutInstrumentation", {"report"}, "",
     "instrumentation unavailable: \\\\.\\root\\CIMV2: Bad namespace (0x8004100E)"},
};

// The lambda's result ends each test's name, as in
// ExitsWithOneAndNamesWhatWentWrong/NoAdapterThree, so the names in the table must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, CtlFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CtlReportTest, EveryAdapterWithItsGatewayPingedAndNoThroughput) {
    const e2e::ConsoleRun run = RunNimbelctl({"report"}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json report = OutputJson(run);
    ExpectKeys(report, schema::ReportKeys());
    EXPECT_EQ(report["product"], "Nimbel");
    EXPECT_FALSE(report.contains("throughput"));
    ASSERT_EQ(report["adapters"].size(), 2u);
    const nlohmann::json& ping = report["adapters"][0]["gatewayPing"];
    // Fatal, because looking up a key in a JSON null throws.
    ASSERT_TRUE(ping.is_object()) << "adapter 0's gateway is 127.0.0.1";
    EXPECT_EQ(ping["host"], "127.0.0.1");
    EXPECT_EQ(ping["summary"]["sent"], ping["summary"]["received"]) << ping.dump(2);
    // Without this, a summary of 0 sent and 0 received would pass the comparison above.
    EXPECT_GT(ping["summary"]["sent"].get<int>(), 0);
    EXPECT_TRUE(report["adapters"][1]["gatewayPing"].is_null()) << "adapter 1 has no gateway";
    EXPECT_EQ(report["adapters"][1]["statistics"]["layout"], "extended");
}

TEST(CtlReportTest, WritesTheFileNamedAndNothingOnStandardOutput) {
    TestFolders folders;
    const std::string path = folders.Temp() + "\\report.json";
    const e2e::ConsoleRun run = RunNimbelctl({"report", "-o", path}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.output, "");
    std::ifstream in(path);
    // The last argument turns exceptions off: a missing or malformed file gives a discarded value,
    // which the next line reports as a test failure.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "not JSON";
    ExpectKeys(report, schema::ReportKeys());
}

TEST(CtlReportTest, AFileThatCannotBeWrittenIsNamed) {
    TestFolders folders;
    // The folder "missing" is never created here, so the report has no place to be written.
    const std::string path = folders.Temp() + "\\missing\\report.json";
    const e2e::ConsoleRun run = RunNimbelctl({"report", "-o", path}, kTwoFamilies);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    // The comparison stops after the path and colon, leaving the wording of the reason open.
    EXPECT_EQ(run.error.rfind("nimbelctl: the report could not be written to " + path + ": ", 0), 0u) << run.error;
    // Also shows that nimbelctl did not create the missing folder itself.
    EXPECT_TRUE(TestFolders::Entries(folders.Temp()).empty());
}

}  // namespace
