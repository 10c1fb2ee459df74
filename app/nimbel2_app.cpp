/*
 * Sets up OLE, COM and COM security in that order, then runs the main dialog modally. A failed
 * step shows a message and returns before the dialog is made.
 */
#include "app/nimbel2_app.h"

#include <objbase.h>

#include <memory>

#include "framework/system/com_security.h"
#include "app/nimbel2_dlg.h"
#include "framework/window/message_box.h"
#include "framework/window/resource_string.h"
#include "resources/resource.h"

bool CNimbel2App::InitInstance() {
    if (!InitOle()) {
        ShowMessage(LoadResourceString(IDS_OLE_INIT_FAILED).c_str());
        return false;
    }
    EnableControlContainer();
    if (FAILED(CoInitialize(nullptr))) {
        ShowMessage("CoInitialize Failed");
        return false;
    }
    if (!InitializeSecurity()) {
        ShowMessage("CoInitializeSecurity Failed");
        return false;
    }

    auto dialog = std::make_unique<CNimbel2Dlg>();
    SetMainWindow(dialog.get());
    dialog->DoModal();
    // Released before the pages go, so no result reaches a page that no longer exists.
    CoUninitialize();
    // Cleared before the dialog is destroyed, so the application never points at a dead window.
    SetMainWindow(nullptr);
    dialog.reset();
    // False after success too: the modal dialog has already run its message loop.
    return false;
}

int CNimbel2App::ExitInstance() {
    CoUninitialize();
    return Application::ExitInstance();
}
