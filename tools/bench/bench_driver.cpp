// The benchmark's Windows side: runs one program (Nimbel or the baseline) through the measured phases
// and prints one line per event on standard output (driver_output.h), for scripts/bench.sh. Times
// are in milliseconds. The program's windows are read from outside, as the tests do.
// With --netcheck-target it runs the NetCheck tab instead: one throughput test to the target (its
// averages in Mbps; none for "-"), then the tab idle and pinging 127.0.0.1 continuously, for the same
// time each (none for --ping-seconds 0). With --startup-series it times starts on command
// (startup_series.h).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pages/netcheck/netcheck_texts.h"
#include "resources/resource.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/nimbel_process.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/tray.h"
#include "tools/bench/driver_output.h"
#include "tools/bench/pointer.h"
#include "tools/bench/program_window.h"
#include "tools/bench/startup_series.h"
#include "tools/bench/timing.h"

namespace bench {
namespace {

constexpr DWORD kRoundTripPeriodMs = 20;
constexpr UINT kRoundTripTimeoutMs = 10000;
constexpr DWORD kPollerStartMs = 1000;
constexpr int kNetCheckTab = 2;
// A throughput test of the largest file over a slow link takes minutes.
constexpr DWORD kThroughputGiveUpMs = 900000;

struct Options {
    std::string program;
    std::string fixture;
    std::string delayedFixture;
    bool baseline = false;
    DWORD idleMs = 60000;
    DWORD roundTripMs = 30000;
    DWORD memoryMs = 300000;
    bool startupSeries = false;
    std::string netcheckTarget;
    std::string netcheckSize = "11";
    DWORD pingMs = 30000;
};

int QueryCount(const e2e::NimbelProcess& program) {
    int queries = 0;
    for (const std::string& line : program.CallLog()) queries += line.rfind("ExecQuery", 0) == 0;
    return queries;
}

class Run {
public:
    Run(const Options& given, const std::string& fixture) : options(given) {
        if (!program.Start(options.program, fixture)) return;
        process = OpenProcess(SYNCHRONIZE, FALSE, program.ProcessId());
        const std::string& path = options.program;
        Line("process " + path.substr(path.find_last_of("\\/") + 1) + " " + program.CallLogPath());
    }
    ~Run() {
        if (process) CloseHandle(process);
    }

    bool Started() const { return process != nullptr; }
    bool WaitShown() {
        return TimeUntil([&] { return (window = ShownDialog(program.ProcessId())) != nullptr; }, Now()) >= 0;
    }
    void WaitFilled() { TimeUntil([&] { return Filled(window, options.baseline); }, Now()); }
    bool SetShown(bool shown) {
        const bool sent = shown ? e2e::SendTrayMouse(window, WM_LBUTTONDOWN) : e2e::ClickButton(window, IDC_HIDE);
        return sent && TimeUntil([&] { return (IsWindowVisible(window) != FALSE) == shown; }, Now()) >= 0;
    }
    ExitTimes Exit() { return ClickExit(window, process); }

