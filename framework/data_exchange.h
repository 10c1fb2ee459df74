#pragma once
// Data exchange between a dialog's fields and its controls, one direction per pass.
#include <windows.h>

#include <string>

class Control;

class DataExchange {
public:
    DataExchange(HWND dialog, bool saveAndValidate) : dialog(dialog), saving(saveAndValidate) {}

    // Towards the controls: the control gets the field's whole text, unless it shows it already;
    // back: the field gets the control's.
    void Text(int controlId, std::string& field);
    // Attaches the wrapper to the control on the first pass.
    void Bind(int controlId, Control& control);

    bool Saving() const { return saving; }

private:
    HWND dialog;
    bool saving;
};
