#pragma once
// The NetCheck tab of the running program against the demo fixture, driven from outside as a user
// would, for the lab's tests.
#include <memory>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/e2e/expectations.h"
#include "tests/lab/lab.h"

namespace lab {

constexpr DWORD kTabRunTimeoutMs = 120000;

class NetCheckTabTest : public e2e::ProgramTest {
protected:
    // The program starts with the folders' temporary folder as its own.
    void SetUp() override;
    // A program left running by a failed step goes before the test's folders do.
    void TearDown() override { program.Kill(); }
    // Where the test's folder on a share is made: the unshaped share's \\HOST\share name.
    virtual std::string ShareRoot() const { return TheLab().shareUnc; }

    std::string Shown(int id) const;
    // The status line, kept in `statuses` when it changed.
    std::string Status();
    // Four echo requests to `host`; false when they did not all end in time.
    bool PingFourTimes(const std::string& host);
    // A throughput test of `sizeMb` to `target` to its end: "Ready." with both averages.
    bool MeasureThroughput(const std::string& target, const std::string& sizeMb);
    // Starts one and waits until it has begun; false if it never does.
    bool StartThroughput(const std::string& target, const std::string& sizeMb);
    // Until the run has ended, whichever way; false if it does not in time.
    bool WaitForThroughputEnd();
    double AverageSendMbps() const;
    double AverageReceiveMbps() const;
    double MinimumMs() const;
    // The status line as it changed since the last start of a throughput test, for failure messages.
    std::string Statuses() const;
    // What the program's temporary folder holds but the simulator's call log.
    std::vector<std::string> LeftInTemp() const;

    std::unique_ptr<LabFolders> folders;
    std::vector<std::string> statuses;
    HWND page = nullptr;
};

}  // namespace lab
