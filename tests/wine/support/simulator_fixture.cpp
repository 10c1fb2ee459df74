#include "tests/wine/support/simulator_fixture.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "tests/wine/support/call_log.h"

std::string TestFixturePath(const std::string& relativeToSource) {
    return std::string(NIMBEL_SOURCE_DIR) + "/" + relativeToSource;
}

long SimulatorLiveObjects() {
    HMODULE simulator = GetModuleHandleA("nimbelsim.dll");
    using Count = LONG(WINAPI*)();
    auto count = simulator ? reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(simulator, "SimLiveObjectCount")))
                           : nullptr;
    return count ? count() : -1;
}

SimulatorSession::SimulatorSession(const std::string& fixture) {
    char folder[MAX_PATH];
    char file[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "sim", 0, file);
    logPath = file;
    SetEnvironmentVariableA("NIMBEL_SIM_FIXTURE", TestFixturePath(fixture).c_str());
    SetEnvironmentVariableA("NIMBEL_SIM_LOG", logPath.c_str());
}

SimulatorSession::~SimulatorSession() {
    DeleteFileA(logPath.c_str());
}

std::vector<std::string> SimulatorSession::CallLog() const { return ReadCallLog(logPath); }

std::string SimulatorSession::Log() const {
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
