// The link's real way of opening, black-box through the registry of the test's prefix: the "http"
// handler and the ".htm" association point at a recorder that stands in for a browser, or at a
// program that does not exist. These tests change the prefix's associations, so they run alone.
#include "controls/hyperlink.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/link_error_text.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/scoped_registry_value.h"
#include "tests/e2e/driver/wait.h"
#include "tests/wine/support/message_box_watcher.h"

namespace {

constexpr DWORD kOpenTimeoutMs = 20000;
constexpr char kRecorderName[] = "open_recorder.exe";
constexpr char kMissingProgram[] = "\"C:\\nimbel-test\\missing\\browser.exe\"";
constexpr char kTestClass[] = "NimbelTest.LinkPage";
constexpr char kTarget[] = "http://www.example.com/quenlar/support/support.asp";

std::string Recorder() { return "\"" + e2e::WindowsPath(NIMBEL_OPEN_RECORDER) + "\""; }

bool RecorderRunning() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return true;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    bool running = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !running; more = Process32Next(snapshot, &entry))
        running = lstrcmpiA(entry.szExeFile, kRecorderName) == 0;
    CloseHandle(snapshot);
    return running;
}

class HyperlinkOpenTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        logPath = std::string(folder) + "nimbel-opens-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("NIMBEL_OPEN_LOG", logPath.c_str());
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
        text = CreateWindowExA(0, "STATIC", kTarget, WS_CHILD | WS_VISIBLE, 0, 0, 380, 20, host, nullptr, nullptr,
                               nullptr);
    }
    void TearDown() override {
        link.reset();
        DestroyWindow(host);
        DeleteFileA(logPath.c_str());
        ASSERT_FALSE(RecorderRunning()) << "a recorder outlived the test";
    }

    void Associate(const std::string& httpCommand, const std::string& htmCommand) {
        associations.clear();
        associations.push_back(std::make_unique<e2e::ScopedRegistryValue>(HKEY_CLASSES_ROOT,
                                                                         "http\\shell\\open\\command", httpCommand));
        associations.push_back(std::make_unique<e2e::ScopedRegistryValue>(HKEY_CLASSES_ROOT, ".htm", kTestClass));
        associations.push_back(std::make_unique<e2e::ScopedRegistryValue>(
            HKEY_CLASSES_ROOT, std::string(kTestClass) + "\\shell\\open\\command", htmCommand));
        for (const auto& association : associations) ASSERT_TRUE(association->Applied());
    }

    void Activate(const std::string& target = kTarget) {
        link = std::make_unique<CHyperLink>();
        link->url = target;
        link->Attach(text);
        SendMessageA(text, WM_KEYDOWN, VK_SPACE, 0);
    }

    // Every recorder the link started has been started when it returns; once none runs, the log is whole.
    std::vector<std::string> Opens(size_t expected) const {
        e2e::WaitUntil([&] { return Lines().size() >= expected && !RecorderRunning(); }, kOpenTimeoutMs);
        return Lines();
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // What the shell answers for the target with the associations as they are now.
    static int ShellCode(const std::string& target) {
        return static_cast<int>(reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOW)));
    }

    std::string logPath;
    HWND host = nullptr;
    HWND text = nullptr;
    std::unique_ptr<CHyperLink> link;
    std::vector<std::unique_ptr<e2e::ScopedRegistryValue>> associations;
};

TEST_F(HyperlinkOpenTest, TheShellOpensTheTargetAndTheLinkIsVisited) {
    Associate(Recorder() + " \"%1\"", Recorder() + " --htm \"%1\"");
    MessageBoxWatcher boxes;
    Activate();
    EXPECT_EQ(Opens(1), std::vector<std::string>{std::string(" \"") + kTarget + "\""});
    EXPECT_TRUE(link->visited);
    EXPECT_TRUE(boxes.Texts().empty());
}

