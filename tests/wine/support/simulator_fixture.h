#pragma once
// Points the instrumentation simulator of this process at a fixture and a fresh call log.
#include <string>
#include <vector>

std::string TestFixturePath(const std::string& relativeToSource);

// The simulator's count of its live objects, pending deliveries included; -1 while this process
// has not loaded it.
long SimulatorLiveObjects();

class SimulatorSession {
public:
    // `fixture` relative to the source tree; the log goes to a new temporary file.
    explicit SimulatorSession(const std::string& fixture);
    ~SimulatorSession();

    std::string Log() const;
    // The same, one entry per call (tests/wine/support/call_log.h).
    std::vector<std::string> CallLog() const;

private:
    std::string logPath;
};
