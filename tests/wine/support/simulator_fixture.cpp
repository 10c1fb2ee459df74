/*
 * Steers the simulator through two environment variables, one naming the fixture and one naming a
 * call log that begins as an empty temporary file. Both session constructors end in Use(), so a
 * session must exist before the simulator looks at the variables. Log() and CallLog() read the
 * same file, which the destructor deletes while the variables keep their values.
 */
#include "tests/wine/support/simulator_fixture.h"

#include <fstream>
#include <sstream>

#include "tests/wine/support/call_log.h"
#include "tests/wine/support/message_pump.h"

std::string TempFile(const char* prefix) {
    char folder[MAX_PATH];
    char file[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // The 0 makes Windows pick an unused number and create the file, which reserves the name.
    GetTempFileNameA(folder, prefix, 0, file);
    return file;
}

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string TestFixturePath(const std::string& relativeToSource) {
    return std::string(NIMBEL_SOURCE_DIR) + "/" + relativeToSource;
}

SimulatorSession::SimulatorSession(const std::string& fixture) {
    Use(TestFixturePath(fixture));
}

SimulatorSession::SimulatorSession(const std::string& fixture, unsigned delayMs) : delayedCopy(TempFile("fix")) {
    std::string text = ReadFile(TestFixturePath(fixture));
    // Goes right after the first brace: with 200, {"a": 1} becomes {"async": {"delayMs": 200},
    // "a": 1}. The trailing comma needs a member to follow.
    text.insert(text.find('{') + 1, "\"async\": {\"delayMs\": " + std::to_string(delayMs) + "}, ");
    // The unnamed stream closes at the semicolon, so the copy is complete before Use() names it.
    std::ofstream(delayedCopy) << text;
    Use(delayedCopy);
}

SimulatorSession::~SimulatorSession() {
    DeleteFileA(logPath.c_str());
    if (!delayedCopy.empty()) DeleteFileA(delayedCopy.c_str());
}

void SimulatorSession::Use(const std::string& fixturePath) {
    logPath = TempFile("sim");
    SetEnvironmentVariableA("NIMBEL_SIM_FIXTURE", fixturePath.c_str());
    SetEnvironmentVariableA("NIMBEL_SIM_LOG", logPath.c_str());
}

std::vector<std::string> SimulatorSession::CallLog() const { return ReadCallLog(logPath); }

std::string SimulatorSession::Log() const {
    return ReadFile(logPath);
}

LONG SimulatorLiveObjects() {
    HMODULE simulator = GetModuleHandleA("nimbelsim.dll");
    if (!simulator) return 0;
    using Count = LONG(WINAPI*)();
    const auto count =
        reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(simulator, "SimLiveObjectCount")));
    return count ? count() : 0;
}

bool WaitForSimulatorAnswers(LONG idle, DWORD milliseconds) {
    const bool answered = PumpUntil([idle] { return SimulatorLiveObjects() <= idle; }, milliseconds);
    PumpUntil([] { return true; }, 0);
    return answered;
}
