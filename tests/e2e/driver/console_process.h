#pragma once
// One run of a console program under test: its arguments, the simulator's fixture, and what it
// wrote to its standard output and error before it ended.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct ConsoleRun {
    bool started = false;
    // The system's error when the program could not be started.
    DWORD startError = 0;
    // False when the program had to be killed for running past the time given.
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
    std::string error;
};

// Where the program's standard output goes: a pipe this process reads (the default), a pipe whose
// reader has gone before the program starts, or a file or device opened by its Windows path.
struct ConsoleOutput {
    enum class Kind { Read, ReaderGone, Path };
    Kind kind = Kind::Read;
    std::string path;
};

// `program` and `fixture` are Windows paths; an empty fixture leaves the simulator without one.
ConsoleRun RunConsoleProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& fixture, DWORD timeoutMs, const ConsoleOutput& sink = {});

// The argument as the C runtime and CommandLineToArgvW read it back: quoted when it holds blanks
// or quotes, with the backslashes before a quote doubled.
std::string QuotedArgument(const std::string& argument);

}  // namespace e2e
