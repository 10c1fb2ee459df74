#include "tests/wine/framework/test_dialog.h"

#include <stdexcept>

#include "framework/window/message_map.h"
#include "tests/wine/framework/test_template.h"

bool TestButton::OnReflectedNotify(NMHDR* header, LRESULT& result) {
    reflectedNotifications.push_back(header->code);
    if (!takesNotify) return false;
    result = kReflectedResult;
    return true;
}

bool TestButton::OnReflectedCommand(UINT code, LRESULT& result) {
    reflectedCommands.push_back(code);
    result = 0;
    return takesCommand;
}

bool TestButton::OnReflectedColour(HDC, LRESULT& brush) {
    ++reflectedColours;
    brush = reinterpret_cast<LRESULT>(kButtonBrush);
    return true;
}

bool TestButton::OnControlMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != kPing) return false;
    if (throwsOnPing) throw std::runtime_error("ping");
    result = kPingResult;
    return true;
}

bool TestDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    calls.push_back("init");
    if (commandAtInit) PostMessageA(Handle(), WM_COMMAND, commandAtInit, 0);
    return initResult;
}

void TestDialog::DoDataExchange(DataExchange& exchange) {
    exchange.Text(IDC_FRAMEWORK_TEXT, text);
    exchange.Bind(IDC_FRAMEWORK_BUTTON, button);
}

bool TestDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<TestDialog> map{
        route::Message(WM_CTLCOLORDLG, &TestDialog::OnCtlColorDialog),
        route::Message(WM_CTLCOLOREDIT, &TestDialog::OnCtlColorText),
        route::Message(WM_QUERYDRAGICON, &TestDialog::OnQueryDragIcon),
        route::Message(kCustomMessage, &TestDialog::OnCustom),
        {kDeclinedMessage, [](TestDialog& self, WPARAM, LPARAM, LRESULT&) {
             self.calls.push_back("declined");
             return false;
         }},
        {kFirstDeclines, [](TestDialog& self, WPARAM, LPARAM, LRESULT&) {
             self.calls.push_back("first declines");
             return false;
         }},
        {kFirstDeclines, [](TestDialog& self, WPARAM, LPARAM, LRESULT& routeResult) {
             self.calls.push_back("second takes");
             routeResult = 3;
             return true;
         }},
        {kFirstTakes, [](TestDialog& self, WPARAM, LPARAM, LRESULT& routeResult) {
             self.calls.push_back("first takes");
             routeResult = 4;
             return true;
         }},
        {kFirstTakes, [](TestDialog& self, WPARAM, LPARAM, LRESULT&) {
             self.calls.push_back("second runs");
             return true;
         }},
        route::Message(kThrowingMessage, &TestDialog::OnThrowing),
        route::Notify(IDC_FRAMEWORK_BUTTON, NM_CLICK, &TestDialog::OnButtonNotify),
        route::Command(IDC_FRAMEWORK_BUTTON, &TestDialog::OnButtonClicked),
        route::ControlEvent(IDC_FRAMEWORK_TEXT, EN_CHANGE, &TestDialog::OnTextChanged),
        route::Timer(&TestDialog::OnTimer),
        route::SysCommand(&TestDialog::OnSysCommand),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

LRESULT TestDialog::OnCtlColorDialog(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(kDialogBrush); }

LRESULT TestDialog::OnCtlColorText(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(kTextBrush); }

LRESULT TestDialog::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(kDragIcon); }

LRESULT TestDialog::OnCustom(WPARAM wParam, LPARAM lParam) {
    calls.push_back("custom " + std::to_string(wParam) + " " + std::to_string(lParam));
    return kCustomResult;
}

LRESULT TestDialog::OnThrowing(WPARAM, LPARAM) {
    calls.push_back("throws");
    throw std::runtime_error("handler");
}

LRESULT TestDialog::OnButtonNotify(NMHDR*) {
    calls.push_back("button notify");
    return kNotifyResult;
}

void TestDialog::OnButtonClicked() { calls.push_back("button clicked"); }

void TestDialog::OnTextChanged() { calls.push_back("text changed"); }

void TestDialog::OnTimer(UINT_PTR timerId) { calls.push_back("timer " + std::to_string(timerId)); }

bool TestDialog::OnSysCommand(UINT command, LPARAM) {
    calls.push_back("syscommand " + std::to_string(command));
    return command == SC_CONTEXTHELP;
}
