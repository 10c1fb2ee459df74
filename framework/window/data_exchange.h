#pragma once
// Data exchange between a dialog's fields and its controls, one direction per pass.
#include <windows.h>

#include <string>

class Control;

class DataExchange {
public:
    DataExchange(HWND dialogWindow, bool saveAndValidate) : dialog(dialogWindow), saving(saveAndValidate) {}

    // Towards the controls: the control gets the field's whole text, unless it shows it already;
    // back: the field gets the control's.
    void Text(int controlId, std::string& field);
    // Attaches the wrapper to the control on the first pass.
    void Bind(int controlId, Control& control);
    // An edit that takes at most `maxLength` characters: towards the control it limits the edit; back,
    // a longer text fails the exchange with the framework's message and leaves the field as it was.
    void Text(int controlId, std::string& field, int maxLength);
    // A check box: ticked or not.
    void CheckBox(int controlId, bool& checked);

    bool Saving() const { return saving; }
    // After a failed validation every later step of the same exchange does nothing.
    bool Failed() const { return failed; }

private:
    // Tells the user, then puts the focus on the control so the text can be mended.
    void Fail(HWND control, const std::string& message);

    HWND dialog;
    bool saving;
    bool failed = false;
};
