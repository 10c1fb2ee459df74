#pragma once
// Running a window's messages for a while, reading its controls, and answering a modal dialog from
// another thread while the test's thread runs its message loop.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

void PumpFor(DWORD milliseconds);
// Pumps until `done` holds or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);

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
    volatile bool done = false;
    volatile bool stopping = false;
    std::thread watcher;
};
