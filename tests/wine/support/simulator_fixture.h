#pragma once
// Points the instrumentation simulator of this process at a fixture and a fresh call log.
#include <string>

std::string TestFixturePath(const std::string& relativeToSource);

class SimulatorSession {
public:
    // `fixture` relative to the source tree; the log goes to a new temporary file.
    explicit SimulatorSession(const std::string& fixture);
    ~SimulatorSession();

    std::string Log() const;

private:
    std::string logPath;
};
