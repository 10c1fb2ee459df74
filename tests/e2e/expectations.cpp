/*
 * Turns macros into the Windows paths that tests start from, and checks how a run starts and ends,
 * with Describe's text in the messages about a missing window or a wrong exit. StartWithMainWindow
 * sets the `window` that StartWithPage and ExitWithTheExitButton work on, so a start has to
 * succeed before the other steps.
 */
#include "tests/e2e/expectations.h"

#include <gtest/gtest.h>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/window_search.h"

namespace e2e {

std::string ProgramPath() { return WindowsPath(NIMBEL_PROGRAM); }

std::string SourcePath(const std::string& relative) {
    return WindowsPath(std::string(NIMBEL_SOURCE_DIR) + "/" + relative);
}

std::string FixturePath(const std::string& name) { return SourcePath("tests/e2e/fixtures/" + name); }

std::string Describe(const NimbelProcess& program) {
    std::string text = program.HasExited() ? "the program has ended" : "the program is running";
    if (HWND box = FindMessageBox(program.ProcessId()))
        text += "; message box: \"" + MessageBoxText(box) + '"';
    if (FindCrashDialog(program.ProcessId())) text += "; Wine reports a crash of it";
    text += "; call log (" + program.CallLogPath() + "):";
    for (const std::string& line : program.CallLog()) text += "\n  " + line;
    return text;
}

void ExpectExit(NimbelProcess& program, DWORD expectedCode) {
    DWORD exitCode = 0;
    // A timeout leaves the function here, so the initial 0 is never taken for an exit code.
    ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs, &exitCode)) << "no exit: " << Describe(program);
    EXPECT_EQ(exitCode, expectedCode) << Describe(program);
}

void ExpectNoAdapterMessageThenExit(NimbelProcess& program) {
    HWND box = program.WaitForMessageBox(kStartTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box: " << Describe(program);
    EXPECT_EQ(MessageBoxText(box), kNoAdapterMessage);
    // This has to come before the answer, which ends the program and takes its windows away.
    EXPECT_EQ(FindMainWindow(program.ProcessId()), nullptr) << "the main window shows behind the message";
    ASSERT_TRUE(AnswerMessageBox(box, kOkButtonId));
    ExpectExit(program, 0);
}

void ProgramTest::StartWithMainWindow(const std::string& fixture) {
    ASSERT_TRUE(program.Start(ProgramPath(), fixture)) << ProgramPath();
    window = program.WaitForMainWindow(kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
}

void ProgramTest::StartWithPage(const std::string& fixture, int controlId, HWND* page) {
    // A fatal failure returns only from the function it occurs in; without this wrapper the page
    // search would go on with a null window.
    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(fixture));
    *page = WaitForPage(window, controlId, kStartTimeoutMs);
    ASSERT_NE(*page, nullptr) << "no page holds control " << controlId << ": " << Describe(program);
}

void ProgramTest::ExitWithTheExitButton() {
    ASSERT_TRUE(ClickButton(window, kExitButtonId));
    ExpectExit(program, 0);
}

}  // namespace e2e
