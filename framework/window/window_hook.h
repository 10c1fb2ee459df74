#pragma once
// A procedure of ours in front of a window's own, for a window of this thread, as the common
// controls' SetWindowSubclass puts one, but found again through a table of the thread's hooked
// windows instead of a window property: under Wine each property lookup is a request to the server,
// and a subclassed control made two of them for every message it got. One hook per window; it goes
// with the window.
#include <windows.h>

// Answers true when it has handled the message, with `result` as the answer; otherwise the window's
// own procedure gets it. Messages come in the window's own character set, which the hook keeps.
using WindowHookProcedure = bool (*)(void* data, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT& result);

// False when the window is not this thread's or already has a hook.
bool HookWindow(HWND window, WindowHookProcedure procedure, void* data);

// From now on the window's own procedure gets every message. Safe inside the hook's procedure.
void UnhookWindow(HWND window);

// What `procedure` was given for the window, or null when the window has no such hook.
void* WindowHookData(HWND window, WindowHookProcedure procedure);

// The window's own procedure, for a hook that lets it handle a message first.
LRESULT CallWindowOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
