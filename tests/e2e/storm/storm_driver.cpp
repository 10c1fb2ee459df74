// Drives a running nimbel.exe through storms of user actions and watches whether it ends by itself:
// the selector changed and a tab chosen every 50 ms for a while, then Hide and Open cycles through
// the tray (its icon's click and its menu's Open), then a watch. Not a test of the test command:
// it runs for minutes. Usage: nimbel_storm_driver [STORM_SECONDS [CYCLES [WATCH_SECONDS]]]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/nimbel_process.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/tray.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace {

// Pause between storm steps, so 30 s gives at most about 600 of them.
constexpr DWORD kStepMs = 50;
constexpr DWORD kChangeTimeoutMs = 10000;

// Tick count that Say subtracts; main sets it before anything is reported, otherwise the times
// would count from system start.
ULONGLONG started = 0;

// Flushes after each line so that progress shows at once even when the output goes to a file or
// pipe.
void Say(const std::string& text) {
    std::printf("%7.1f s  %s\n", (GetTickCount64() - started) / 1000.0, text.c_str());
    std::fflush(stdout);
}

// Ends the run with the program's state when it has ended by itself.
void CheckRunning(const e2e::NimbelProcess& program, const char* during) {
    // Returns at once while the program runs, so the loops can call it at every step.
    if (!program.HasExited()) return;
    DWORD code = 0;
    // The process has already ended, so a zero wait is enough to collect its exit code.
    program.WaitForExit(0, &code);
    Say(std::string("the program ended by itself during ") + during + ", exit code " + std::to_string(code));
    const std::vector<std::string> log = program.CallLog();
    // Keeps the last 40 calls: a log of 100 starts at 60. The size is compared first because the
    // unsigned subtraction would wrap on a shorter log.
    const size_t from = log.size() > 40 ? log.size() - 40 : 0;
    for (size_t i = from; i < log.size(); ++i) std::printf("  %s\n", log[i].c_str());
    // 2 marks a program that ended by itself; main returns 1 when it fails to start, shows no
    // window or does not exit.
    std::exit(2);
}

bool WaitShown(HWND window, bool shown) {
    // IsWindowVisible returns a BOOL whose true value need not be 1, so it is reduced to a bool
    // before the comparison.
    return e2e::WaitUntil([&] { return (IsWindowVisible(window) != FALSE) == shown; }, kChangeTimeoutMs);
}

bool OpenThroughTheMenu(const e2e::NimbelProcess& program, HWND window) {
    if (!e2e::SendTrayMouse(window, WM_RBUTTONUP)) return false;
    HWND menu = nullptr;
    // The menu appears some time after the click, so the search is repeated; the lambda leaves the
    // handle it found in menu for the choice below.
    if (!e2e::WaitUntil([&] { return (menu = e2e::FindPopupMenu(program.ProcessId())) != nullptr; },
                        kChangeTimeoutMs))
        return false;
    return e2e::ChooseMenuItem(menu, 1);
}

}  // namespace

int main(int argc, char** argv) {
    // An argument that is not a number reads as 0, which leaves the storm without a step.
    const DWORD stormSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 100;
    const DWORD watchSeconds = argc > 3 ? std::atoi(argv[3]) : 180;
    started = GetTickCount64();

    e2e::NimbelProcess program;
    if (!program.Start(e2e::ProgramPath(), e2e::SourcePath("simulator/fixtures/demo.json"))) return 1;
    HWND window = program.WaitForMainWindow(e2e::kStartTimeoutMs);
    if (!window) {
        Say("no main window: " + e2e::Describe(program));
        return 1;
    }
    // The storm starts only after this wait, not as soon as the window shows.
    e2e::WaitForIdle(program.ProcessId(), e2e::kStartTimeoutMs);
    HWND selector = GetDlgItem(window, IDC_ADAPTER_SELECTOR);
    HWND tabs = GetDlgItem(window, IDC_PAGE_HOST);
    Say("main window up; storm for " + std::to_string(stormSeconds) + " s");

    int step = 0;
    // The ull suffix makes the product 64 bits wide, matching the tick count.
    for (const ULONGLONG end = GetTickCount64() + stormSeconds * 1000ull; GetTickCount64() < end; ++step) {
        DWORD_PTR reply = 0;
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE is posted separately. The
        // timeout keeps a hung window from blocking this driver too.
        SendMessageTimeoutA(selector, CB_SETCURSEL, step % 2, 0, SMTO_ABORTIFHUNG, e2e::kReplyTimeoutMs, &reply);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ADAPTER_SELECTOR, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(selector));
        // The tab changes every third step and the adapter every step, so six steps go through all
        // four pairs: steps 0 to 2 use tab 0 with adapters 0, 1, 0, and steps 3 to 5 use tab 1
        // with 1, 0, 1.
        e2e::ChooseTab(tabs, (step / 3) % 2);
        CheckRunning(program, "the selector and tab storm");
        Sleep(kStepMs);
    }
    Say("storm done after " + std::to_string(step) + " steps; " + std::to_string(cycles) + " Hide and Open cycles");

    for (int cycle = 0; cycle < cycles; ++cycle) {
        e2e::ClickButton(window, IDC_HIDE);
        // A missed change is reported and the cycles go on; only the program's own end stops them.
        if (!WaitShown(window, false)) Say("cycle " + std::to_string(cycle) + ": Hide left the window shown");
        CheckRunning(program, "the Hide and Open cycles");
        // Even cycles reopen by the icon's click, odd ones by its menu.
        const bool byMenu = cycle % 2 == 1;
        if (byMenu ? !OpenThroughTheMenu(program, window) : !e2e::SendTrayMouse(window, WM_LBUTTONDOWN))
            Say("cycle " + std::to_string(cycle) + ": no tray action");
        if (!WaitShown(window, true))
            Say("cycle " + std::to_string(cycle) + (byMenu ? ": the menu's Open" : ": the icon's click") +
                " left the window hidden");
        CheckRunning(program, "the Hide and Open cycles");
    }
    Say("cycles done; watching for " + std::to_string(watchSeconds) + " s");

    DWORD ignored = 0;
    program.WaitForExit(watchSeconds * 1000, &ignored);  // returns early if it ends
    // Tells an early end from a watch that ran its full time, since the wait's own result is not
    // used.
    CheckRunning(program, "the watch");
    Say("still running; Exit");
    e2e::ClickButton(window, e2e::kExitButtonId);
    DWORD code = 0;
    if (!program.WaitForExit(e2e::kExitTimeoutMs, &code)) {
        Say("no exit: " + e2e::Describe(program));
        return 1;
    }
    Say("ended with " + std::to_string(code) + " after Exit");
    return 0;
}
