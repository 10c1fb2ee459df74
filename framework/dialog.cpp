#include "framework/dialog.h"

#include "framework/application.h"
#include "framework/reflection.h"

namespace {

// Messages whose result a dialog procedure returns directly instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

}  // namespace

Dialog::~Dialog() {
    if (window && IsWindow(window)) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

// The loop is our own rather than the dialog manager's, which shows the dialog again at its first
// idle moment and so would undo a hide that came before it.
INT_PTR Dialog::DoModal() {
    modal = true;
    modalEnded = false;
    modalResult = -1;
    if (!CreateDialogParamA(Application::ResourceInstance(), MAKEINTRESOURCEA(templateId), parent, DialogProc,
                            reinterpret_cast<LPARAM>(this)))
        return -1;
    // A modal dialog shows whether or not its template says so.
    if (!modalEnded && !IsWindowVisible(window)) ShowWindow(window, SW_SHOWNORMAL);
    const bool disableOwner = parent && IsWindowEnabled(parent);
    if (disableOwner) EnableWindow(parent, FALSE);
    RunModalLoop();
    // The owner comes back before the dialog goes, so the activation returns to it.
    if (disableOwner) EnableWindow(parent, TRUE);
    if (window) DestroyWindow(window);
    return modalResult;
}

void Dialog::RunModalLoop() {
    MSG message;
    while (!modalEnded && window) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // A quit request belongs to whichever loop is outermost.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0) return;
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

bool Dialog::Create(HWND parentWindow) {
    modal = false;
    parent = parentWindow;
    return CreateDialogParamA(Application::ResourceInstance(), MAKEINTRESOURCEA(templateId), parent,
                              DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    if (!modal) {
        DestroyWindow(window);
        return;
    }
    modalResult = result;
    modalEnded = true;
    ShowWindow(window, SW_HIDE);
}

void Dialog::UpdateData(bool saveAndValidate) {
    DataExchange exchange(window, saveAndValidate);
    DoDataExchange(exchange);
}

Dialog* Dialog::FromHandle(HWND window) {
    return reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing may escape into Windows; a failed step ends that message only.
    try {
        if (message == WM_INITDIALOG) {
            auto* dialog = reinterpret_cast<Dialog*>(lParam);
            dialog->window = window;
            SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
            return dialog->OnInitDialog() ? TRUE : FALSE;
        }
        Dialog* dialog = FromHandle(window);
        if (!dialog) return FALSE;
        const INT_PTR handled = dialog->HandleMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY) dialog->window = nullptr;
        return handled;
    } catch (...) {
        return FALSE;
    }
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    const bool taken = ReflectToControl(message, wParam, lParam, result) ||
                       OnMessage(message, wParam, lParam, result) ||
                       (message == WM_COMMAND && HandleDefaultCommand(wParam));
    if (!taken) return FALSE;
    if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
}

bool Dialog::HandleDefaultCommand(WPARAM wParam) {
    if (HIWORD(wParam) > 1) return false;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    default:
        return false;
    }
}
