// The tray icon's one record: the shell version 5 layout of this build, identifier 150, the callback
// message, icon and tip; added once, deleted once.
#include "app/tray_icon.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/taskbar_message.h"

namespace {

constexpr UINT kTrayIconId = 150;

bool IconHeldByShell(HWND owner) {
    NOTIFYICONDATAA probe{};
    probe.cbSize = NOTIFYICONDATAA_V2_SIZE;
    probe.hWnd = owner;
    probe.uID = kTrayIconId;
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

class TrayIconTest : public testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        tray.Delete();
        DestroyWindow(owner);
    }

    HWND owner = nullptr;
    HICON icon = nullptr;
    TrayIcon tray;
};

TEST_F(TrayIconTest, RecordHoldsTheFieldsItNames) {
    tray.Add(owner, icon, TaskbarMessage());
    const NOTIFYICONDATAA& record = tray.Record();
    // 488 bytes in a 32-bit build; the handles make it 504 in this 64-bit one.
    EXPECT_EQ(record.cbSize, sizeof(void*) == 8 ? 504u : 488u);
    EXPECT_EQ(record.hWnd, owner);
    EXPECT_EQ(record.uID, kTrayIconId);
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, TaskbarMessage());
    EXPECT_EQ(record.hIcon, icon);
    EXPECT_STREQ(record.szTip, "Quenlar Nimbel");
    EXPECT_EQ(record.dwState, 0u);
    EXPECT_EQ(record.szInfo[0], '\0');
}

TEST_F(TrayIconTest, AddedUntilDeletedOnce) {
    EXPECT_FALSE(IconHeldByShell(owner));
    tray.Add(owner, icon, TaskbarMessage());
    EXPECT_TRUE(IconHeldByShell(owner));
    tray.Delete();
    EXPECT_FALSE(IconHeldByShell(owner));
    tray.Delete();
    EXPECT_FALSE(IconHeldByShell(owner));
}

}  // namespace
