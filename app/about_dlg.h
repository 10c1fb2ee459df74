#pragma once
#include "framework/window/dialog.h"
#include "resources/resource.h"

// The About box: OK and the cancel command end it through the framework's defaults.
class CAboutDlg : public Dialog {
public:
    explicit CAboutDlg(HWND parentWindow) : Dialog(IDD_ABOUTBOX, parentWindow) {}
};
