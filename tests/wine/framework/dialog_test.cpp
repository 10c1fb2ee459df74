// The dialog base and its message map, message by message: which handler takes it, in which order,
// and how its result reaches the sender, directly (WM_CTLCOLOR*, WM_INITDIALOG, WM_QUERYDRAGICON)
// or through DWLP_MSGRESULT (everything else); a declined message gets the default processing and
// an exception ends only that message. Then data exchange and the ways a dialog ends.
#include "framework/window/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/wine/framework/test_dialog.h"
#include "tests/wine/framework/test_template.h"

namespace {

constexpr LONG_PTR kEarlierResult = 0x5EED;

HWND Control(const TestDialog& dialog, int id) { return GetDlgItem(dialog.Handle(), id); }

struct RoutingCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    // Builds lParam for the dialog; `header` lives as long as the message.
    LPARAM (*lParam)(TestDialog& dialog, NMHDR* header);
    LRESULT result;           // what SendMessage returns
    bool throughMessageResult;  // the result is also left in DWLP_MSGRESULT, which is otherwise not written
    std::vector<std::string> calls;
};

void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }

LPARAM NoParam(TestDialog&, NMHDR*) { return 0; }
LPARAM TheDialog(TestDialog& dialog, NMHDR*) { return reinterpret_cast<LPARAM>(dialog.Handle()); }
LPARAM TheTextBox(TestDialog& dialog, NMHDR*) { return reinterpret_cast<LPARAM>(Control(dialog, IDC_FRAMEWORK_TEXT)); }
LPARAM TheDialogObject(TestDialog& dialog, NMHDR*) { return reinterpret_cast<LPARAM>(&dialog); }
// The button's wrapper declines its notifications here, so they reach the dialog's own map.
LPARAM ButtonClickNotification(TestDialog& dialog, NMHDR* header) {
    dialog.button.takesNotify = false;
    *header = NMHDR{Control(dialog, IDC_FRAMEWORK_BUTTON), IDC_FRAMEWORK_BUTTON, static_cast<UINT>(NM_CLICK)};
    return reinterpret_cast<LPARAM>(header);
}
LPARAM OtherNotification(TestDialog& dialog, NMHDR* header) {
    *header = NMHDR{Control(dialog, IDC_FRAMEWORK_TEXT), IDC_FRAMEWORK_TEXT, static_cast<UINT>(NM_CLICK)};
    return reinterpret_cast<LPARAM>(header);
}

const RoutingCase kRoutingCases[] = {
    {"CtlColorDialogReturnsTheBrush", WM_CTLCOLORDLG, 0, TheDialog, reinterpret_cast<LRESULT>(kDialogBrush), false, {}},
    {"CtlColorEditReturnsTheBrush", WM_CTLCOLOREDIT, 0, TheTextBox, reinterpret_cast<LRESULT>(kTextBrush), false, {}},
    {"QueryDragIconReturnsTheIcon", WM_QUERYDRAGICON, 0, NoParam, reinterpret_cast<LRESULT>(kDragIcon), false, {}},
    // The text box holds the field already, so the data exchange leaves it alone.
    {"InitDialogReturnsTheFocusAnswer", WM_INITDIALOG, 0, TheDialogObject, FALSE, false, {"init"}},
    {"NotifyResultGoesThroughMessageResult", WM_NOTIFY, IDC_FRAMEWORK_BUTTON, ButtonClickNotification, kNotifyResult,
     true, {"button notify"}},
    {"NotifyOfAnotherControlIsDeclined", WM_NOTIFY, IDC_FRAMEWORK_TEXT, OtherNotification, 0, false, {}},
    {"CommandOfAMenuOrAccelerator", WM_COMMAND, MAKEWPARAM(IDC_FRAMEWORK_BUTTON, 1), NoParam, 0, true, {"button clicked"}},
    {"CommandIgnoresNotificationCodes", WM_COMMAND, MAKEWPARAM(IDC_FRAMEWORK_BUTTON, BN_DOUBLECLICKED), NoParam, 0, false,
     {}},
    {"ControlEventOfItsCode", WM_COMMAND, MAKEWPARAM(IDC_FRAMEWORK_TEXT, EN_CHANGE), TheTextBox, 0, true,
     {"text changed"}},
    {"ControlEventIgnoresOtherCodes", WM_COMMAND, MAKEWPARAM(IDC_FRAMEWORK_TEXT, EN_UPDATE), TheTextBox, 0, false, {}},
    {"MessageWithItsParameters", kCustomMessage, 5, [](TestDialog&, NMHDR*) -> LPARAM { return 6; }, kCustomResult,
     true, {"custom 5 6"}},
    {"DeclinedGetsTheDefault", kDeclinedMessage, 0, NoParam, 0, false, {"declined"}},
    {"FirstRouteDeclinesSecondTakes", kFirstDeclines, 0, NoParam, 3, true, {"first declines", "second takes"}},
    {"FirstRouteTakesSecondNeverRuns", kFirstTakes, 0, NoParam, 4, true, {"first takes"}},
    {"ThrowingHandlerEndsOnlyTheMessage", kThrowingMessage, 0, NoParam, 0, false, {"throws"}},
    {"TimerWithItsIdentifier", WM_TIMER, kTestTimer, NoParam, 0, true, {"timer 17"}},
    {"SysCommandTaken", WM_SYSCOMMAND, SC_CONTEXTHELP, NoParam, 0, true, {"syscommand 61824"}},
    {"SysCommandLeftToTheDefault", WM_SYSCOMMAND, 0xF0F0, NoParam, 0, false, {"syscommand 61680"}},
};

