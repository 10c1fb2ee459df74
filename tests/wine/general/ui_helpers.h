#pragma once
// Reading a window's controls, and answering a modal dialog from another thread while the test's
// thread runs its message loop.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "tests/wine/support/message_pump.h"

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);

// Waits on its own thread for a visible top-level window of this process with the caption, hands it
// to `inspect` (which is expected to close it), and reports when that is done.
class ModalWatcher {
public:
    ModalWatcher(const char* caption, std::function<void(HWND)> inspect);
    ~ModalWatcher();

    bool Done() const { return done; }

private:
    std::atomic<bool> done{false};
    std::atomic<bool> stopping{false};
    std::thread watcher;
};
