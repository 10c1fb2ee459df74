#pragma once
// The tab pages of the main window: dialogs inside its tab control, told apart by a control each holds.
#include <windows.h>

namespace e2e {

constexpr int kPageHostId = 3002;
constexpr int kGeneralGroupId = 1064;   // only the General page has it
constexpr int kLineSpeedId = 1013;      // both statistics pages
constexpr int kCrcErrorsId = 1028;      // the extended statistics page alone
constexpr int kThroughputStartId = 1036;  // only the NetCheck page has it
constexpr int kHomeLinkId = 3046;         // only the Support page has it

// The page that holds a control with `controlId`; null if none.
HWND FindPage(HWND mainWindow, int controlId);
// The same once the program has made it and placed it in the tab's display area, which it does when
// the page is whole: only the General page is there when the window first shows. Null if it has not
// come within timeoutMs.
HWND WaitForPage(HWND mainWindow, int controlId, DWORD timeoutMs);

// Shown: the page's own style, whatever its parents are.
bool PageShown(HWND page);

}  // namespace e2e
