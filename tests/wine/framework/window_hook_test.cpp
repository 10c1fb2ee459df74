// A procedure put in front of a window's own: it keeps the window's character set, lets messages it
// declines reach the window, passes them on once unhooked even under a subclass put on after it, and
// goes with the window.
#include "framework/window/window_hook.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Seen {
    int settexts = 0;
    bool takeSetText = false;
};

bool CountSetText(void* data, HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_SETTEXT) return false;
    auto* seen = static_cast<Seen*>(data);
    ++seen->settexts;
    if (!seen->takeSetText) return false;
    result = TRUE;
    return true;
}

LRESULT CALLBACK CountAbove(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count) {
    if (message == WM_SETTEXT) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
}

std::string Text(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class WindowHookTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        window = GetParam() ? CreateWindowExW(0, L"Static", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)
                            : CreateWindowExA(0, "Static", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
    }

    HWND window = nullptr;
    Seen seen;
};

TEST_P(WindowHookTest, KeepsTheWindowsCharacterSetAndLetsDeclinedMessagesThrough) {
    const BOOL unicode = IsWindowUnicode(window);
    ASSERT_TRUE(HookWindow(window, CountSetText, &seen));
    EXPECT_EQ(IsWindowUnicode(window), unicode);
    EXPECT_EQ(WindowHookData(window, CountSetText), &seen);
    EXPECT_FALSE(HookWindow(window, CountSetText, &seen)) << "one hook per window";

    SetWindowTextA(window, "declined");
    EXPECT_EQ(Text(window), "declined");
    seen.takeSetText = true;
    SetWindowTextA(window, "taken");
    EXPECT_EQ(Text(window), "declined");
    EXPECT_EQ(seen.settexts, 2);
}

TEST_P(WindowHookTest, UnhookedUnderALaterSubclassItPassesMessagesOn) {
    ASSERT_TRUE(HookWindow(window, CountSetText, &seen));
    int above = 0;
    ASSERT_TRUE(SetWindowSubclass(window, CountAbove, 1, reinterpret_cast<DWORD_PTR>(&above)));
    UnhookWindow(window);
    EXPECT_EQ(WindowHookData(window, CountSetText), nullptr);

    SetWindowTextA(window, "after");
    EXPECT_EQ(Text(window), "after");
    EXPECT_EQ(above, 1);
    EXPECT_EQ(seen.settexts, 0);
    RemoveWindowSubclass(window, CountAbove, 1);
}

TEST_P(WindowHookTest, UnhookedAloneTheWindowHasItsOwnProcedureBack) {
    const LONG_PTR own = GetWindowLongPtrA(window, GWLP_WNDPROC);
    ASSERT_TRUE(HookWindow(window, CountSetText, &seen));
    UnhookWindow(window);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), own);
    EXPECT_TRUE(HookWindow(window, CountSetText, &seen)) << "a window unhooked may be hooked again";
}

TEST_P(WindowHookTest, GoesWithTheWindow) {
    ASSERT_TRUE(HookWindow(window, CountSetText, &seen));
    DestroyWindow(window);
    EXPECT_EQ(WindowHookData(window, CountSetText), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CharacterSets, WindowHookTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& parameter) { return parameter.param ? "Unicode" : "Ansi"; });

TEST(WindowHookRefusal, AnotherThreadsWindowIsNotHooked) {
    HWND desktop = GetDesktopWindow();
    Seen seen;
    EXPECT_FALSE(HookWindow(desktop, CountSetText, &seen));
    EXPECT_EQ(WindowHookData(desktop, CountSetText), nullptr);
}

}  // namespace
