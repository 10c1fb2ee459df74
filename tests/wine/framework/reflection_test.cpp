// A subclassed control inside the test dialog: the notifications and commands it sends its parent
// come back to its wrapper first, its own messages reach the wrapper, and the subclass goes away
// cleanly whichever of window and wrapper goes first.
#include "framework/window/subclassed_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/wine/framework/test_dialog.h"
#include "tests/wine/framework/test_template.h"

namespace {

class ReflectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.calls.clear();
        button = GetDlgItem(dialog.Handle(), IDC_FRAMEWORK_BUTTON);
        text = GetDlgItem(dialog.Handle(), IDC_FRAMEWORK_TEXT);
    }

    LRESULT Notify(HWND from, int id) {
        NMHDR header{from, static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CLICK)};
        return SendMessageA(dialog.Handle(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }

    TestDialog dialog;
    HWND button = nullptr;
    HWND text = nullptr;
};

TEST_F(ReflectionTest, ANotificationOfTheControlReachesItsWrapperFirst) {
    EXPECT_EQ(Notify(button, IDC_FRAMEWORK_BUTTON), kReflectedResult);
    EXPECT_EQ(dialog.button.reflectedNotifications, std::vector<UINT>{static_cast<UINT>(NM_CLICK)});
    EXPECT_EQ(dialog.calls, std::vector<std::string>{}) << "the dialog's map saw a notification its control took";
}

TEST_F(ReflectionTest, ANotificationTheWrapperDeclinesReachesTheDialog) {
    dialog.button.takesNotify = false;
    EXPECT_EQ(Notify(button, IDC_FRAMEWORK_BUTTON), kNotifyResult);
    EXPECT_EQ(dialog.button.reflectedNotifications, std::vector<UINT>{static_cast<UINT>(NM_CLICK)});
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"button notify"});
}

// A real click: the button sends its parent BN_CLICKED with its own window.
TEST_F(ReflectionTest, AClickReachesTheWrapperThenTheDialogWhenDeclined) {
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.button.reflectedCommands, std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(dialog.calls, std::vector<std::string>{});

    dialog.button.takesCommand = false;
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.button.reflectedCommands, (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"button clicked"});
}

// A colour request names the control; its answer is the brush itself, not DWLP_MSGRESULT.
TEST_F(ReflectionTest, AColourRequestOfTheControlReachesItsWrapper) {
    EXPECT_EQ(SendMessageA(dialog.Handle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(button)),
              reinterpret_cast<LRESULT>(kButtonBrush));
    EXPECT_EQ(dialog.button.reflectedColours, 1);
}

TEST_F(ReflectionTest, TheControlsOwnMessagesReachItsWrapper) {
    EXPECT_EQ(SendMessageA(button, kPing, 0, 0), kPingResult);
    EXPECT_EQ(SendMessageA(text, kPing, 0, 0), 0) << "a control without a wrapper";
}

TEST_F(ReflectionTest, AThrowingWrapperLeavesTheMessageToTheControl) {
    dialog.button.throwsOnPing = true;
    EXPECT_EQ(SendMessageA(button, kPing, 0, 0), 0);
    dialog.button.throwsOnPing = false;
    EXPECT_EQ(SendMessageA(button, kPing, 0, 0), kPingResult) << "the subclass stays after the exception";
}

TEST_F(ReflectionTest, AWindowDestroyedFirstLeavesItsWrapperDetached) {
    ASSERT_EQ(ControlSubclass::FromHandle(button), static_cast<ControlSubclass*>(&dialog.button));
    DestroyWindow(button);
    EXPECT_EQ(dialog.button.Handle(), nullptr);
    EXPECT_FALSE(dialog.button.IsValid());
    EXPECT_EQ(Notify(button, IDC_FRAMEWORK_BUTTON), kNotifyResult) << "a gone control's notification reached its wrapper";
}

TEST_F(ReflectionTest, AWrapperDestroyedFirstLeavesItsWindowAlone) {
    auto wrapper = std::make_unique<TestButton>();
    wrapper->Attach(text);
    ASSERT_EQ(ControlSubclass::FromHandle(text), static_cast<ControlSubclass*>(wrapper.get()));
    ASSERT_EQ(SendMessageA(text, kPing, 0, 0), kPingResult);
    wrapper.reset();
    EXPECT_EQ(ControlSubclass::FromHandle(text), nullptr);
    EXPECT_EQ(SendMessageA(text, kPing, 0, 0), 0) << "the subclass outlived its wrapper";
    EXPECT_EQ(Notify(text, IDC_FRAMEWORK_TEXT), 0) << "reflected to a wrapper that is gone";
    SetWindowTextA(text, "still works");
    char shown[32] = {};
    GetWindowTextA(text, shown, sizeof shown);
    EXPECT_STREQ(shown, "still works");
}

}  // namespace
