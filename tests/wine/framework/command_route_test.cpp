// A command handler runs for a button click, a menu item and an accelerator, never for a control's
// notification that shares the accelerator's code 1 (STN_DBLCLK, CBN_SELCHANGE). The dialog's own
// handling of the cancel command follows the same rule.
#include <gtest/gtest.h>

#include <string>

#include "framework/window/dialog.h"
#include "framework/window/message_map.h"
#include "tests/wine/framework/command_template.h"

namespace {

class CommandDialog : public Dialog {
public:
    CommandDialog() : Dialog(IDD_TEST_COMMANDS) {}

    int textCommands = 0;
    int comboCommands = 0;
    int buttonCommands = 0;
    bool cancelled = false;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        static const MessageMap<CommandDialog> map{
            route::Command(IDC_TEST_NOTIFYING_TEXT, &CommandDialog::OnText),
            route::Command(IDC_TEST_COMBO, &CommandDialog::OnCombo),
            route::Command(IDC_TEST_BUTTON, &CommandDialog::OnButton),
        };
        return map.Dispatch(*this, message, wParam, lParam, result);
    }
    void OnCancel() override { cancelled = true; }

private:
    void OnText() { ++textCommands; }
    void OnCombo() { ++comboCommands; }
    void OnButton() { ++buttonCommands; }
};

class CommandRouteTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(nullptr)); }
    void TearDown() override { DestroyWindow(dialog.Handle()); }

    HWND Item(int id) const { return GetDlgItem(dialog.Handle(), id); }
    void Command(int id, WORD code, HWND control) {
        SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }

    CommandDialog dialog;
};

// The static itself tells its parent of the double click, as STN_DBLCLK (1) with its handle.
TEST_F(CommandRouteTest, AStaticsDoubleClickIsNoCommand) {
    SendMessageA(Item(IDC_TEST_NOTIFYING_TEXT), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(dialog.textCommands, 0);
    SendMessageA(Item(IDCANCEL), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_FALSE(dialog.cancelled) << "a double click on a static with the cancel id ended the dialog";
}

TEST_F(CommandRouteTest, AComboSelectionChangeIsNoCommand) {
    Command(IDC_TEST_COMBO, CBN_SELCHANGE, Item(IDC_TEST_COMBO));
    EXPECT_EQ(dialog.comboCommands, 0);
    Command(IDCANCEL, CBN_SELCHANGE, Item(IDC_TEST_COMBO));
    EXPECT_FALSE(dialog.cancelled);
}

TEST_F(CommandRouteTest, AcceleratorsMenusAndClicksAreCommands) {
    Command(IDC_TEST_NOTIFYING_TEXT, 1, nullptr);
    EXPECT_EQ(dialog.textCommands, 1) << "accelerator";
    Command(IDC_TEST_COMBO, 0, nullptr);
    EXPECT_EQ(dialog.comboCommands, 1) << "menu item";
    SendMessageA(Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.buttonCommands, 1) << "button click";
    Command(IDC_TEST_BUTTON, 2, nullptr);
    EXPECT_EQ(dialog.buttonCommands, 1) << "any other code";
}

TEST_F(CommandRouteTest, TheCancelCommandFromAnAccelerator) {
    Command(IDCANCEL, 1, nullptr);
    EXPECT_TRUE(dialog.cancelled);
}

// The dialog manager turns Escape into the cancel command.
TEST_F(CommandRouteTest, TheCancelCommandFromTheEscapeKey) {
    PostMessageA(Item(IDC_TEST_BUTTON), WM_KEYDOWN, VK_ESCAPE, 0);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (!IsDialogMessageA(dialog.Handle(), &message)) DispatchMessageA(&message);
    EXPECT_TRUE(dialog.cancelled);
}

}  // namespace
