// What Windows and its user see of the shipped program: the version resource and the manifest, the
// About box in step with the version, and no automation class made known by a running program.
#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

#include "app/automation_ids.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

// Compares the program file's resources with values fixed at build time, and drives a running copy
// for what only a live process can show. VersionResource and ManifestText read the file without
// starting it and give an empty result when something is absent, so the cases assert on that
// before they look at details. The cases that need a process start it through the fixture, wait
// for its main window and end it with the Exit button. The version text is the common reference:
// VersionNumbers turns it into the binary form, and the About box must contain it as written.
constexpr DWORD kAboutTimeoutMs = 15000;
constexpr WPARAM kAboutCommand = 16;
const std::string kVersion = NIMBEL_VERSION;

class VersionResource {
public:
    // A size of 0 means that the version data could not be found; the second call is then skipped
    // and the object stays invalid.
    explicit VersionResource(const std::string& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
        data.resize(size);
        valid = size && GetFileVersionInfoA(file.c_str(), 0, size, data.data());
    }
    bool Valid() const { return valid; }
    // The pointer returned leads into this object's buffer, so it must not outlive the object.
    const VS_FIXEDFILEINFO* Fixed() {
        void* block = nullptr;
        UINT length = 0;
        if (!valid || !VerQueryValueA(data.data(), "\\", &block, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(block);
    }
    // Looks in one language and code page block only; a string stored under another block comes
    // back empty, as a missing one does.
    std::string Text(const std::string& name) {
        void* block = nullptr;
        UINT length = 0;
        const std::string path = "\\StringFileInfo\\040904B0\\" + name;
        if (!valid || !VerQueryValueA(data.data(), path.c_str(), &block, &length) || !length) return {};
        return static_cast<const char*>(block);
    }

private:
    std::vector<char> data;
    bool valid = false;
};

// The numbers of "2.0" or "2.0.1", filled up with zeros to four.
std::vector<DWORD> VersionNumbers(const std::string& text) {
    std::vector<DWORD> numbers;
    size_t at = 0;
    while (at <= text.size() && numbers.size() < 4) {
        // stoul stops at the dot, so "2.0.1" is read from positions 0, 2 and 4 and gives 2, 0, 1,
        // then 0 by the resize. A part without digits throws.
        numbers.push_back(std::stoul(text.substr(at)));
        const size_t dot = text.find('.', at);
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    numbers.resize(4, 0);
    return numbers;
}

std::string ManifestText(const std::string& file) {
    // Mapped as data, the file gives up its resources without any of its code running.
    HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string text;
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        // The resource carries its length, not a terminating zero, and its memory goes with the
        // module, so the text is copied before FreeLibrary.
        if (data) text.assign(data, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// Some cases run the program; the others read its file.
class ReleaseTest : public ProgramTest {};

TEST_F(ReleaseTest, TheVersionResource) {
    VersionResource version(ProgramPath());
    ASSERT_TRUE(version.Valid()) << ProgramPath();
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    const std::vector<DWORD> numbers = VersionNumbers(kVersion);
    // MAKELONG takes the low word first: 2.0.1 gives 0x00020000 here and 0x00010000 in the lower
    // half.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(numbers[1], numbers[0]));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(numbers[3], numbers[2]));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(version.Text("ProductName"), "Nimbel");
    EXPECT_EQ(version.Text("ProductVersion"), kVersion);
    EXPECT_EQ(version.Text("FileVersion"), kVersion);
    EXPECT_EQ(version.Text("OriginalFilename"), "nimbel.exe");
    EXPECT_EQ(version.Text("CompanyName"), "Quenlar");
}

TEST_F(ReleaseTest, TheManifestAsksForTheUsersOwnRights) {
    const std::string manifest = ManifestText(ProgramPath());
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << ProgramPath();
    // A plain text search, so the manifest's quotes and spacing must match exactly.
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(system), std::string::npos) << system;
}

TEST_F(ReleaseTest, TheAboutBoxShowsTheVersion) {
    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
    // Posted, not sent: a sent message would hold the test until the program had handled the
    // command.
    ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, kAboutCommand, 0));
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (about = FindAboutBox(program.ProcessId())) != nullptr; }, kAboutTimeoutMs))
        << Describe(program);
    std::vector<std::string> texts;
    for (HWND child : ChildWindows(about)) texts.push_back(WindowText(child));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Nimbel Version " + kVersion), texts.end());
    ASSERT_TRUE(ClickButton(about, kOkButtonId));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, kAboutTimeoutMs));
    ExitWithTheExitButton();
}

// Nothing registers the proxy's class or name, and the running program offers no class object.
TEST_F(ReleaseTest, NoAutomationClassIsMadeKnown) {
    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
    // Needed before the COM calls below; those use EXPECT, so a mismatch still reaches
    // CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IClassFactory* factory = nullptr;
    // Asked while the program runs, so a class object it had registered for other processes would
    // be found too.
    EXPECT_EQ(CoGetClassObject(ProxyClassId, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              REGDB_E_CLASSNOTREG);
    if (factory) factory->Release();
    CLSID named{};
    EXPECT_EQ(CLSIDFromProgID(L"Nimbel2.Application", &named), CO_E_CLASSSTRING);
    CoUninitialize();
    ExitWithTheExitButton();
}

}  // namespace
}  // namespace e2e