struct FallbackCase {
    const char* name;
    const char* arguments;  // of the registered command, after the recorder
    const char* recorded;   // with kTarget
};

void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class HyperlinkFallbackTest : public HyperlinkOpenTest, public testing::WithParamInterface<FallbackCase> {};

// The shell cannot start its handler; the program registered for ".htm" gets the target instead.
TEST_P(HyperlinkFallbackTest, TheHtmHandlerOpensTheTarget) {
    Associate(std::string(kMissingProgram) + " \"%1\"", Recorder() + GetParam().arguments);
    MessageBoxWatcher boxes;
    Activate();
    EXPECT_EQ(Opens(1), std::vector<std::string>{GetParam().recorded + std::string(kTarget)});
    EXPECT_TRUE(link->visited);
    EXPECT_TRUE(boxes.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(RegisteredCommands, HyperlinkFallbackTest,
                         testing::Values(FallbackCase{"QuotedPlaceholder", " --htm \"%1\" --after", " --htm  "},
                                         FallbackCase{"BarePlaceholder", " --htm %1", " --htm  "},
                                         FallbackCase{"NoPlaceholder", " --htm", " --htm "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HyperlinkOpenTest, BothFailingShowsTheFallbacksError) {
    Associate(std::string(kMissingProgram) + " \"%1\"", std::string(kMissingProgram) + " \"%1\"");
    MessageBoxWatcher boxes;
    Activate();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't open link:\n\nThe specified file was not found."});
    EXPECT_FALSE(link->visited);
}

// An association without a command is a fallback that cannot be read: the shell's own code is shown.
TEST_F(HyperlinkOpenTest, AnUnreadableFallbackShowsTheShellsError) {
    Associate(std::string(kMissingProgram) + " \"%1\"", Recorder() + " \"%1\"");
    associations.pop_back();
    const int shellCode = ShellCode(kTarget);
    ASSERT_LE(shellCode, 32) << "the shell opened the target";
    MessageBoxWatcher boxes;
    Activate();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LinkErrorMessage(shellCode)});
    EXPECT_TRUE(Opens(0).empty());
    EXPECT_FALSE(link->visited);
}

// A command line that would not fit its 520 bytes is not started, not cut short.
TEST_F(HyperlinkOpenTest, ATooLongFallbackCommandIsRefused) {
    Associate(std::string(kMissingProgram) + " \"%1\"", Recorder() + " \"%1\"");
    const std::string target = std::string(kTarget) + "?" + std::string(500, 'q');
    const int shellCode = ShellCode(target);
    MessageBoxWatcher boxes;
    Activate(target);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LinkErrorMessage(shellCode)});
    EXPECT_TRUE(Opens(0).empty());
    EXPECT_FALSE(link->visited);
}

struct RefusedCase {
    const char* name;
    std::string target;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class HyperlinkRefusalTest : public HyperlinkOpenTest, public testing::WithParamInterface<RefusedCase> {};

// Neither the shell nor the fallback gets anything but a web address: the recorder itself, which
// either would start, never runs.
TEST_P(HyperlinkRefusalTest, OnlyWebTargetsAreOpened) {
    Associate(Recorder() + " \"%1\"", Recorder() + " \"%1\"");
    MessageBoxWatcher boxes;
    Activate(GetParam().target);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Can't open link:\n\nThe operating system denied\naccess to the specified file."});
    EXPECT_TRUE(Opens(0).empty());
    EXPECT_FALSE(link->visited);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HyperlinkRefusalTest,
    testing::Values(RefusedCase{"ProgramPath", e2e::WindowsPath(NIMBEL_OPEN_RECORDER)},
                    RefusedCase{"FileAddress", "file:///" + e2e::WindowsPath(NIMBEL_OPEN_RECORDER)},
                    RefusedCase{"CommandLine", Recorder() + " --command"},
                    RefusedCase{"WebAddressWithArguments", std::string(kTarget) + " --extra"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
