// The installed program as the package left it, run by msi_test.sh in its prefix: the Start menu
// shortcut, and the main window with the simulator's adapters and the ping control, which only the
// package's registration can serve in that prefix. NIMBEL_INSTALL_DIR names the installed folder and
// NIMBEL_FIXTURE the demo fixture, both as Windows paths.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/nimbel_process.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/window_search.h"

namespace e2e {
namespace {

// Cold starts under a loaded Wine take seconds; these only bound a hung program.
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr int kExitButtonId = 1;
constexpr int kSelectorId = 1006;

std::string Variable(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? value : "";
}

// Folder paths compare without case and without a closing backslash.
std::string Folder(std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    CharLowerA(path.data());
    return path;
}

class InstalledProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(installDir.empty()) << "NIMBEL_INSTALL_DIR names the installed folder";
        ASSERT_FALSE(fixture.empty()) << "NIMBEL_FIXTURE names the fixture";
    }

    const std::string installDir = Variable("NIMBEL_INSTALL_DIR");
    const std::string fixture = Variable("NIMBEL_FIXTURE");
};

TEST_F(InstalledProgram, TheStartMenuShortcutStartsItInItsFolder) {
    // The machine's Start menu for a per-machine package; Wine's installer uses the user's.
    std::vector<std::string> shortcuts;
    for (int folderId : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
        char folder[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder))) continue;
        const std::string shortcut = std::string(folder) + "\\Nimbel.lnk";
        if (GetFileAttributesA(shortcut.c_str()) != INVALID_FILE_ATTRIBUTES) shortcuts.push_back(shortcut);
    }
    ASSERT_EQ(shortcuts.size(), 1u) << "one Nimbel.lnk in the Start menu's programs";

    ASSERT_HRESULT_SUCCEEDED(CoInitialize(nullptr));
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    char target[MAX_PATH] = {};
    char workingFolder[MAX_PATH] = {};
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
        const std::wstring path(shortcuts[0].begin(), shortcuts[0].end());
        result = file->Load(path.c_str(), STGM_READ);
    }
    if (SUCCEEDED(result)) result = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (SUCCEEDED(result)) result = link->GetWorkingDirectory(workingFolder, MAX_PATH);
    if (file) file->Release();
    if (link) link->Release();
    CoUninitialize();
    ASSERT_HRESULT_SUCCEEDED(result) << shortcuts[0];
    EXPECT_EQ(Folder(target), Folder(installDir + "\\nimbel.exe")) << shortcuts[0];
    EXPECT_EQ(Folder(workingFolder), Folder(installDir)) << shortcuts[0];
}

TEST_F(InstalledProgram, ShowsTheAdaptersAndHostsThePingControl) {
    NimbelProcess program;
    ASSERT_TRUE(program.Start(installDir + "\\nimbel.exe", fixture)) << installDir;
    const HWND window = program.WaitForMainWindow(kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window"
                               << (FindMessageBox(program.ProcessId())
                                       ? ": message box \"" + MessageBoxText(FindMessageBox(program.ProcessId())) + '"'
                                       : std::string());
    const std::vector<std::string> demoAdapters = {"(Dev ID: 2) Quenlar QN7250 Fast Ethernet Adapter",
                                                   "(Dev ID: 7) Quenlar QN7477 PCI Ethernet Adapter"};
    EXPECT_EQ(ComboItems(window, kSelectorId), demoAdapters);

    const HWND netCheck = WaitForPage(window, kThroughputStartId, kStartTimeoutMs);
    ASSERT_NE(netCheck, nullptr) << "no NetCheck page";
    bool hostsControl = false;
    for (HWND child : ChildWindows(netCheck)) hostsControl = hostsControl || ClassName(child) == "NimbelPingControl";
    EXPECT_TRUE(hostsControl) << "the NetCheck page holds no ping control";

    ASSERT_TRUE(ClickButton(window, kExitButtonId));
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs, &exitCode)) << "no exit";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace e2e
