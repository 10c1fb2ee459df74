// "Save Report..." in the main window's system menu: the standard save dialog with today's name,
// starting in the user's Documents folder, a file whose JSON is what nimbelctl report gives for the
// same fixture, a failure that says so and leaves the file that was there, and a way out of the
// program while the dialog is open that closes it and writes nothing.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "tests/e2e/driver/console_process.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/files.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr char kFixture[] = "report.json";
constexpr UINT kSaveReportCommand = 32;
constexpr int kFileNameId = 1148;  // the save dialog's file name box
constexpr int kYesButtonId = 6;
constexpr WPARAM kTrayExitCommand = 175;
constexpr DWORD kWaitMs = 30000;

// The document without the times it was made at, which two runs never share.
nlohmann::json WithoutTimes(nlohmann::json value) {
    if (value.is_object()) {
        value.erase("generated");
        value.erase("timestamp");
        for (auto& [key, member] : value.items()) member = WithoutTimes(member);
    } else if (value.is_array()) {
        for (auto& element : value) element = WithoutTimes(element);
    }
    return value;
}

class SaveReportTest : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "nimbel-save-report-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\saved.json";
        ASSERT_TRUE(program.Start(ProgramPath(), FixturePath(kFixture))) << ProgramPath();
        window = program.WaitForMainWindow(kStartTimeoutMs);
        ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
        ASSERT_TRUE(WaitForIdle(program.ProcessId(), kStartTimeoutMs));
    }
    void TearDown() override {
        program.Kill();
        DeleteFileA(path.c_str());
        RemoveDirectoryA(blocker.c_str());
        RemoveDirectoryA(folder.c_str());
    }

    // Chooses the system menu item, as a click on it does; the save dialog shows.
    HWND OpenSaveDialog() {
        PostMessageA(window, WM_SYSCOMMAND, kSaveReportCommand, 0);
        HWND dialog = nullptr;
        WaitUntil([&] { return (dialog = FindDialog(program.ProcessId(), "Save As")) != nullptr; }, kWaitMs);
        return dialog;
    }
    void SaveAs(HWND dialog) {
        ASSERT_TRUE(SetControlText(dialog, kFileNameId, path));
        ASSERT_TRUE(PostMessageA(dialog, WM_COMMAND, IDOK, 0));
    }

    NimbelProcess program;
    HWND window = nullptr;
    std::string folder;
    std::string path;
    std::string blocker;
};

TEST_F(SaveReportTest, WritesWhatNimbelctlReportGives) {
    HWND dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog: " << Describe(program);
    EXPECT_TRUE(std::regex_match(ControlText(dialog, kFileNameId), std::regex(R"(nimbel-report-\d{4}-\d{2}-\d{2}\.json)")))
        << "offered: " << ControlText(dialog, kFileNameId);
    SaveAs(dialog);
    ASSERT_TRUE(WaitUntil([&] { return !FileText(path).empty(); }, kWaitMs)) << Describe(program);
    const nlohmann::json saved = nlohmann::json::parse(FileText(path), nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << FileText(path);

    const ConsoleRun run = RunConsoleProgram(WindowsPath(NIMBELCTL_PROGRAM), {"report"}, FixturePath(kFixture), kWaitMs);
    ASSERT_EQ(run.exitCode, 0u) << run.error;
    const nlohmann::json reported = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_FALSE(reported.is_discarded()) << run.output;
    EXPECT_EQ(WithoutTimes(saved), WithoutTimes(reported)) << "saved:\n" << saved.dump(2) << "\nreported:\n"
                                                           << reported.dump(2);
    EXPECT_EQ(FindMessageBox(program.ProcessId()), nullptr) << "a saved report needs no message";
}

TEST_F(SaveReportTest, AFailureSaysSoAndKeepsTheFileThatWasThere) {
    {
        std::ofstream earlier(path, std::ios::binary);
        earlier << "earlier report\n";
    }
    // The new document is written beside the file first; a folder in its place makes that fail.
    blocker = path + ".partial-" + std::to_string(program.ProcessId());
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    HWND dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog: " << Describe(program);
    SaveAs(dialog);
    // The save dialog asks first whether to replace the file.
    HWND replace = program.WaitForMessageBox(kWaitMs);
    ASSERT_NE(replace, nullptr) << Describe(program);
    ASSERT_TRUE(AnswerMessageBox(replace, kYesButtonId));
    HWND failure = nullptr;
    WaitUntil([&] {
        failure = FindMessageBox(program.ProcessId());
        return failure && failure != replace;
    }, kWaitMs);
    ASSERT_NE(failure, nullptr) << Describe(program);
    EXPECT_EQ(MessageBoxText(failure).rfind("The report could not be saved to " + path + ": ", 0), 0u)
        << MessageBoxText(failure);
    ASSERT_TRUE(AnswerMessageBox(failure, kOkButtonId));
    EXPECT_EQ(FileText(path), "earlier report\n");
}

TEST_F(SaveReportTest, StartsInTheDocumentsFolder) {
    PWSTR known = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &known)));
    char documents[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, known, -1, documents, MAX_PATH, nullptr, nullptr);
    CoTaskMemFree(known);
    HWND dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog: " << Describe(program);
    // The offered name alone, saved where the dialog starts.
    path = std::string(documents) + "\\" + ControlText(dialog, kFileNameId);
    DeleteFileA(path.c_str());
    ASSERT_TRUE(PostMessageA(dialog, WM_COMMAND, IDOK, 0));
    EXPECT_TRUE(WaitUntil([&] { return !FileText(path).empty(); }, kWaitMs)) << path << " stays empty: "
                                                                            << Describe(program);
}

struct ExitCase {
    const char* name;
    std::function<bool(HWND window)> exit;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitWhileChoosingTest : public SaveReportTest, public testing::WithParamInterface<ExitCase> {};

// Each way out closes the save dialog as Cancel does: the program ends and writes nothing, even where
// the dialog was about to save.
TEST_P(ExitWhileChoosingTest, ClosesTheSaveDialogAndWritesNothing) {
    HWND dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr) << "no save dialog: " << Describe(program);
    ASSERT_TRUE(SetControlText(dialog, kFileNameId, path));
    ASSERT_TRUE(GetParam().exit(window));
    ExpectExit(program, 0);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path << " was written";
}

// The commands that the Exit button, the Escape key and the tray menu's Exit send to the window.
INSTANTIATE_TEST_SUITE_P(
    Ways, ExitWhileChoosingTest,
    testing::Values(
        ExitCase{"ExitButton", [](HWND w) { return ClickButton(w, kExitButtonId); }},
        ExitCase{"Escape", [](HWND w) { return PostMessageA(w, WM_COMMAND, IDCANCEL, 0) != FALSE; }},
        ExitCase{"TrayMenuExit", [](HWND w) { return PostMessageA(w, WM_COMMAND, kTrayExitCommand, 0) != FALSE; }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace e2e
