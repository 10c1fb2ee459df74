// Help opens the page that ships beside the program with the shell's "open" verb, and when nothing
// can open it, says why. The tests give ".htm" a class of their own: a stand-in browser that writes
// down what it was started with, or a class that nothing opens. They change the prefix's ".htm"
// association while they run, so they must run alone.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/files.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/scoped_registry_value.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr int kHelpButtonId = 57670;
constexpr DWORD kOpenTimeoutMs = 15000;
constexpr char kStandInClass[] = "NimbelTest.HelpPage";
constexpr char kUnopenableClass[] = "NimbelTest.NoHandler";

std::string HelpPagePath() {
    const std::string programPath = ProgramPath();
    return programPath.substr(0, programPath.find_last_of('\\')) + "\\nimbel.htm";
}

std::string TempFile(const std::string& name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + "-" + std::to_string(GetCurrentProcessId()) + ".txt";
}

// The line a command wrote, without its quotes and line end.
std::string WrittenArgument(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// The system's sentence for an error, without its line end.
std::string SystemSentence(DWORD error) {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    return WrittenArgument(text);
}

class HelpTest : public ProgramTest {};

TEST_F(HelpTest, StartsTheBrowserWithThePageBesideTheProgram) {
    const std::string page = HelpPagePath();
    ASSERT_NE(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
    const std::string record = TempFile("nimbel-help");
    DeleteFileA(record.c_str());
    ScopedRegistryValue association(HKEY_CLASSES_ROOT, ".htm", kStandInClass);
    ScopedRegistryValue browser(HKEY_CLASSES_ROOT, std::string(kStandInClass) + "\\shell\\open\\command",
                                "C:\\windows\\system32\\cmd.exe /c echo \"%1\">\"" + record + "\"");
    ASSERT_TRUE(association.Applied() && browser.Applied());

    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
    ASSERT_TRUE(ClickButton(window, kHelpButtonId));
    EXPECT_TRUE(WaitUntil([&] { return !WrittenArgument(FileText(record)).empty(); }, kOpenTimeoutMs))
        << "no browser was started: " << Describe(program);
    EXPECT_EQ(WrittenArgument(FileText(record)), page);
    EXPECT_EQ(FindMessageBox(program.ProcessId()), nullptr) << Describe(program);
    DeleteFileA(record.c_str());
    ExitWithTheExitButton();
}

TEST_F(HelpTest, WithNothingToOpenThePageSaysWhy) {
    const std::string page = HelpPagePath();
    ScopedRegistryValue association(HKEY_CLASSES_ROOT, ".htm", kUnopenableClass);
    ASSERT_TRUE(association.Applied());
    // The shell answers anyone who asks the same that no program is associated with the page.
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = "open";
    execute.lpFile = page.c_str();
    ASSERT_FALSE(ShellExecuteExA(&execute)) << "something opens the page of class " << kUnopenableClass;
    ASSERT_EQ(reinterpret_cast<INT_PTR>(execute.hInstApp), SE_ERR_NOASSOC);
    const std::string reason = SystemSentence(ERROR_NO_ASSOCIATION);
    ASSERT_FALSE(reason.empty());

    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
    ASSERT_TRUE(ClickButton(window, kHelpButtonId));
    HWND box = program.WaitForMessageBox(kOpenTimeoutMs);
    ASSERT_NE(box, nullptr) << Describe(program);
    const std::string said = MessageBoxText(box);
    EXPECT_EQ(said.rfind("Can't open the help page " + page + ": " + reason, 0), 0u) << said;
    ASSERT_TRUE(AnswerMessageBox(box, kOkButtonId));
    ExitWithTheExitButton();
}

}  // namespace
}  // namespace e2e
