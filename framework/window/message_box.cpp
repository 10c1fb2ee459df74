/*
 * Shows a modal warning box, taking its caption and owner from the current application when there
 * is one.
 */
#include "framework/window/message_box.h"

#include <windows.h>

#include "framework/window/application.h"
#include "framework/window/dialog.h"

void ShowMessage(const char* text) {
    HWND owner = nullptr;
    const char* caption = "";
    if (Application* application = Application::Current()) {
        caption = application->Title().c_str();
        if (application->MainWindow()) owner = application->MainWindow()->Handle();
    }
    // MessageBoxA fails and shows nothing when its owner handle is no longer a window.
    if (owner && !IsWindow(owner)) owner = nullptr;
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}
