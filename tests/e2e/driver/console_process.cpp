/*
 * Runs a child program with redirected standard handles, collects what it writes and kills it when
 * its time is up. RunConsoleProgram prepares the pipes, an environment block and a quoted command
 * line, hands them to CreateProcessA and closes its own copies of the child's handles. From then
 * on it polls, draining both pipes and testing the process handle in turn. The result is filled in
 * as the run proceeds, so an early return leaves the later fields at their defaults.
 */
#include "tests/e2e/driver/console_process.h"

#include "tests/e2e/driver/environment.h"
#include "tests/e2e/driver/wait.h"

namespace e2e {
namespace {

constexpr char kFixtureVariable[] = "NIMBEL_SIM_FIXTURE";

// Owns both ends. Null marks an end already closed, so code that closes one early must also null
// it, or the destructor would close the handle a second time.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ~Pipe() {
        if (read) CloseHandle(read);
        if (write) CloseHandle(write);
    }
    bool Create() {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // The one inherit flag applies to both ends, so the read end has to lose it again below.
        if (!CreatePipe(&read, &write, &inherit, 0)) return false;
        // Only the child's end is inherited.
        return SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) != 0;
    }
    void CloseWrite() {
        CloseHandle(write);
        write = nullptr;
    }
    // What is in the pipe now, without waiting for more.
    void Drain(std::string& text) const {
        if (!read) return;
        for (;;) {
            DWORD available = 0;
            // Peeking first means ReadFile asks only for bytes already there and does not block.
            // Once the writers are gone and the pipe is empty, the peek fails, which also ends the
            // loop.
            if (!PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (!ReadFile(read, chunk.data(), available, &got, nullptr) || got == 0) return;
            text.append(chunk, 0, got);
        }
    }
};

}  // namespace

std::string QuotedArgument(const std::string& argument) {
    // An empty argument must be quoted, or it would vanish from the command line. Backslashes
    // alone need no quotes: C:\dir passes unchanged.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote
        // they are doubled, plus one to escape the quote: one backslash and a quote come out as
        // three backslashes and a quote. Before anything else they stay as they were.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, '\\');
    quoted.push_back('"');
    return quoted;
}

ConsoleRun RunConsoleProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& fixture, DWORD timeoutMs, const ConsoleOutput& sink) {
    ConsoleRun run;
    Pipe output, error;
    // A failure during preparation returns with started false and startError still 0, whereas a
    // failed CreateProcessA records the system's error.
    if (!output.Create() || !error.Create()) return run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Reading from NUL gives end of file at once, so a program that asks for input does not wait
    // for it.
    HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                               nullptr);
    HANDLE outputFile = INVALID_HANDLE_VALUE;
    if (sink.kind == ConsoleOutput::Kind::Path) {
        outputFile = CreateFileA(sink.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
        if (outputFile == INVALID_HANDLE_VALUE) return run;
    }
    if (sink.kind == ConsoleOutput::Kind::ReaderGone) {
        // With no reader left, the child's writes to this pipe fail. Nulling the handle makes
        // Drain return at once, so run.output stays empty.
        CloseHandle(output.read);
        output.read = nullptr;
    }

    Environment variables = CurrentEnvironment();
    // Erased first, so that a fixture set in this process's own environment does not reach the
    // child.
    variables.erase(kFixtureVariable);
    if (!fixture.empty()) variables[kFixtureVariable] = fixture;
    std::string environment = EnvironmentBlock(variables);
    std::string commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) commandLine += " " + QuotedArgument(argument);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outputFile != INVALID_HANDLE_VALUE ? outputFile : output.write;
    startup.hStdError = error.write;
    PROCESS_INFORMATION info{};
    // A start that fails at once is tried once more: under a heavily loaded Wine server a start has
    // been seen to fail without the program ever running.
    for (int attempt = 0; attempt < 2 && !run.started; ++attempt) {
        run.started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                     environment.data(), nullptr, &startup, &info) != 0;
        run.startError = run.started ? 0 : GetLastError();
    }
    // The child has its own inherited copies by now. These are inheritable too, so left open they
    // would pass to any later child started with handle inheritance.
    CloseHandle(input);
    if (outputFile != INVALID_HANDLE_VALUE) CloseHandle(outputFile);
    output.CloseWrite();
    error.CloseWrite();
    if (!run.started) return run;
    CloseHandle(info.hThread);

    // Drained while it runs, so a full pipe never holds the program up. What it wrote is in the
    // pipes once it has ended, even if something it started still holds their other ends.
    run.ended = WaitUntil(
        [&] {
            output.Drain(run.output);
            error.Drain(run.error);
            return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs);
    if (!run.ended) {
        // Termination is asynchronous; without the wait the exit code could still read as
        // STILL_ACTIVE. After a kill it is normally the 1 given here, so check ended before
        // trusting exitCode.
        TerminateProcess(info.hProcess, 1);
        WaitForSingleObject(info.hProcess, INFINITE);
    }
    // The program may have written between the last drain in the loop and its end.
    output.Drain(run.output);
    error.Drain(run.error);
    GetExitCodeProcess(info.hProcess, &run.exitCode);
    CloseHandle(info.hProcess);
    return run;
}

}  // namespace e2e