class RoutingTest : public testing::TestWithParam<RoutingCase> {};

TEST_P(RoutingTest, ReachesItsHandlerAndTheSender) {
    const RoutingCase& c = GetParam();
    TestDialog dialog;
    dialog.initResult = false;
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.calls.clear();
    NMHDR header{};
    const LPARAM lParam = c.lParam(dialog, &header);
    SetWindowLongPtrA(dialog.Handle(), DWLP_MSGRESULT, kEarlierResult);

    EXPECT_EQ(SendMessageA(dialog.Handle(), c.message, c.wParam, lParam), c.result);
    const LONG_PTR left = GetWindowLongPtrA(dialog.Handle(), DWLP_MSGRESULT);
    if (c.throughMessageResult) {
        EXPECT_EQ(left, c.result);
    } else {
        // The dialog manager may clear it before each message; nothing else may write it.
        EXPECT_TRUE(left == 0 || left == kEarlierResult) << "DWLP_MSGRESULT written: " << left;
    }
    EXPECT_EQ(dialog.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Messages, RoutingTest, testing::ValuesIn(kRoutingCases), CaseNameField());

TEST(DialogTest, CreationBindsTheWindowAndShowsTheFields) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_EQ(Dialog::FromHandle(dialog.Handle()), &dialog);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"text changed", "init"})) << "the fields reach the controls first";
    EXPECT_EQ(dialog.button.Handle(), Control(dialog, IDC_FRAMEWORK_BUTTON)) << "the wrapper is attached to its control";
    char text[64] = {};
    GetDlgItemTextA(dialog.Handle(), IDC_FRAMEWORK_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "from the field");
}

TEST(DialogTest, OkTakesTheControlsBackCancelDoesNot) {
    for (const UINT command : {IDOK, IDCANCEL}) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(nullptr));
        const HWND window = dialog.Handle();
        SetDlgItemTextA(window, IDC_FRAMEWORK_TEXT, "typed");
        SendMessageA(window, WM_COMMAND, command, 0);
        EXPECT_EQ(dialog.text, command == IDOK ? "typed" : "from the field") << "command " << command;
        EXPECT_FALSE(IsWindow(window)) << "a modeless dialog ends by going away";
        EXPECT_EQ(dialog.Handle(), nullptr);
    }
}

TEST(DialogTest, AModalDialogReturnsTheResultItEndedWith) {
    for (const UINT command : {IDOK, IDCANCEL}) {
        TestDialog dialog;
        dialog.commandAtInit = command;
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(command));
        EXPECT_EQ(dialog.Handle(), nullptr);
    }
}

TEST(DialogTest, AModelessDialogGoesWithItsObject) {
    HWND window = nullptr;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(nullptr));
        window = dialog.Handle();
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
