// nimbelctl metrics as a scheduled task or a script meets it: every adapter's counters in
// Prometheus' text format, the textfile written whole, and each failure in its success gauge.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_values.h"
#include "tests/wine/ctl/nimbelctl_run.h"
#include "tests/wine/support/test_folders.h"

namespace {

constexpr char kTwoFamilies[] = "tests/wine/ctl/fixtures/two-families.json";
// Labels exactly as they stand between the braces of a sample. They are compared as text, so their
// order and spacing matter as much as their values.
constexpr char kBasicAdapter[] = "adapter=\"(Dev ID: 4) Zeta QN7250 Fast Ethernet\",device_id=\"4\"";
constexpr char kExtendedAdapter[] = "adapter=\"(Dev ID: 9) Zeta QN7477 PCI Ethernet\",device_id=\"9\"";
// The version is carried in the label and the value is a constant 1, the usual form of an info
// metric.
const std::string kVersionLine = std::string("nimbel_build_info{version=\"") + NIMBEL_VERSION_TEXT + "\"} 1";

// Splits at line feeds and leaves them out: "a\nb\n" gives "a" and "b", with no empty line at the
// end. A carriage return would stay in its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, so "nimbel_adapters 2" is not found in "nimbel_adapters 20".
bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& each : Lines(text))
        if (each == line) return true;
    return false;
}

// The value of the sample whose name and labels begin the line; empty when there is none.
std::string SampleValue(const std::string& text, const std::string& series) {
    // The added space marks the end of the series, so a name that merely begins another name does
    // not match. For "nimbel_adapters" the line "nimbel_adapters 2" gives "2", and the first match
    // wins.
    for (const std::string& line : Lines(text))
        if (line.rfind(series + " ", 0) == 0) return line.substr(series.size() + 1);
    return "";
}

std::string FileText(const std::string& path) {
    // Binary, so that the bytes arrive as written, carriage returns included. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CtlMetricsTest, EveryAdaptersCountersAndLinkWithTheVersion) {
    const e2e::ConsoleRun run = RunNimbelctl({"metrics"}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.error, "");
    // Fatal, because back() below needs at least one character.
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << "line feeds only, as the format wants";
    EXPECT_TRUE(HasLine(run.output, "nimbel_scrape_success 1")) << run.output;
    EXPECT_TRUE(HasLine(run.output, kVersionLine)) << run.output;
    EXPECT_TRUE(HasLine(run.output, "nimbel_adapters 2")) << run.output;
    // The fixture's reading past 32 bits, in full.
    EXPECT_EQ(SampleValue(run.output, std::string("nimbel_received_packets_total{") + kBasicAdapter + "}"), "5000000000");
    // The link speed is in bytes: 100 Mbps is 100,000,000 bits a second, and divided by 8 that is
    // 12,500,000.
    EXPECT_EQ(SampleValue(run.output, std::string("nimbel_link_speed_bytes_per_second{") + kBasicAdapter + "}"),
              "12500000");
    EXPECT_EQ(SampleValue(run.output, std::string("nimbel_link_full_duplex{") + kBasicAdapter + "}"), "1");
    EXPECT_EQ(SampleValue(run.output, std::string("nimbel_receive_crc_errors_total{") + kExtendedAdapter + "}"), "4");
    EXPECT_EQ(SampleValue(run.output, std::string("nimbel_receive_crc_errors_total{") + kBasicAdapter + "}"), "")
        << "the basic family has no CRC counter: no sample, not 0";
    // The time and the duration differ from run to run, so these two are checked for presence
    // alone.
    EXPECT_NE(SampleValue(run.output, "nimbel_scrape_timestamp_seconds"), "");
    EXPECT_NE(SampleValue(run.output, "nimbel_scrape_duration_seconds"), "");
}

