/*
 * Runs one program at a time with its own call log and watches it through its process handle and
 * its windows. Start passes the log path and the fixture in environment variables and keeps the
 * handle. The waits poll until a window shows or the program stops, and Kill gives the handle up.
 * A null handle means nothing is being run, which HasExited reports as exited.
 */
#include "tests/e2e/driver/nimbel_process.h"

#include "tests/e2e/driver/environment.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/wine/support/call_log.h"

namespace e2e {
namespace {

constexpr DWORD kKillWaitMs = 10000;
constexpr char kFixtureVariable[] = "NIMBEL_SIM_FIXTURE";
constexpr char kCallLogVariable[] = "NIMBEL_SIM_LOG";

// A log path no other run uses: tests run in parallel, each program possibly several times.
std::string NewCallLogPath() {
    // The process id separates parallel test processes and the counter separates runs within one:
    // the first run in process 1234 logs to nimbel-calls-1234-1.log.
    static LONG runs = 0;
    char directory[MAX_PATH] = {};
    if (!GetTempPathA(MAX_PATH, directory)) return {};
    return std::string(directory) + "nimbel-calls-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(InterlockedIncrement(&runs)) + ".log";
}

}  // namespace

NimbelProcess::~NimbelProcess() {
    // The program has to go first, since a log it still holds open might not be deletable.
    Kill();
    if (!callLogPath.empty()) DeleteFileA(callLogPath.c_str());
}

bool NimbelProcess::Start(const std::string& program, const std::string& fixture) {
    // The handle is kept after the program ends, so a second Start needs a Kill before it.
    if (process) return false;
    callLogPath = NewCallLogPath();
    if (callLogPath.empty()) return false;
    // Process ids are reused, so an earlier test process may have left a log of this name.
    DeleteFileA(callLogPath.c_str());

    Environment variables = CurrentEnvironment();
    variables.erase(kFixtureVariable);
    if (!fixture.empty()) variables[kFixtureVariable] = fixture;
    variables[kCallLogVariable] = callLogPath;
    std::string environment = EnvironmentBlock(variables);

    std::string commandLine = '"' + program + '"';
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, environment.data(),
                        nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    process = info.hProcess;
    processId = info.dwProcessId;
    return true;
}

bool NimbelProcess::HasExited() const { return !process || WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

// A crashed program may stay alive behind its dialog; testing for exit alone would make the waits
// use up their whole time.
bool NimbelProcess::Stopped() const { return HasExited() || FindCrashDialog(processId); }

HWND NimbelProcess::WaitForMainWindow(DWORD timeoutMs) const {
    // Assigned inside the condition, so it stays null when a message box, a stop or the timeout
    // ends the wait.
    HWND window = nullptr;
    // Start-up goes no further while a message box waits for its answer.
    WaitUntil([&] { return (window = FindMainWindow(processId)) || FindMessageBox(processId) || Stopped(); },
              timeoutMs);
    return window;
}

HWND NimbelProcess::WaitForMessageBox(DWORD timeoutMs) const {
    HWND box = nullptr;
    WaitUntil([&] { return (box = FindMessageBox(processId)) || Stopped(); }, timeoutMs);
    return box;
}

bool NimbelProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    WaitUntil([&] { return Stopped(); }, timeoutMs);
    // Tests for the exit again because a crash dialog also ends the wait, and such a process has
    // no exit code yet. The null check is needed since HasExited is true without a process.
    return process && HasExited() && GetExitCodeProcess(process, exitCode);
}

// Leaves the log path alone, so CallLog can still be read after a kill.
void NimbelProcess::Kill() {
    if (!process) return;
    if (!HasExited()) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, kKillWaitMs);
    }
    CloseHandle(process);
    process = nullptr;
}

std::vector<std::string> NimbelProcess::CallLog() const { return ReadCallLog(callLogPath); }

}  // namespace e2e
