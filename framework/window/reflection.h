#pragma once
#include <windows.h>

// Hands a control's WM_NOTIFY, WM_COMMAND or WM_CTLCOLORSTATIC back to the control's own wrapper, if it
// has one that takes it.
bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
