#pragma once
// The tab control of another process's window: its titles, its selection, and choosing a tab as a
// click would (the control then tells its parent, as it does for the user).
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Titles left to right; empty when they cannot be read.
std::vector<std::string> TabTitles(HWND tabs);
// -1 when none is selected or the control does not answer.
int SelectedTab(HWND tabs);
bool ChooseTab(HWND tabs, int index);
// The area below the tabs and inside the border that the control leaves for a page, in its client
// coordinates; false when the control does not answer.
bool TabDisplayArea(HWND tabs, RECT& area);

}  // namespace e2e
