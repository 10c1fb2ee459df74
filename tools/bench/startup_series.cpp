/*
 * Reads commands from standard input and carries them out one at a time, so the next line is not
 * looked at until the current program has been dealt with. For each start WatchStartup fills a
 * StartupTimes and a WatchedProgram, from which a times line or an error is printed before
 * EndProgram clears up. Launch recognises its process by the id it has just obtained, Watch by the
 * file name through ProgramNamed.
 */
#include "tools/bench/startup_series.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "tests/e2e/driver/nimbel_process.h"
#include "tests/e2e/driver/window_search.h"
#include "tools/bench/driver_output.h"
#include "tools/bench/pointer.h"
#include "tools/bench/program_window.h"
#include "tools/bench/startup_watch.h"
#include "tools/bench/timing.h"

namespace bench {
namespace {

// A negative time marks a moment that was not observed and prints as a dash; 1234.5 prints as
// 1234.500.
std::string Time(double epochMs) {
    if (epochMs < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", epochMs);
    return text;
}

void ReportTimes(double launched, const StartupTimes& times) {
    Line("times " + Time(launched) + " " + Time(times.created) + " " + Time(times.dialog) + " " +
         Time(times.shown) + " " + Time(times.filled));
}

void EndProgram(const WatchedProgram& program) {
    if (!program.process) return;
    if (program.window) ClickExit(program.window, program.process);
    // The zero timeout only asks whether the process has ended by now. One that still runs is
    // terminated, so that it cannot linger into the next start.
    if (WaitForSingleObject(program.process, 0) == WAIT_TIMEOUT) {
        Error("the program did not end after Exit");
        TerminateProcess(program.process, 1);
    }
    CloseHandle(program.process);
}

void Launch(bool baseline, const std::string& path, const std::string& fixture) {
    e2e::NimbelProcess started;
    // Taken before Start, so that creating the process falls inside the measured span.
    const double launched = EpochMs();
    if (!started.Start(path, fixture)) {
        Error("cannot start " + path);
        return;
    }
    StartupTimes times;
    WatchedProgram program;
    if (WatchStartup([&](DWORD processId) { return processId == started.ProcessId(); }, baseline, times, program))
        ReportTimes(launched, times);
    else
        Error("no filled window of " + path);
    EndProgram(program);
}

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// Whether the process runs the program file `name`; the ones that ran before the watch never do.
class ProgramNamed {
public:
    explicit ProgramNamed(const std::string& file) : name(file) {
        for (HWND window : e2e::TopLevelWindows()) others.insert(WindowProcess(window));
    }
    bool operator()(DWORD processId) {
        if (others.count(processId)) return false;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
        char path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        const bool named = process && QueryFullProcessImageNameA(process, 0, path, &size) &&
                           lstrcmpiA(FileName(path).c_str(), name.c_str()) == 0;
        if (process) CloseHandle(process);
        // A rejected process is remembered and not opened again at later polls; a match is checked
        // afresh at each call.
        if (!named) others.insert(processId);
        return named;
    }

private:
    std::string name;
    std::set<DWORD> others;
};

void Watch(bool baseline, const std::string& name) {
    ProgramNamed isProgram(name);
    // Printed only once ProgramNamed has noted the processes that already have windows: whoever
    // reads this line may start the program at once, and it must not land among those.
    Line("watching");
    StartupTimes times;
    WatchedProgram program;
    if (WatchStartup(isProgram, baseline, times, program))
        ReportTimes(-1, times);
    else
        Error("no filled window of a program " + name);
    EndProgram(program);
}

}  // namespace

void RunStartupSeries(const std::string& fixture) {
    // Out of the way of the windows that are about to open, for every start alike (no program runs yet).
    if (!ParkPointer(0)) Error("no corner of the screen for the pointer");
    char buffer[2048];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::istringstream command(buffer);
        std::string verb, kind, rest;
        // Skipping the blanks here lets getline take the remainder whole, so a path with spaces
        // stays in one piece.
        command >> verb >> kind >> std::ws;
        std::getline(command, rest);
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
        if (verb == "quit") return;
        if (verb == "launch") Launch(kind == "baseline", rest, fixture);
        else if (verb == "watch") Watch(kind == "baseline", rest);
        else Error("unknown command " + verb);
        // Follows a failed start or an unknown command too, so the script can wait for it after
        // every command but quit.
        Line("done");
    }
}

}  // namespace bench
