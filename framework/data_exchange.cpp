/*
 * Moves text between a dialog's controls and fields in the pass's direction, and attaches wrappers
 * whichever way it runs.
 */
#include "framework/data_exchange.h"

#include "framework/control.h"
#include "framework/window_text.h"

void DataExchange::Text(int controlId, std::string& field) {
    HWND control = GetDlgItem(dialog, controlId);
    // Without the control, the field keeps its value.
    if (!control) return;
    if (!saving) {
        SetWindowTextA(control, field.c_str());
        return;
    }
    field = WindowText(control);
}

void DataExchange::Bind(int controlId, Control& control) {
    if (!control.Handle()) control.Attach(GetDlgItem(dialog, controlId));
}
