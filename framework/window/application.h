#pragma once
// The application object: one per program, created during static initialisation.
#include <windows.h>

#include <atomic>
#include <string>

class Dialog;

class Application {
public:
    // `programTitle` names the program, for instance as the caption of its message boxes.
    explicit Application(std::string programTitle = {});
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    static HINSTANCE ResourceInstance();

    // Called once by the entry point: InitInstance, then ExitInstance when it returns false.
    int Run(HINSTANCE instance);

    const std::string& Title() const { return title; }
    Dialog* MainWindow() const { return mainWindow; }
    void SetMainWindow(Dialog* window) { mainWindow = window; }

    // Held by automation objects and server locks while a client may still use the program.
    void LockApp() { appLocks.fetch_add(1); }
    void UnlockApp() { appLocks.fetch_sub(1); }
    long AppLocks() const { return appLocks.load(); }

protected:
    // The whole life of a dialog-based program happens here; false ends the program.
    virtual bool InitInstance() = 0;
    // Returns the process exit code.
    virtual int ExitInstance();

    bool InitOle();
    // Hosting ActiveX controls in dialogs needs OLE; remembers that a page may host one.
    void EnableControlContainer() { controlContainer = true; }
    bool ControlContainerEnabled() const { return controlContainer; }

private:
    std::string title;
    Dialog* mainWindow = nullptr;
    std::atomic<long> appLocks{0};
    bool oleInitialized = false;
    bool controlContainer = false;
};
