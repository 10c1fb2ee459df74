// nimbelctl throughput to a folder on the mapped drive: the passes, their figures and the share of
// the adapter's link, no file left behind, and a target it cannot write to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/throughput/throughput_rules.h"
#include "model/throughput/throughput_transfer.h"
#include "tests/schema/report_schema.h"
#include "tests/wine/ctl/nimbelctl_run.h"
#include "tests/wine/support/test_folders.h"

namespace {

// One adapter whose link runs at 100 Mbps.
constexpr char kOneAdapter[] = "tests/wine/ctl/fixtures/moving-counters.json";

// The size and the passes asked for here, -s 1 and -p 2, come back below as TestFileLength(1)
// bytes and two entries in "passes".
TEST(CtlThroughputTest, CompletesLeavesNoFileAndGivesTheShareOfTheLink) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    const e2e::ConsoleRun run = RunNimbelctl({"throughput", target, "-s", "1", "-p", "2", "--json"}, kOneAdapter);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.error, "") << "no progress line when standard error is no console";
    const nlohmann::json throughput = OutputJson(run);
    const auto problems = schema::Violations(throughput, schema::ThroughputDocumentKeys());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems) << "\n" << run.output;
    EXPECT_EQ(throughput["target"], target);
    EXPECT_EQ(throughput["bytesPerPass"].get<std::uint64_t>(), TestFileLength(1)) << "the dialog's test file size";
    ASSERT_EQ(throughput["passes"].size(), 2u);
    // The command names no adapter; the speed is that of the one adapter in the fixture.
    EXPECT_EQ(throughput["linkSpeedMbps"], 100.0);
    // The share depends on how fast this machine copies, so only its type is checked, not its
    // value.
    EXPECT_TRUE(throughput["send"]["shareOfLinkPercent"].is_number()) << run.output;
    EXPECT_TRUE(TestFolders::Entries(target).empty()) << "left behind: " << testing::PrintToString(TestFolders::Entries(target));
}

TEST(CtlThroughputTest, TextGivesEachPassAndTheFigures) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    const e2e::ConsoleRun run = RunNimbelctl({"throughput", target, "-s", "1", "-p", "3"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    // Found at position 0, so nothing may come before the target line. The text ends in "Pass " to
    // take in the start of the table's heading as well.
    EXPECT_EQ(run.output.rfind("Target " + target + ", " + std::to_string(TestFileLength(1)) +
                                   " bytes, 3 passes\nPass ",
                               0),
              0u)
        << run.output;
    // The leading line feed ties each label to the start of a line, and the space after it ends
    // the label: "\n1 " matches neither a 1 within a figure nor a row 10.
    for (const char* row : {"\n1 ", "\n2 ", "\n3 ", "\nMean ", "\nStd. deviation "})
        EXPECT_NE(run.output.find(row), std::string::npos) << row << " in\n" << run.output;
    // This run was given no fixture, unlike the JSON one above.
    EXPECT_EQ(run.output.find("Share of"), std::string::npos) << "no adapter, so no link speed";
    EXPECT_TRUE(TestFolders::Entries(target).empty());
}

TEST(CtlThroughputTest, ReportRunsItOnlyWhenAsked) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    // Neither -s nor -p is given, so the four passes expected below are what a report runs by
    // itself.
    const e2e::ConsoleRun run = RunNimbelctl({"report", "--throughput", target}, kOneAdapter);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json report = OutputJson(run);
    EXPECT_TRUE(schema::Violations(report, schema::ReportKeys()).empty()) << run.output;
    ASSERT_TRUE(report.contains("throughput")) << run.output;
    // Within a report the part is held against ThroughputKeys; the command's own JSON is held
    // against ThroughputDocumentKeys.
    const auto problems = schema::Violations(report["throughput"], schema::ThroughputKeys());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_EQ(report["throughput"]["passes"].size(), 4u);
    EXPECT_EQ(report["throughput"]["linkSpeedMbps"], 100.0) << "the only adapter's link";
    EXPECT_TRUE(TestFolders::Entries(target).empty()) << "left behind: " << testing::PrintToString(TestFolders::Entries(target));
}

TEST(CtlThroughputTest, AFolderThatIsNotThereIsNotWritable) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    // Only the last folder is missing. Its parent exists and is listed at the end, which also
    // shows that the command did not create the missing one.
    const std::string target = folders.Target() + "\\missing";
    const e2e::ConsoleRun run = RunNimbelctl({"throughput", target});
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.output, "");
    // The system's reason follows the last colon and is left out of the comparison.
    EXPECT_EQ(run.error.rfind("nimbelctl: target not writable: " + target + ": ", 0), 0u) << run.error;
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
}

// A test file that a killed run of the dialog or of nimbelctl could not delete goes at the next run;
// one that another run holds stays.
TEST(CtlThroughputTest, RemovesTheTestFilesNoRunHolds) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    // Two names of the form a test file has, and one with another extension that must survive.
    // CREATE_NEW fails if a file of that name is already there.
    for (const char* name : {"Tst31.tmp", "Tst4711.tmp", "Tst9.txt"}) {
        HANDLE file = CreateFileA((target + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        // Closed at once, so no process has the file open when nimbelctl starts.
        CloseHandle(file);
    }
    // Stays in scope until the test ends, so the file is still held while nimbelctl runs. Declared
    // after the folders, it is destroyed before them.
    HeldTestFile held;
    const std::string heldPath = target + "\\Tst77.tmp";
    ASSERT_EQ(held.Create(std::wstring(heldPath.begin(), heldPath.end()), false), static_cast<DWORD>(ERROR_SUCCESS));
    const e2e::ConsoleRun run = RunNimbelctl({"throughput", target, "-s", "1", "-p", "1"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    // The order of a folder listing is not relied on, so the names are sorted before they are
    // compared.
    std::vector<std::string> entries = TestFolders::Entries(target);
    std::sort(entries.begin(), entries.end());
    // Tst31 and Tst4711 are gone, and so is the file of the run itself. Tst77 was held, and Tst9
    // is no .tmp file. In text order "Tst77" comes before "Tst9", since 7 sorts before 9.
    EXPECT_EQ(entries, (std::vector<std::string>{"Tst77.tmp", "Tst9.txt"}));
}

}  // namespace
