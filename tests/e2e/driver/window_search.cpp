/*
 * Collects window handles into vectors first and filters them afterwards, so a search is a plain
 * loop that returns the first match or null. The searches within one process start from its
 * top-level windows and accept visible dialogs, told apart by caption or by the controls they
 * hold. The crash report belongs to another process, so its search covers all top-level windows
 * and compares the parent of the window's process. Nothing is cached: a result holds only for the
 * moment of the call.
 */
#include "tests/e2e/driver/window_search.h"

#include <tlhelp32.h>

#include "tests/e2e/driver/controls.h"

namespace e2e {
namespace {

constexpr int kSelectorId = 1006;
constexpr char kDialogClass[] = "#32770";
constexpr char kCrashDialogTitle[] = "Program Error";

// Returning TRUE keeps the enumeration going to its end.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

DWORD WindowProcess(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// Wine's debugger is started by the process that crashed.
DWORD ParentProcess(DWORD processId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == processId) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

bool IsVisibleDialog(HWND window) { return IsWindowVisible(window) && ClassName(window) == kDialogClass; }

bool HasMessageText(HWND dialog) {
    // The id can come back as -1 or as 65535; the low 16 bits are 0xFFFF for both.
    for (HWND child : ChildWindows(dialog))
        if ((GetDlgCtrlID(child) & 0xFFFF) == kMessageBoxTextId && ClassName(child) == "Static") return true;
    return false;
}

}  // namespace

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> TopLevelWindows(DWORD processId) {
    std::vector<HWND> own;
    for (HWND window : TopLevelWindows())
        if (WindowProcess(window) == processId) own.push_back(window);
    return own;
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    // Reaches nested children too, not just the direct ones.
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string ClassName(HWND window) {
    char name[256] = {};
    return GetClassNameA(window, name, sizeof name) > 0 ? name : "";
}

std::string Title(HWND window) {
    char title[512] = {};
    return GetWindowTextA(window, title, sizeof title) > 0 ? title : "";
}

HWND FindMainWindow(DWORD processId) {
    // A main window hidden to the tray is not found, since IsVisibleDialog rejects it.
    for (HWND window : TopLevelWindows(processId))
        if (IsVisibleDialog(window) && GetDlgItem(window, kSelectorId) && Title(window) == "Nimbel")
            return window;
    return nullptr;
}

HWND FindMessageBox(DWORD processId) {
    // The main window is a visible dialog as well; the selector check rules it out.
    for (HWND window : TopLevelWindows(processId))
        if (IsVisibleDialog(window) && !GetDlgItem(window, kSelectorId) && HasMessageText(window))
            return window;
    return nullptr;
}

HWND FindDialog(DWORD processId, const std::string& title) {
    for (HWND window : TopLevelWindows(processId))
        if (IsVisibleDialog(window) && Title(window) == title) return window;
    return nullptr;
}

HWND FindAboutBox(DWORD processId) {
    return FindDialog(processId, "About Nimbel");
}

HWND FindCrashDialog(DWORD processId) {
    // The process snapshot in ParentProcess is taken only for windows that already pass the class
    // and caption tests.
    for (HWND window : TopLevelWindows())
        if (IsVisibleDialog(window) && Title(window) == kCrashDialogTitle &&
            ParentProcess(WindowProcess(window)) == processId)
            return window;
    return nullptr;
}

}  // namespace e2e
