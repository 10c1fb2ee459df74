#pragma once
// Reading and pressing controls of another process's windows. Every call that sends waits at most
// kReplyTimeoutMs, so a hung program fails the test instead of hanging it.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

constexpr UINT kReplyTimeoutMs = 5000;
constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);

// Items of a combo box in list order.
std::vector<std::string> ComboItems(HWND dialog, int id);

// CB_ERR (-1) when nothing is selected or the control is missing.
int ComboSelection(HWND dialog, int id);

// As the user types it: the edit's whole text.
bool SetControlText(HWND dialog, int id, const std::string& text);

// Posted, not sent: a handler that opens a modal box would otherwise block the caller.
bool ClickButton(HWND dialog, int id);

std::string MessageBoxText(HWND box);
bool AnswerMessageBox(HWND box, int buttonId);

}  // namespace e2e
