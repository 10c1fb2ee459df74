#include "framework/data_exchange.h"

#include "framework/control.h"

void DataExchange::Text(int controlId, std::string& field) {
    HWND control = GetDlgItem(dialog, controlId);
    if (!control) return;
    if (!saving) {
        SetWindowTextA(control, field.c_str());
        return;
    }
    const int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    field = std::move(text);
}

void DataExchange::Bind(int controlId, Control& control) {
    if (!control.Handle()) control.Attach(GetDlgItem(dialog, controlId));
}
