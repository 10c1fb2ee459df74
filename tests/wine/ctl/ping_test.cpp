// nimbelctl ping against the loopback address: the requests, their figures, and an unresolvable name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/schema/report_schema.h"
#include "tests/wine/ctl/nimbelctl_run.h"

namespace {

// The .invalid top-level domain is reserved, so public DNS holds no address for this name.
constexpr char kUnresolvableHost[] = "no-such-host.nimbel.invalid";

// Splits at line feeds and drops them. A carriage return before one stays in the line, a last line
// without a line feed still counts, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CtlPingTest, FourRequestsToLoopbackAllAnswered) {
    const e2e::ConsoleRun run = RunNimbelctl({"ping", "127.0.0.1", "-n", "4"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const std::vector<std::string> lines = Lines(run.output);
    // One heading, four requests, the count of losses and the round trip: 1 + 4 + 1 + 1 = 7. A
    // blank line would count too.
    ASSERT_EQ(lines.size(), 7u) << Describe(run);
    EXPECT_EQ(lines[0], "Pinging 127.0.0.1, 4 requests, timeout 1000 ms");
    // The heading takes index 0, so a request's sequence number is also its line's index. The
    // spaces around the number keep a digit within a time from matching.
    for (int sequence = 1; sequence <= 4; ++sequence)
        EXPECT_NE(lines[sequence].find("      " + std::to_string(sequence) + "  "), std::string::npos) << lines[sequence];
    EXPECT_EQ(lines[5], "Sent 4, received 4, lost 0 (0.0%)");
    // Times differ from run to run, so only the fixed words are compared; rfind from position 0
    // matches at the start of the line alone.
    EXPECT_EQ(lines[6].rfind("Round trip: minimum ", 0), 0u) << lines[6];
    EXPECT_NE(lines[6].find(", jitter "), std::string::npos) << lines[6];
}

TEST(CtlPingTest, JsonHoldsEveryRequestAndTheFigures) {
    const e2e::ConsoleRun run = RunNimbelctl({"ping", "127.0.0.1", "-n", "2", "-w", "2000", "--json"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json ping = OutputJson(run);
    const auto problems = schema::Violations(ping, schema::PingDocumentKeys());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems) << "\n" << run.output;
    EXPECT_EQ(ping["address"], "127.0.0.1");
    // The value given with -w, not the 1000 ms that a run without it shows.
    EXPECT_EQ(ping["timeoutMs"], 2000);
    ASSERT_EQ(ping["requests"].size(), 2u);
    // Sequence numbers count from 1, so the entry at index 1 is request 2.
    EXPECT_EQ(ping["requests"][1]["sequence"], 2);
    EXPECT_EQ(ping["requests"][1]["status"], "reply");
    EXPECT_EQ(ping["summary"]["sent"], 2);
    EXPECT_EQ(ping["summary"]["received"], 2);
    EXPECT_EQ(ping["summary"]["lost"], 0);
}

TEST(CtlPingTest, CsvHasAHeaderAndOneRecordPerRequest) {
    const e2e::ConsoleRun run = RunNimbelctl({"ping", "localhost", "-n", "2", "--csv"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 3u) << Describe(run);
    // Records end in CR LF and Lines cuts only at the LF, which leaves the CR here.
    EXPECT_EQ(lines[0], "timestamp,sequence,host,address,status,timeMs\r");
    // The timestamp before this part and the time after it vary, so the match starts and ends at a
    // comma.
    EXPECT_NE(lines[2].find(",2,localhost,127.0.0.1,reply,"), std::string::npos) << lines[2];
}

TEST(CtlPingTest, UnresolvableNameFailsWithOneAndSaysSo) {
    const e2e::ConsoleRun run = RunNimbelctl({"ping", kUnresolvableHost});
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.error, std::string("nimbelctl: no such host: ") + kUnresolvableHost + "\n");
}

}  // namespace
