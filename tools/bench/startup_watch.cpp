/*
 * Polls the top-level windows until a matching process owns a dialog, then until that dialog is
 * shown and filled, stamping each step when it is first seen. Progress is kept in the caller's
 * WatchedProgram, where a set processId or window means that step is not repeated, so both
 * structures must come in with their defaults. After a failure whatever was reached stays there
 * for the caller to release.
 */
#include "tools/bench/startup_watch.h"

#include "tests/e2e/driver/window_search.h"
#include "tools/bench/program_window.h"
#include "tools/bench/timing.h"

namespace bench {
namespace {

constexpr DWORD kProgramAccess = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE;

// The same walk over every top-level window whether the process is known or not, so that a start
// from the driver and one from outside cost the watcher alike.
DWORD TargetWithDialog(const std::function<bool(DWORD)>& isTarget) {
    for (HWND window : e2e::TopLevelWindows()) {
        const DWORD processId = WindowProcess(window);
        if (isTarget(processId) && IsDialog(window)) return processId;
    }
    return 0;
}

double CreationTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    return GetProcessTimes(process, &created, &exited, &kernel, &user) ? EpochMs(created) : -1;
}

}  // namespace

bool WatchStartup(const std::function<bool(DWORD)>& isTarget, bool baseline, StartupTimes& times,
                  WatchedProgram& program) {
    const double begun = Now();
    for (;; Sleep(kPollMs)) {
        // The limit covers the whole watch, the wait for the program to appear included, and uses
        // the monotonic clock so that a change of system time cannot shift it.
        if (Now() - begun > kGiveUpMs) return false;
        if (!program.processId) {
            program.processId = TargetWithDialog(isTarget);
            if (!program.processId) continue;
            times.dialog = EpochMs();
            program.process = OpenProcess(kProgramAccess, FALSE, program.processId);
            if (!program.process) return false;
            times.created = CreationTime(program.process);
        }
        if (!program.window) {
            program.window = ShownDialog(program.processId);
            if (!program.window) continue;
            times.shown = EpochMs();
        }
        if (Filled(program.window, baseline)) {
            times.filled = EpochMs();
            return true;
        }
    }
}

}  // namespace bench
