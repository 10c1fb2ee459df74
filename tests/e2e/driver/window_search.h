#pragma once
// Finding the program's windows from outside: top-level windows by process, the main window,
// message boxes and Wine's crash report among them.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

std::vector<HWND> TopLevelWindows();
std::vector<HWND> TopLevelWindows(DWORD processId);
std::vector<HWND> ChildWindows(HWND parent);
std::string ClassName(HWND window);
// The caption as the system keeps it; asks nothing of the window, so a hung program cannot block it.
std::string Title(HWND window);

// The visible dialog titled "Nimbel" that holds the adapter selector; null while there is none.
HWND FindMainWindow(DWORD processId);

// A visible dialog whose text is a Static with id 0xFFFF, as MessageBox builds it; null if none.
HWND FindMessageBox(DWORD processId);

// A visible dialog of the process with that caption ("Save As", say); null if none.
HWND FindDialog(DWORD processId, const std::string& title);

// The About box of the process, titled "About Nimbel"; null while there is none.
HWND FindAboutBox(DWORD processId);

// The report that Wine's debugger shows when that process crashes; null if none.
HWND FindCrashDialog(DWORD processId);

}  // namespace e2e
