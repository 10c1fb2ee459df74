/*
 * Runs the program under test as a separate console process and turns the result into what a test
 * can check: the run itself, its JSON, or a text for a failure message.
 */
#include "tests/wine/ctl/nimbelctl_run.h"

#include <gtest/gtest.h>

#include "tests/e2e/driver/paths.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {
// Only bounds a hung run: a cold start under a loaded Wine takes seconds.
constexpr DWORD kRunTimeoutMs = 60000;
}  // namespace

e2e::ConsoleRun RunNimbelctl(const std::vector<std::string>& arguments, const std::string& fixture,
                             const e2e::ConsoleOutput& output) {
    // An empty fixture goes on as an empty path and is not resolved against the source tree.
    const std::string fixturePath = fixture.empty() ? "" : e2e::WindowsPath(TestFixturePath(fixture));
    return e2e::RunConsoleProgram(e2e::WindowsPath(NIMBELCTL_PROGRAM), arguments, fixturePath, kRunTimeoutMs, output);
}

nlohmann::json OutputJson(const e2e::ConsoleRun& run) {
    try {
        return nlohmann::json::parse(run.output);
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << "not JSON: " << e.what() << "\n" << Describe(run);
        // ADD_FAILURE does not end the test, so the caller goes on with a JSON null.
        return nullptr;
    }
}

std::string Describe(const e2e::ConsoleRun& run) {
    // The start error matters only for a run that never started; the exit code follows in every
    // case.
    const std::string state = run.started ? run.ended ? "ended" : "killed after the time allowed"
                                          : "did not start (error " + std::to_string(run.startError) + ")";
    return state +
           ", exit code " + std::to_string(run.exitCode) + "\n--- standard output:\n" + run.output +
           "\n--- standard error:\n" + run.error;
}
