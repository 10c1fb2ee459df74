/*
 * Writes text to the standard output or error, choosing at each write between the console's
 * wide-character call and plain bytes. The first failure on the standard output is kept for the
 * whole process: it silences later output, raises the stop event the commands watch, and makes
 * main report a failure at the end. Failures on standard error are ignored.
 */
#include "ctl/console.h"

#include <windows.h>

#include "ctl/console_stop.h"
#include "framework/system/file.h"
#include "framework/system/text_conversion.h"

namespace {

DWORD outputLost = ERROR_SUCCESS;

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which is how redirected output is told apart.
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// ERROR_SUCCESS, or why the text did not get through.
DWORD WriteTo(DWORD which, const std::string& text) {
    HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return ERROR_INVALID_HANDLE;
    if (IsConsole(handle)) {
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
            return LastErrorOr(ERROR_WRITE_FAULT);
        return ERROR_SUCCESS;
    }
    std::size_t done = 0;
    // WriteFile may accept only part of the text, so the rest is offered again.
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr))
            return LastErrorOr(ERROR_WRITE_FAULT);
        // A write that succeeds with no bytes would otherwise keep this loop going for ever.
        if (written == 0) return ERROR_WRITE_FAULT;
        done += written;
    }
    return ERROR_SUCCESS;
}

}  // namespace

bool WriteOutput(const std::string& text) {
    if (outputLost != ERROR_SUCCESS) return false;
    outputLost = WriteTo(STD_OUTPUT_HANDLE, text);
    // Nobody reads what comes next: a command that goes on would only run for nothing.
    if (outputLost != ERROR_SUCCESS) ConsoleStop::Watch().Raise();
    return outputLost == ERROR_SUCCESS;
}

DWORD OutputLost() {
    return outputLost;
}

void WriteError(const std::string& text) {
    WriteTo(STD_ERROR_HANDLE, text);
}

void ReportError(const std::string& message) {
    WriteError("nimbelctl: " + message + "\n");
}

bool ErrorIsConsole() {
    return IsConsole(GetStdHandle(STD_ERROR_HANDLE));
}
