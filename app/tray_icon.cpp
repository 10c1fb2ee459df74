#include "app/tray_icon.h"

#include <cstring>

namespace {

constexpr UINT kTrayIconId = 150;
constexpr char kTip[] = "Quenlar Nimbel";

// The shell version 5 layout with its 128-character tip: 488 bytes in a 32-bit program, 504 in a
// 64-bit one, where the window and icon handles are 8 bytes wide.
constexpr DWORD kRecordSize = NOTIFYICONDATAA_V2_SIZE;
static_assert(kRecordSize == (sizeof(void*) == 8 ? 504 : 488), "the shell version 5 record");

}  // namespace

void TrayIcon::Add(HWND window, HICON icon, UINT callbackMessage) {
    record = NOTIFYICONDATAA{};
    record.cbSize = kRecordSize;
    record.hWnd = window;
    record.uID = kTrayIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = callbackMessage;
    record.hIcon = icon;
    std::strcpy(record.szTip, kTip);
    // The shell's answer is not examined: without an icon the program runs on.
    Shell_NotifyIconA(NIM_ADD, &record);
    present = true;
}

void TrayIcon::Delete() {
    if (!present) return;
    Shell_NotifyIconA(NIM_DELETE, &record);
    present = false;
}
