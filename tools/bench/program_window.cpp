/*
 * Finds the measured program's dialog by process and window class, reads its control texts to tell
 * whether the first results are shown, and times its exit. The lookups answer at once for the
 * current state, so callers repeat them until they succeed; ClickExit does its own waiting.
 */
#include "tools/bench/program_window.h"

#include "resources/resource.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/window_search.h"
#include "tools/bench/timing.h"

namespace bench {
namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kBaselineTextId = 1000;
constexpr int kExitId = IDOK;

// The General page's fields that the demo's first adapter fills.
constexpr int kGeneralFields[] = {IDC_IP_ADDRESS, IDC_SUBNET_MASK, IDC_GATEWAY,     IDC_DNS_SERVERS,
                                  IDC_HOST_NAME,  IDC_DOMAIN,      IDC_DHCP_STATE,  IDC_MAC_ADDRESS,
                                  IDC_HARDWARE_STATUS, IDC_IRQ,    IDC_IO_RANGE,    IDC_MEMORY_RANGE};

}  // namespace

DWORD WindowProcess(HWND window) {
    DWORD processId = 0;
    // Leaves processId at 0 when the window is null or already gone.
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

bool IsDialog(HWND window) { return e2e::ClassName(window) == kDialogClass; }

HWND ShownDialog(DWORD processId) {
    for (HWND window : e2e::TopLevelWindows(processId))
        if (IsWindowVisible(window) && IsDialog(window)) return window;
    return nullptr;
}

bool Filled(HWND window, bool baseline) {
    if (baseline) return !e2e::ControlText(window, kBaselineTextId).empty();
    // Without the page the answer is "not filled yet", so a caller can start asking before the
    // page exists.
    HWND page = e2e::FindPage(window, e2e::kGeneralGroupId);
    if (!page) return false;
    for (int id : kGeneralFields)
        if (e2e::ControlText(page, id).empty()) return false;
    return true;
}

ExitTimes ClickExit(HWND window, HANDLE process) {
    ExitTimes times;
    const double clicked = Now();
    e2e::ClickButton(window, kExitId);
    // The wait is also the polling pause: the process's end wakes it at once, while hiding is
    // noticed only between waits, up to about kPollMs late.
    while (WaitForSingleObject(process, kPollMs) == WAIT_TIMEOUT) {
        if (times.hidden < 0 && !IsWindowVisible(window)) times.hidden = Now() - clicked;
        if (Now() - clicked > kGiveUpMs) break;
    }
    times.ended = Now() - clicked;
    // The process can end before a poll sees the window hidden; the end then counts as the moment
    // of hiding.
    if (times.hidden < 0) times.hidden = times.ended;
    return times;
}

}  // namespace bench
