#pragma once
// Runs work on the thread that created this object, waiting for it to finish. Callbacks that some
// services make on worker threads thus reach single-threaded state on its own thread.
#include <windows.h>

#include <functional>

class OwnerThreadCall {
public:
    OwnerThreadCall();

    // Runs `work` at once on the owner thread, or hands it over and waits. False when the owner thread
    // can no longer take it (its window is gone); the work is then not run.
    bool Run(const std::function<void()>& work) const;

private:
    DWORD ownerThread;
    HWND window;
};
