// nimbelctl's results reach their reader, or nimbelctl says that they did not: with standard output
// full or a pipe whose reader has gone, every command ends with exit code 1 and the system's reason
// on standard error, a continuous one at once; a report for a device is written to it, as the
// system's tools write to one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/system_text.h"
#include "tests/wine/ctl/nimbelctl_run.h"
#include "tests/wine/support/test_folders.h"

namespace {

constexpr char kOneAdapter[] = "tests/wine/ctl/fixtures/moving-counters.json";
// The Unix device that is always full, as Wine shows it.
constexpr char kFullDevice[] = "Z:\\dev\\full";
constexpr char kNullDevice[] = "Z:\\dev\\null";
constexpr char kLost[] = "nimbelctl: the output could not be written: ";
// Where the throughput command's case puts its file.
constexpr char kTargetMark[] = "<target>";

struct LostOutputCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const LostOutputCase& c, std::ostream* out) { *out << c.name; }

const LostOutputCase kCommands[] = {
    {"List", {"list"}},
    {"ShowJson", {"show", "-a", "0", "--json"}},
    // Both would go on for many minutes if they did not stop.
    {"StatsManySamples", {"stats", "-c", "1000", "-i", "1"}},
    {"ContinuousPing", {"ping", "127.0.0.1", "-t"}},
    {"PingCsv", {"ping", "127.0.0.1", "-n", "2", "--csv"}},
    {"Report", {"report"}},
    {"Throughput", {"throughput", kTargetMark, "-s", "1", "-p", "1"}},
    {"Help", {"--help"}},
};

class CtlLostOutputTest : public testing::TestWithParam<LostOutputCase> {
protected:
    std::vector<std::string> Arguments() const {
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& argument : arguments)
            if (argument == kTargetMark) argument = folders.Target();
        return arguments;
    }
    void ExpectNoFileLeft() const {
        if (folders.DriveMapped()) {
            EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
        }
    }

    TestFolders folders;
};

TEST_P(CtlLostOutputTest, AFullOutputFailsWithTheSystemsReason) {
    const e2e::ConsoleRun run =
        RunNimbelctl(Arguments(), kOneAdapter, {e2e::ConsoleOutput::Kind::Path, kFullDevice});
    EXPECT_TRUE(run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.error, kLost + SystemErrorText(ERROR_DISK_FULL) + "\n") << Describe(run);
    ExpectNoFileLeft();
}

TEST_P(CtlLostOutputTest, AReaderThatHasGoneEndsTheCommand) {
    const e2e::ConsoleRun run = RunNimbelctl(Arguments(), kOneAdapter, {e2e::ConsoleOutput::Kind::ReaderGone, ""});
    EXPECT_TRUE(run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.error.rfind(kLost, 0), 0u) << Describe(run);
    EXPECT_GT(run.error.size(), std::string(kLost).size() + 1) << "with the reason";
    ExpectNoFileLeft();
}

INSTANTIATE_TEST_SUITE_P(Commands, CtlLostOutputTest, testing::ValuesIn(kCommands),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(CtlOutputTest, ANullDeviceTakesTheOutput) {
    const e2e::ConsoleRun run = RunNimbelctl({"list"}, kOneAdapter, {e2e::ConsoleOutput::Kind::Path, kNullDevice});
    EXPECT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.error, "");
}

struct DeviceCase {
    const char* name;
    const char* device;
    DWORD error;  // ERROR_SUCCESS when the report is written and discarded
};

void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }

class CtlReportDeviceTest : public testing::TestWithParam<DeviceCase> {};

TEST_P(CtlReportDeviceTest, IsWrittenToAsAFileIs) {
    TestFolders folders;
    const DeviceCase& c = GetParam();
    const e2e::ConsoleRun run = RunNimbelctl({"report", "-o", c.device}, kOneAdapter);
    EXPECT_EQ(run.output, "");
    if (c.error == ERROR_SUCCESS) {
        EXPECT_EQ(run.exitCode, 0u) << Describe(run);
        EXPECT_EQ(run.error, "");
    } else {
        EXPECT_EQ(run.exitCode, 1u) << Describe(run);
        EXPECT_EQ(run.error, std::string("nimbelctl: the report could not be written to ") + c.device + ": " +
                                 SystemErrorText(c.error) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CtlReportDeviceTest, testing::Values(
    DeviceCase{"Nul", "NUL", ERROR_SUCCESS},
    DeviceCase{"NulLowerCase", "nul", ERROR_SUCCESS},
    DeviceCase{"UnixNull", kNullDevice, ERROR_SUCCESS},
    DeviceCase{"UnixFull", kFullDevice, ERROR_DISK_FULL}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
