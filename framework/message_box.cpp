/*
 * Shows a modal warning box, owned by the main window if that still exists.
 */
#include "framework/message_box.h"

#include <windows.h>

#include "framework/application.h"
#include "framework/dialog.h"

namespace {
constexpr char kCaption[] = "Nimbel";
}

void ShowMessage(const char* text) {
    HWND owner = nullptr;
    if (Application* application = Application::Current(); application && application->MainWindow())
        owner = application->MainWindow()->Handle();
    // MessageBoxA fails on a destroyed owner, so the box is shown unowned instead.
    if (owner && !IsWindow(owner)) owner = nullptr;
    MessageBoxA(owner, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}
