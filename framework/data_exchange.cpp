#include "framework/data_exchange.h"

#include "framework/control.h"
#include "framework/window_text.h"

void DataExchange::Text(int controlId, std::string& field) {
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
    if (!control.Handle()) control.Attach(GetDlgItem(dialog, controlId));
}
