#pragma once
// Points the instrumentation simulator of this process at a fixture and a fresh call log.
#include <windows.h>

#include <string>
#include <vector>

std::string TestFixturePath(const std::string& relativeToSource);
// A new empty file in the temporary folder, its name starting with `prefix`.
std::string TempFile(const char* prefix);

class SimulatorSession {
public:
    // `fixture` relative to the source tree; the log goes to a new temporary file.
    explicit SimulatorSession(const std::string& fixture);
    // The same fixture with every asynchronous result `delayMs` late (it must set no "async" itself).
    SimulatorSession(const std::string& fixture, unsigned delayMs);
    ~SimulatorSession();
    SimulatorSession(const SimulatorSession&) = delete;
    SimulatorSession& operator=(const SimulatorSession&) = delete;

    std::string Log() const;
    // The same, one entry per call (tests/wine/support/call_log.h).
    std::vector<std::string> CallLog() const;

private:
    void Use(const std::string& fixturePath);

    std::string logPath;
    std::string delayedCopy;
};

// The simulator's live objects in this process (its COM objects and pending asynchronous calls);
// 0 while it is not loaded.
LONG SimulatorLiveObjects();

// Pumps this thread's messages until the simulator holds no more than `idle` live objects, which
// means every asynchronous call above them was answered, then runs what those answers posted.
bool WaitForSimulatorAnswers(LONG idle, DWORD milliseconds);
