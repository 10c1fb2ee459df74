// The tray icon as the shell shows it: identifier 150 of its window, the tip "Quenlar Nimbel", and
// every mouse message on it reaching the window as the callback message with that identifier;
// added once, deleted once. Under Wine the icon sits in the standalone tray of its desktop process.
#include "app/tray_icon.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/taskbar_message.h"
#include "tests/e2e/driver/remote_memory.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/tray_icon_probe.h"

namespace {

constexpr char kOwnerClass[] = "NimbelTrayIconTestOwner";
constexpr UINT kReplyTimeoutMs = 5000;
constexpr SIZE_T kTipBytes = 256;

using Callback = std::pair<WPARAM, LPARAM>;
std::vector<Callback> callbacks;

// Pointer moves are left out: the shell reports one whenever the display's pointer, which other
// tests move, happens to rest on the icon.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TaskbarMessage() && lParam != WM_MOUSEMOVE) callbacks.emplace_back(wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND NewOwner() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kOwnerClass;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, kOwnerClass, "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

// The text of the shell's tooltip for the icon window, read from the shell's tooltip control.
std::string TipOf(HWND iconWindow) {
    DWORD shell = 0;
    GetWindowThreadProcessId(iconWindow, &shell);
    for (HWND tip = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr); tip;
         tip = FindWindowExA(nullptr, tip, TOOLTIPS_CLASSA, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tip, &owner);
        if (owner != shell) continue;
        e2e::RemoteMemory block(shell, sizeof(TTTOOLINFOA) + kTipBytes);
        if (!block.Valid()) return {};
        DWORD_PTR count = 0;
        SendMessageTimeoutA(tip, TTM_GETTOOLCOUNT, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &count);
        for (DWORD_PTR i = 0; i < count; ++i) {
            TTTOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            tool.lpszText = static_cast<char*>(block.At(sizeof tool));
            DWORD_PTR found = 0;
            if (!block.Write(0, &tool, sizeof tool) ||
                !SendMessageTimeoutA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(block.At(0)), SMTO_ABORTIFHUNG,
                                     kReplyTimeoutMs, &found) ||
                !found || !block.Read(0, &tool, sizeof tool))
                continue;
            if (tool.hwnd == iconWindow) return block.ReadText(sizeof tool, kTipBytes);
        }
    }
    return {};
}

class TrayIconTest : public testing::Test {
protected:
    void SetUp() override {
        callbacks.clear();
        owner = NewOwner();
        ASSERT_NE(owner, nullptr);
        icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
    }
    void TearDown() override {
        tray.Delete();
        DestroyWindow(owner);
    }

    HWND owner = nullptr;
    HICON icon = nullptr;
    TrayIcon tray;
};

TEST_F(TrayIconTest, TheShellHoldsIdentifier150OfItsWindow) {
    tray.Add(owner, icon, TaskbarMessage());
    EXPECT_TRUE(TrayIconPresent(owner, kTrayIconId));
    EXPECT_FALSE(TrayIconPresent(owner, kTrayIconId + 1));
    HWND other = NewOwner();
    EXPECT_FALSE(TrayIconPresent(other, kTrayIconId));
    DestroyWindow(other);
}

TEST_F(TrayIconTest, MouseMessagesOnTheIconReachTheWindowWithItsIdentifier) {
    tray.Add(owner, icon, TaskbarMessage());
    HWND shown = TrayIconWindow(owner, TaskbarMessage());
    ASSERT_NE(shown, nullptr) << "no icon of the tray answers for the window";
    for (UINT mouse : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONUP}) {
        callbacks.clear();
        DWORD_PTR reply = 0;
        ASSERT_TRUE(SendMessageTimeoutA(shown, mouse, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &reply));
        PumpQueued();
        EXPECT_EQ(callbacks, (std::vector<Callback>{{kTrayIconId, mouse}})) << "mouse message " << mouse;
    }
}

TEST_F(TrayIconTest, TheShellShowsTheTip) {
    tray.Add(owner, icon, TaskbarMessage());
    HWND shown = TrayIconWindow(owner, TaskbarMessage());
    ASSERT_NE(shown, nullptr);
    // The shell may give the icon its tooltip after the icon's window shows, and a busy shell may
    // leave one reading unanswered; the tip is read until it is the program's or the time is up.
    std::string tip;
    PumpUntil([&] { return (tip = TipOf(shown)) == "Quenlar Nimbel"; }, kReplyTimeoutMs);
    EXPECT_EQ(tip, "Quenlar Nimbel");
}

TEST_F(TrayIconTest, AddedUntilDeletedOnce) {
    EXPECT_FALSE(TrayIconPresent(owner));
    tray.Add(owner, icon, TaskbarMessage());
    EXPECT_TRUE(TrayIconPresent(owner));
    tray.Delete();
    EXPECT_FALSE(TrayIconPresent(owner));
    tray.Delete();
    EXPECT_FALSE(TrayIconPresent(owner));
}

}  // namespace
