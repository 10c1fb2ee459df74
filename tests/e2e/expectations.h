#pragma once
// What every end-to-end test expects of a run of the program, with the program's state in each
// failure message.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver/nimbel_process.h"

namespace e2e {

// Cold starts under a loaded Wine take seconds; these only bound a hung program.
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;

constexpr int kExitButtonId = 1;
constexpr int kOkButtonId = 1;
constexpr int kSelectorId = 1006;
constexpr char kNoAdapterMessage[] =
    "No Quenlar network adapters were found in the system. Run QNSetup to install the NDIS driver.";

// The program under test, a file of the source tree, and one of tests/e2e/fixtures, as Windows paths.
std::string ProgramPath();
std::string SourcePath(const std::string& relative);
std::string FixturePath(const std::string& name);

// Whether it runs, any message box it shows, and the simulator's call log.
std::string Describe(const NimbelProcess& program);

// The process ends within kExitTimeoutMs with that code. A crash never ends it: Wine's report
// holds it, and the failure says so.
void ExpectExit(NimbelProcess& program, DWORD expectedCode);

// The message box that says no supported adapter exists; answering it ends the program with 0.
void ExpectNoAdapterMessageThenExit(NimbelProcess& program);

// A test of one run of the program, started and ended as the user does. The steps fail fatally
// with the program's state; call them inside ASSERT_NO_FATAL_FAILURE.
class ProgramTest : public testing::Test {
protected:
    // Starts the program against `fixture` (a Windows path) and waits for its main window.
    void StartWithMainWindow(const std::string& fixture);
    // The same, then the main window's page that holds a control with `controlId`, once it is made.
    void StartWithPage(const std::string& fixture, int controlId, HWND* page);
    // Clicks Exit; the program ends with 0.
    void ExitWithTheExitButton();

    NimbelProcess program;
    HWND window = nullptr;
};

}  // namespace e2e
