// The command line from outside: help on standard output with exit code 0, bad usage named on
// standard error with the command's usage text and exit code 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/ctl/nimbelctl_run.h"

namespace {

// Runs the command-line program with faulty or help-seeking arguments and checks its exit code and
// both output streams. The rows of kBadCases feed one parameterized test, which starts the program
// for its row and compares what came back, while two plain tests cover help. Results are compared
// only after the run is known to have started and ended.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;  // the first line of standard error
    const char* usage;    // the usage line that follows
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class CtlBadUsageTest : public testing::TestWithParam<BadCase> {};

TEST_P(CtlBadUsageTest, ExitsWithTwoAndTheUsageText) {
    const e2e::ConsoleRun run = RunNimbelctl(GetParam().arguments);
    ASSERT_TRUE(run.started && run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(run.output, "") << "nothing on standard output";
    // rfind from position 0 can match only at the very start, so this is a prefix test:
    // UnknownCommand must begin with "nimbelctl: unknown command 'status'" and an empty line. The
    // program name is added here, so rows leave it out.
    EXPECT_EQ(run.error.rfind(std::string("nimbelctl: ") + GetParam().message + "\n\n", 0), 0u) << run.error;
    EXPECT_NE(run.error.find(GetParam().usage), std::string::npos) << run.error;
}

// QuotedBlankArgument passes one argument that contains a blank. If it were split on the way, the
// message would name 'my' alone and the row would fail.
const BadCase kBadCases[] = {
    {"NoCommand", {}, "no command given", "Usage: nimbelctl COMMAND [OPTIONS]"},
    {"UnknownCommand", {"status"}, "unknown command 'status'", "Usage: nimbelctl COMMAND [OPTIONS]"},
    {"PingWithoutHost", {"ping"}, "ping needs a HOST", "Usage: nimbelctl ping HOST"},
    {"AdapterNotANumber", {"show", "-a", "x"}, "-a needs a number of 0 or more, not 'x'", "Usage: nimbelctl show"},
    {"CsvForList", {"list", "--csv"}, "--csv is not an option of list: only stats and ping take it",
     "Usage: nimbelctl list"},
    {"SizeTooLarge", {"throughput", "N:", "-s", "999"}, "-s needs a number from 1 to 256, not '999'",
     "Usage: nimbelctl throughput TARGET"},
    {"QuotedBlankArgument", {"report", "my report.json"}, "unexpected argument 'my report.json' for report",
     "Usage: nimbelctl report"},
};

// The row's name becomes the end of the test's name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, CtlBadUsageTest, testing::ValuesIn(kBadCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CtlHelpTest, ProgramHelpOnStandardOutput) {
    const e2e::ConsoleRun run = RunNimbelctl({"--help"});
    ASSERT_TRUE(run.started && run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output.rfind("Usage: nimbelctl COMMAND [OPTIONS]\n", 0), 0u) << run.output;
    EXPECT_EQ(run.error, "");
}

TEST(CtlHelpTest, CommandHelpOnStandardOutput) {
    const e2e::ConsoleRun run = RunNimbelctl({"stats", "--help"});
    ASSERT_TRUE(run.started && run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.output.rfind("Usage: nimbelctl stats [-a N] [-i SECONDS] [-c COUNT]", 0), 0u) << run.output;
}

}  // namespace
