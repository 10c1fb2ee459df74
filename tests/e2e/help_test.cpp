// Help opens the page that ships beside the program with the shell's "open" verb. The test makes
// the ".htm" handler a command that copies the file it is given, so the copy shows which file was
// opened. It changes the prefix's ".htm" association while it runs, so it must run alone.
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
constexpr char kHandlerClass[] = "NimbelTest.HelpPage";

class HelpTest : public ProgramTest {};

TEST_F(HelpTest, OpensThePageBesideTheProgram) {
    const std::string programPath = ProgramPath();
    const std::string page = programPath.substr(0, programPath.find_last_of('\\')) + "\\nimbel.htm";
    ASSERT_NE(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;

    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string copy = std::string(folder) + "nimbel-help-" + std::to_string(GetCurrentProcessId()) + ".htm";
    DeleteFileA(copy.c_str());
    ScopedRegistryValue association(HKEY_CLASSES_ROOT, ".htm", kHandlerClass);
    ScopedRegistryValue handler(HKEY_CLASSES_ROOT, std::string(kHandlerClass) + "\\shell\\open\\command",
                                "C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"" + copy + "\"");
    ASSERT_TRUE(association.Applied() && handler.Applied());

    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
    ASSERT_TRUE(ClickButton(window, kHelpButtonId));
    EXPECT_TRUE(WaitUntil([&] { return GetFileAttributesA(copy.c_str()) != INVALID_FILE_ATTRIBUTES; }, kOpenTimeoutMs))
        << "nothing opened the page: " << Describe(program);
    EXPECT_EQ(FindMessageBox(program.ProcessId()), nullptr) << Describe(program);
    EXPECT_EQ(FileText(copy), FileText(page));
    DeleteFileA(copy.c_str());
    ExitWithTheExitButton();
}

}  // namespace
}  // namespace e2e
