#pragma once
// One run of nimbel.exe under test: started with a fixture and a call log of its own, watched from
// outside, and killed only if the test gives up on it.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class NimbelProcess {
public:
    NimbelProcess() = default;
    NimbelProcess(const NimbelProcess&) = delete;
    NimbelProcess& operator=(const NimbelProcess&) = delete;
    // Kills a process that is still running and removes the call log.
    ~NimbelProcess();

    // program and fixture are Windows paths; an empty fixture leaves the simulator without one.
    bool Start(const std::string& program, const std::string& fixture);

    DWORD ProcessId() const { return processId; }
    bool HasExited() const;

    // Each wait ends early when the process ends or Wine reports a crash of it.
    // Null when no main window shows in time, or a message box shows instead.
    HWND WaitForMainWindow(DWORD timeoutMs) const;
    HWND WaitForMessageBox(DWORD timeoutMs) const;
    // False when the process has not ended.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode) const;
    void Kill();

    const std::string& CallLogPath() const { return callLogPath; }
    // The simulator's call log, one entry per call; empty while nothing was logged.
    std::vector<std::string> CallLog() const;

private:
    bool Stopped() const;

    HANDLE process = nullptr;
    DWORD processId = 0;
    std::string callLogPath;
};

}  // namespace e2e
