/*
 * Copies values between dialog controls and fields, in the one direction `saving` gives for the
 * whole pass. Each step returns early once a step has failed, and the field steps skip a control
 * that does not exist. Only the length check calls Fail, so fields saved before it keep their new
 * values while later ones stay untouched.
 */
#include "framework/window/data_exchange.h"

#include "framework/window/control.h"
#include "framework/window/message_box.h"
#include "framework/window/window_text.h"

void DataExchange::Text(int controlId, std::string& field) {
    if (failed) return;
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    std::string text = WindowText(control);
    if (saving)
        field = std::move(text);
    else if (text != field)
        // Only a changed text is set: setting one repaints the control.
        SetWindowTextA(control, field.c_str());
}

void DataExchange::Bind(int controlId, Control& control) {
    if (failed) return;
    if (!control.Handle()) control.Attach(GetDlgItem(dialog, controlId));
}

void DataExchange::Text(int controlId, std::string& field, int maxLength) {
    if (failed) return;
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    if (!saving) {
        SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
        Text(controlId, field);
        return;
    }
    std::string text = WindowText(control);
    // EM_LIMITTEXT restrains typing, not text set by the program, so the length is checked again:
    // with `maxLength` 5, five characters pass and six fail.
    if (text.size() > static_cast<size_t>(maxLength)) {
        Fail(control, "Please enter at most " + std::to_string(maxLength) + " characters here.");
        return;
    }
    field = std::move(text);
}

void DataExchange::CheckBox(int controlId, bool& checked) {
    if (failed) return;
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    // An indeterminate box reads as false.
    if (saving)
        checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    else
        SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DataExchange::Fail(HWND control, const std::string& message) {
    failed = true;
    ShowMessage(message.c_str());
    SetFocus(control);
    // Selects the whole text, so typing replaces it.
    SendMessageA(control, EM_SETSEL, 0, -1);
}
