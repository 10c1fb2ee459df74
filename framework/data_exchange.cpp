#include "framework/data_exchange.h"

#include "framework/control.h"

void DataExchange::Text(int controlId, std::string& field) {
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    const int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    if (saving)
        field = std::move(text);
    else if (text != field)
        // Only a changed text is set: setting one repaints the control.
        SetWindowTextA(control, field.c_str());
}

void DataExchange::Bind(int controlId, Control& control) {
    if (!control.Handle()) control.Attach(GetDlgItem(dialog, controlId));
}
