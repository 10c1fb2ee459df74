/*
 * Keeps the current application and runs its life: the constructor registers the object, then Run
 * stores the module, initialises the common controls and calls InitInstance and ExitInstance,
 * whose value becomes the exit code.
 */
#include "framework/window/application.h"

#include <commctrl.h>
#include <ole2.h>

namespace {
Application* currentApplication = nullptr;
HINSTANCE resourceInstance = nullptr;
}  // namespace

Application::Application(std::string programTitle) : title(std::move(programTitle)) {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::Current() {
    return currentApplication;
}

HINSTANCE Application::ResourceInstance() {
    // Until Run has stored an instance, the executable's own module serves.
    return resourceInstance ? resourceInstance : GetModuleHandleA(nullptr);
}

int Application::Run(HINSTANCE instance) {
    resourceInstance = instance;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // A dialog-based program has no message loop of its own: the result of InitInstance ends it either way.
    InitInstance();
    return ExitInstance();
}

int Application::ExitInstance() {
    // Balances a successful InitOle; an override that does not call this one leaves OLE
    // initialised.
    if (oleInitialized) {
        OleUninitialize();
        oleInitialized = false;
    }
    return 0;
}

bool Application::InitOle() {
    oleInitialized = SUCCEEDED(OleInitialize(nullptr));
    return oleInitialized;
}