    e2e::NimbelProcess program;
    HWND window = nullptr;

private:
    const Options& options;
    HANDLE process = nullptr;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[index];
}

// The start-up series has started each program cold before.
bool MainRun(const Options& options) {
    Run run(options, options.fixture);
    if (!run.Started() || !run.WaitShown()) return false;
    run.WaitFilled();
    if (!ParkPointer(run.program.ProcessId())) Error("no corner of the screen for the pointer");

    Mark("memory-start");
    const int queriesAtStart = QueryCount(run.program);
    const double memoryStart = Now();
    Mark("idle-shown-begin");
    Sleep(options.idleMs);
    Mark("idle-shown-end");
    if (!run.SetShown(false)) return false;
    Mark("idle-hidden-begin");
    Sleep(options.idleMs);
    Mark("idle-hidden-end");
    if (!run.SetShown(true)) return false;
    const double left = options.memoryMs - (Now() - memoryStart);
    if (left > 0) Sleep(static_cast<DWORD>(left));
    Mark("memory-end");
    Figure("queries.per_minute", (QueryCount(run.program) - queriesAtStart) * 60000.0 / (Now() - memoryStart));

    // The script watches the screen from here on; it starts its watch within the pause.
    Mark("exit-ready");
    Sleep(kPollerStartMs);
    Figure("exit.clicked_epoch", EpochMs());
    const ExitTimes exit = run.Exit();
    Figure("exit.hidden", exit.hidden);
    Figure("exit.ended", exit.ended);
    return true;
}

// WM_NULL every kRoundTripPeriodMs while the program's results arrive late.
bool RoundTripRun(const Options& options) {
    Run run(options, options.delayedFixture);
    if (!run.Started() || !run.WaitShown()) return false;
    std::vector<double> times;
    const double begin = Now();
    for (double next = begin; next - begin < options.roundTripMs; next += kRoundTripPeriodMs) {
        const double wait = next - Now();
        if (wait > 0) Sleep(static_cast<DWORD>(wait));
        const double sent = Now();
        DWORD_PTR reply = 0;
        if (!SendMessageTimeoutW(run.window, WM_NULL, 0, 0, SMTO_NORMAL, kRoundTripTimeoutMs, &reply)) return false;
        times.push_back(Now() - sent);
    }
    Figure("roundtrip.p50", Percentile(times, 0.50));
    Figure("roundtrip.p99", Percentile(times, 0.99));
    Figure("roundtrip.max", Percentile(times, 1.0));
    run.Exit();
    return true;
}

double ShownNumber(HWND page, int id) { return std::atof(e2e::ControlText(page, id).c_str()); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One throughput test to the target: its averages as figures.
bool Throughput(HWND page, const Options& options) {
    if (!e2e::SetControlText(page, IDC_HOST, options.netcheckTarget) ||
        !e2e::SetControlText(page, IDC_FILE_SIZE, options.netcheckSize) || !e2e::ClickButton(page, IDC_START_THROUGHPUT))
        return false;
    // The status is emptied when the run begins and names each copy while it runs; its last text stays.
    // Two equal reads in a row: one made while the worker replaces the text can come torn.
    const auto status = [&] {
        std::string text = e2e::ControlText(page, IDC_STATUS);
        for (std::string again = e2e::ControlText(page, IDC_STATUS); again != text;
             again = e2e::ControlText(page, IDC_STATUS))
            text = again;
        return text;
    };
    const double begun = Now();
    while (status() == kReadyStatus && Now() - begun < kGiveUpMs) Sleep(kPollMs);
    for (std::string now = status(); now.empty() || now == kSendingStatus || now == kReceivingStatus; now = status()) {
        if (Now() - begun > kThroughputGiveUpMs) break;
        Sleep(20);
    }
    if (status() != kReadyStatus || !EndsWith(e2e::ControlText(page, IDC_AVG_RECEIVE), " Mbps")) {
        Error("throughput ended with \"" + status() + "\"");
        return false;
    }
    Figure("netcheck.send", ShownNumber(page, IDC_AVG_SEND));
    Figure("netcheck.receive", ShownNumber(page, IDC_AVG_RECEIVE));
    return true;
}

// The NetCheck tab: a throughput test to the target, then idle and continuous ping phases.
bool NetCheckRun(const Options& options) {
    Run run(options, options.fixture);
    if (!run.Started() || !run.WaitShown()) return false;
    run.WaitFilled();
    // The NetCheck page comes after the first paint.
    HWND page = e2e::WaitForPage(run.window, IDC_START_THROUGHPUT, kGiveUpMs);
    if (!page || !e2e::ChooseTab(GetDlgItem(run.window, e2e::kPageHostId), kNetCheckTab)) return false;
    if (!ParkPointer(run.program.ProcessId())) Error("no corner of the screen for the pointer");

    if (options.netcheckTarget != "-" && !Throughput(page, options)) return false;
    if (options.pingMs == 0) {
        run.Exit();
        return true;
    }

    if (!e2e::SetControlText(page, IDC_HOST, "127.0.0.1")) return false;
    Mark("ping-idle-begin");
    Sleep(options.pingMs);
    Mark("ping-idle-end");
    if (!e2e::ClickButton(page, IDC_CONTINUOUS) || !e2e::ClickButton(page, IDC_PING)) return false;
    const double started = Now();
    while (ShownNumber(page, IDC_SENT) < 1) {
        if (Now() - started > kGiveUpMs) return false;
        Sleep(kPollMs);
    }
    const double sentBefore = ShownNumber(page, IDC_SENT), before = Now();
    Mark("ping-continuous-begin");
    Sleep(options.pingMs);
    Mark("ping-continuous-end");
    Figure("ping.per_second", (ShownNumber(page, IDC_SENT) - sentBefore) * 1000.0 / (Now() - before));
    e2e::ClickButton(page, IDC_STOP_PING);
    run.Exit();
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    options.startupSeries = argc > 1 && std::string(argv[1]) == "--startup-series";
    for (int i = options.startupSeries ? 2 : 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--program") options.program = value;
        else if (name == "--fixture") options.fixture = value;
        else if (name == "--delayed-fixture") options.delayedFixture = value;
        else if (name == "--kind") options.baseline = value == "baseline";
        else if (name == "--idle-seconds") options.idleMs = static_cast<DWORD>(std::atoi(value.c_str()) * 1000);
        else if (name == "--round-trip-seconds") options.roundTripMs = static_cast<DWORD>(std::atoi(value.c_str()) * 1000);
        else if (name == "--memory-seconds") options.memoryMs = static_cast<DWORD>(std::atoi(value.c_str()) * 1000);
        else if (name == "--netcheck-target") options.netcheckTarget = value;
        else if (name == "--netcheck-size") options.netcheckSize = value;
        else if (name == "--ping-seconds") options.pingMs = static_cast<DWORD>(std::atoi(value.c_str()) * 1000);
        else return false;
    }
    if (options.startupSeries) return !options.fixture.empty();
    return !options.program.empty() && !options.fixture.empty() &&
           (!options.delayedFixture.empty() || !options.netcheckTarget.empty());
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "Usage: %s --program EXE --kind nimbel|baseline --fixture JSON --delayed-fixture JSON\n"
                     "          [--idle-seconds N] [--round-trip-seconds N] [--memory-seconds N]\n"
                     "       %s --program EXE --kind nimbel --fixture JSON --netcheck-target PATH\n"
                     "          [--netcheck-size MB] [--ping-seconds N]\n"
                     "       %s --startup-series --fixture JSON\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    if (options.startupSeries) RunStartupSeries(options.fixture);
    else if (!options.netcheckTarget.empty()) {
        if (!NetCheckRun(options)) Error("the NetCheck run did not finish");
    } else if (!MainRun(options)) Error("the main run did not finish");
    else if (!RoundTripRun(options)) Error("the round-trip run did not finish");
    return 0;
}
