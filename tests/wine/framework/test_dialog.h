#pragma once
// The framework's pieces put together as a page of the program puts them: a dialog from the test
// template with a message map, data exchange and a subclassed button, each writing down what
// reaches it.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/window/dialog.h"
#include "framework/window/subclassed_control.h"
#include "tests/wine/framework/test_template.h"

// Answers to the messages of the test dialog's map.
inline HBRUSH const kDialogBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x1D1A));
inline HBRUSH const kTextBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0x7E47));
inline HBRUSH const kButtonBrush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(0xB7B7));
inline HICON const kDragIcon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0xD7A6));
constexpr LRESULT kNotifyResult = 42;
constexpr LRESULT kCustomResult = 7;
constexpr LRESULT kReflectedResult = 11;
constexpr LRESULT kPingResult = 77;
constexpr UINT kCustomMessage = WM_APP + 1;     // taken by route::Message
constexpr UINT kDeclinedMessage = WM_APP + 2;   // its only route declines it
constexpr UINT kFirstDeclines = WM_APP + 3;     // two routes: the first declines, the second takes
constexpr UINT kFirstTakes = WM_APP + 4;        // two routes: the first takes, the second never runs
constexpr UINT kThrowingMessage = WM_APP + 5;   // its handler throws
constexpr UINT kPing = WM_APP + 6;              // the button's own message
constexpr UINT kTestTimer = 17;

class TestButton : public SubclassedControl<Control> {
public:
    bool takesNotify = true;
    bool takesCommand = true;
    bool throwsOnPing = false;
    std::vector<UINT> reflectedNotifications;
    std::vector<UINT> reflectedCommands;
    int reflectedColours = 0;

    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;
    bool OnReflectedCommand(UINT code, LRESULT& result) override;
    bool OnReflectedColour(HDC, LRESULT& brush) override;

protected:
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class TestDialog : public Dialog {
public:
    TestDialog() : Dialog(IDD_FRAMEWORK_TEST) {}

    bool initResult = true;
    UINT commandAtInit = 0;  // posted to the dialog at the end of its initialisation
    std::string text = "from the field";
    TestButton button;
    std::vector<std::string> calls;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnCtlColorDialog(WPARAM, LPARAM);
    LRESULT OnCtlColorText(WPARAM, LPARAM);
    LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    LRESULT OnCustom(WPARAM wParam, LPARAM lParam);
    LRESULT OnThrowing(WPARAM, LPARAM);
    LRESULT OnButtonNotify(NMHDR* header);
    void OnButtonClicked();
    void OnTextChanged();
    void OnTimer(UINT_PTR timerId);
    bool OnSysCommand(UINT command, LPARAM);
};