TEST(CtlMetricsTest, TextfileIsWrittenWholeAndReplacesTheOldOne) {
    TestFolders folders;
    const std::string path = folders.Temp() + "\\nimbel.prom";
    {
        // The inner block closes the old file before nimbelctl runs, so its text is on disk and no
        // open handle stands in the way of replacing it.
        std::ofstream old(path, std::ios::binary);
        old << "# an earlier run's metrics\n";
    }
    // The option takes a folder. The name nimbel.prom is nimbelctl's own choice, and the test must
    // put the old file under that same name.
    const e2e::ConsoleRun run = RunNimbelctl({"metrics", "--textfile", folders.Temp()}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.output, "") << "the metrics go to the file only";
    const std::string text = FileText(path);
    // The new text must start the file, so the old line is neither kept nor appended to.
    EXPECT_EQ(text.rfind("# HELP nimbel_build_info ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(SampleValue(text, std::string("nimbel_received_packets_total{") + kBasicAdapter + "}"), "5000000000");
    EXPECT_EQ(TestFolders::Entries(folders.Temp()), std::vector<std::string>{"nimbel.prom"})
        << "nothing written beside it is left";
}

TEST(CtlMetricsTest, AFolderThatCannotBeWrittenIsNamed) {
    TestFolders folders;
    // Never created, so the write has to fail. The message must name the full path of the file and
    // not just the folder given.
    const std::string folder = folders.Temp() + "\\missing";
    const e2e::ConsoleRun run = RunNimbelctl({"metrics", "--textfile", folder}, kTwoFamilies);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.error.rfind("nimbelctl: the metrics could not be written to " + folder + "\\nimbel.prom: ", 0), 0u)
        << run.error;
    // The missing folder was not created, and no partial file was left in its parent.
    EXPECT_TRUE(TestFolders::Entries(folders.Temp()).empty());
}

// A failure leaves its success gauge at 0 and exit code 1, and still gives what could be measured.
struct FailureCase {
    // Ends the name of the generated test, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    std::vector<std::string> arguments;
    const char* fixture;
    // The series that must read 0, with its labels but without the value, which the test appends.
    const char* gauge;
    // How the message on standard error begins.
    const char* error;
};

// Makes GoogleTest print the case's name rather than the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CtlMetricsFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(CtlMetricsFailureTest, GaugeAtZeroExitCodeOneAndTheReasonNamed) {
    const e2e::ConsoleRun run = RunNimbelctl(GetParam().arguments, GetParam().fixture);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_TRUE(HasLine(run.output, std::string(GetParam().gauge) + " 0")) << run.output;
    // The build information does not depend on any measurement, so it is expected in each failing
    // run as well.
    EXPECT_TRUE(HasLine(run.output, kVersionLine)) << run.output;
    // The message, on one line.
    EXPECT_EQ(run.error.rfind(std::string("nimbelctl: ") + GetParam().error, 0), 0u) << run.error;
    // The first line feed must also be the last character, which makes the message one line. An
    // empty message would pass here, since both sides would be npos, but the check above has
    // already failed it.
    EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << run.error;
}

// Label values escape a backslash by doubling it, while messages show the path as it is. The
// target's gauge therefore has four backslashes in the source, two in the output, and its message
// has one. Names under .invalid are reserved and never resolve, so that case does not depend on
// the network.
const FailureCase kFailureCases[] = {
    {"InstrumentationUnavailable", {"metrics"}, "", "nimbel_scrape_success",
     "instrumentation unavailable: \\\\.\\root\\CIMV2: Bad namespace (0x8004100E)"},
    {"NoSuchHost", {"metrics", "--ping", "no-such-host.nimbel.invalid"}, kTwoFamilies,
     "nimbel_ping_success{host=\"no-such-host.nimbel.invalid\"}", "no such host: no-such-host.nimbel.invalid"},
    {"TargetNotWritable", {"metrics", "--throughput", "N:\\nimbel-no-such-folder"}, kTwoFamilies,
     "nimbel_throughput_success{target=\"N:\\\\nimbel-no-such-folder\"}", "target not writable: N:\\nimbel-no-such-folder: "},
};

// The lambda turns each case's name into the end of its test's name, so a failure can be found and
// run again by it.
INSTANTIATE_TEST_SUITE_P(Metrics, CtlMetricsFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CtlMetricsTest, PingAndThroughputEachWithTheirSuccessGauge) {
    TestFolders folders;
    // The target folder lies on the mapped drive, so without the mapping the rest of the test
    // could measure nothing.
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    const e2e::ConsoleRun run =
        RunNimbelctl({"metrics", "--ping", "127.0.0.1", "--throughput", target}, kTwoFamilies);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_TRUE(HasLine(run.output, "nimbel_ping_success{host=\"127.0.0.1\"} 1")) << run.output;
    // No count is given on the command line, so 4 is the number of requests metrics sends by
    // itself.
    EXPECT_TRUE(HasLine(run.output, "nimbel_ping_requests{host=\"127.0.0.1\"} 4")) << run.output;
    EXPECT_NE(SampleValue(run.output, "nimbel_ping_round_trip_average_seconds{host=\"127.0.0.1\"}"), "");
    std::string escapedTarget;
    // Rebuilds the label as the output writes it, with each backslash doubled: N:\a becomes N:\\a.
    // Both arms are strings so that the conditional has one type.
    for (const char c : target) escapedTarget += c == '\\' ? std::string("\\\\") : std::string(1, c);
    const std::string labels = "{target=\"" + escapedTarget + "\"}";
    EXPECT_TRUE(HasLine(run.output, "nimbel_throughput_success" + labels + " 1")) << run.output;
    // As with the ping, the number of passes is the one used when none is asked for.
    EXPECT_EQ(SampleValue(run.output, "nimbel_throughput_passes" + labels), "4");
    EXPECT_NE(SampleValue(run.output, "nimbel_throughput_send_bytes_per_second" + labels), "");
    EXPECT_TRUE(TestFolders::Entries(target).empty()) << "no test file left behind";
}

TEST(CtlVersionTest, VersionOnStandardOutput) {
    const e2e::ConsoleRun run = RunNimbelctl({"--version"});
    // Fatal, because the exit code says nothing about a process that did not start or did not end.
    ASSERT_TRUE(run.started && run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 0u);
    // Compares the whole output, so an extra line or a carriage return would fail too.
    EXPECT_EQ(run.output, std::string("nimbelctl ") + NIMBEL_VERSION_TEXT + "\n");
    EXPECT_EQ(run.error, "");
}

}  // namespace
