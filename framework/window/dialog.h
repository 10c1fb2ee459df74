#pragma once
// Dialogs built from templates: modal ones and child pages. A template may hold ActiveX controls
// (items whose class is a class id text, see template_controls.h): the dialog is then made from a
// copy without them, and each control is created at its rectangle, before OnInitDialog, and
// destroyed with the window. The template's icons are shown at the size of the display scale the
// dialog is on, and again whenever that scale changes.
#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <vector>

#include "framework/window/data_exchange.h"
#include "framework/activex/template_controls.h"

class ControlContainer;

class Dialog {
public:
    explicit Dialog(UINT dialogTemplateId, HWND parentWindow = nullptr);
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

    // Whether ActiveX control `controlId` exists: false when its class could not be created.
    bool ControlCreated(UINT controlId) const;
    // The dialog's ActiveX controls, for making one by class id once the window exists.
    ControlContainer& Controls();

protected:
    // The default initialisation copies the fields into the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange&) {}
    // The window's own message map; true when it took the message.
    virtual bool OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    virtual void OnOK();
    virtual void OnCancel();
    // The window's event sink map: an event of its ActiveX control `controlId`; true when it took it.
    virtual bool OnControlEvent(UINT /*controlId*/, DISPID /*event*/, DISPPARAMS& /*parameters*/) { return false; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleDefaultCommand(WPARAM wParam, LPARAM lParam);
    const DLGTEMPLATE* PrepareTemplate(SplitTemplate& split);
    void CreateTemplateControls();
    void FindTemplateIcons();
    void ScaleIcons(UINT dpi);
    void DestroyLoadedIcons();

    struct ShownIcon {
        HWND control;
        WORD resourceId;
        HICON loaded;  // null while the control shows the icon the dialog manager gave it
    };

    UINT templateId;
    HWND parent;
    HWND window = nullptr;
    bool modal = false;
    std::vector<TemplateControl> templateControls;  // from the template until the window is made
    std::vector<TemplateIcon> templateIcons;        // likewise
    std::vector<ShownIcon> icons;
    std::unique_ptr<ControlContainer> controls;
};
