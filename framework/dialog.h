#pragma once
// Dialogs built from templates: modal ones and child pages.
#include <windows.h>

#include "framework/data_exchange.h"

class Dialog {
public:
    explicit Dialog(UINT templateId, HWND parent = nullptr) : templateId(templateId), parent(parent) {}
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally and returns the result given to EndDialog (-1 when it cannot be created).
    INT_PTR DoModal();
    // Creates a modeless dialog, such as a child page inside another window.
    bool Create(HWND parentWindow);

    HWND Handle() const { return window; }
    void EndDialog(INT_PTR result);
    // The data exchange: fields -> controls (false) or controls -> fields (true). False when a
    // validation failed, which has told the user and stopped the exchange at that control.
    bool UpdateData(bool saveAndValidate);

    static Dialog* FromHandle(HWND window);

protected:
    // The default initialisation copies the fields into the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange&) {}
    // The window's own message map; true when it took the message.
    virtual bool OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    virtual void OnOK();
    virtual void OnCancel();

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleDefaultCommand(WPARAM wParam);

    UINT templateId;
    HWND parent;
    HWND window = nullptr;
    bool modal = false;
};
