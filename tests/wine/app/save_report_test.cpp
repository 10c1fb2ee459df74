// "Save Report..." against adapters whose gateways do not answer: the real nimbel.exe, driven from
// outside, answers while the report is gathered and writes it afterwards, and a way out while it
// is gathered ends the program without writing anything.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "resources/resource.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/files.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"
#include "tests/wine/support/test_folders.h"

namespace {

using namespace e2e;

// Two adapters, each with the gateway 127.0.0.2, whose echo requests the test's wrapper drops.
constexpr char kSilentGateways[] = "tests/wine/app/fixtures/silent_gateways.json";
constexpr int kFileNameId = 1148;  // the save dialog's file name box
constexpr DWORD kWaitMs = 30000;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class SaveReportWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* reason = std::getenv("NIMBEL_ECHO_DROP_UNAVAILABLE"))
            GTEST_SKIP() << "no gateway can be kept silent here: " << reason;
        if (!std::getenv("NIMBEL_ECHO_DROP")) GTEST_SKIP() << "not run through with_echo_drop.sh";
        // Apart from the call log, which the program writes to the temporary folder too.
        folder = folders.Temp() + "\\reports";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        path = folder + "\\saved.json";
        ASSERT_TRUE(program.Start(ProgramPath(), SourcePath(kSilentGateways))) << ProgramPath();
        window = program.WaitForMainWindow(kStartTimeoutMs);
        ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
        ASSERT_TRUE(WaitForIdle(program.ProcessId(), kStartTimeoutMs));
    }

    // Chooses "Save Report..." and saves to `path`; returns once the save dialog has gone, while
    // the gateways are being pinged.
    void StartSaving() {
        ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, IDM_SAVE_REPORT, 0));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialog(program.ProcessId(), "Save As")) != nullptr; }, kWaitMs))
            << "no save dialog: " << Describe(program);
        ASSERT_TRUE(SetControlText(dialog, kFileNameId, path));
        ASSERT_TRUE(PostMessageA(dialog, WM_COMMAND, IDOK, 0));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kWaitMs)) << Describe(program);
    }

    TestFolders folders;
    NimbelProcess program;
    HWND window = nullptr;
    std::string folder;
    std::string path;
};

TEST_F(SaveReportWorkerTest, WindowAnswersWhileGatheringAndTheFileFollows) {
    StartSaving();
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kWaitMs, &answer), 0) << Describe(program);
    // A second request while one is gathered opens no second dialog, so it returns at once.
    EXPECT_NE(SendMessageTimeoutA(window, WM_SYSCOMMAND, IDM_SAVE_REPORT, 0, SMTO_NORMAL, kWaitMs, &answer), 0)
        << "a second save dialog opened";
    EXPECT_FALSE(Exists(path)) << "the window answered only after the report was written";

    ASSERT_TRUE(WaitUntil([&] { return Exists(path); }, kWaitMs)) << Describe(program);
    const nlohmann::json saved = nlohmann::json::parse(FileText(path), nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << FileText(path);
    ASSERT_EQ(saved["adapters"].size(), 2u) << saved.dump(2);
    for (const nlohmann::json& adapter : saved["adapters"]) {
        EXPECT_EQ(adapter["gatewayPing"]["summary"]["sent"], 4) << adapter.dump(2);
        EXPECT_EQ(adapter["gatewayPing"]["summary"]["received"], 0) << "the gateway answered: " << adapter.dump(2);
    }
    EXPECT_EQ(FindMessageBox(program.ProcessId()), nullptr) << "a saved report needs no message";
    EXPECT_EQ(TestFolders::Entries(folder), std::vector<std::string>{"saved.json"});
}

struct WayOut {
    const char* name;
    UINT message;
    WPARAM wParam;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class WayOutWhileGatheringTest : public SaveReportWorkerTest, public testing::WithParamInterface<WayOut> {};

// Ending waits only for the echo request in progress; a worker left to finish would write the file.
TEST_P(WayOutWhileGatheringTest, EndsWithoutWritingTheReport) {
    StartSaving();
    ASSERT_TRUE(PostMessageA(window, GetParam().message, GetParam().wParam, 0));
    DWORD exitCode = 0;
    ASSERT_TRUE(program.WaitForExit(kWaitMs, &exitCode)) << Describe(program);
    EXPECT_TRUE(TestFolders::Entries(folder).empty()) << "nothing written, nothing left beside it";
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutWhileGatheringTest,
                         testing::Values(WayOut{"Exit", WM_COMMAND, IDOK}, WayOut{"Escape", WM_COMMAND, IDCANCEL},
                                         WayOut{"CloseBox", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const testing::TestParamInfo<WayOut>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

}  // namespace
