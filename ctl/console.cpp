#include "ctl/console.h"

#include <windows.h>

#include "framework/system/text_conversion.h"

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

bool WriteTo(DWORD which, const std::string& text) {
    HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return false;
    if (IsConsole(handle)) {
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

bool WriteOutput(const std::string& text) {
    return WriteTo(STD_OUTPUT_HANDLE, text);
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
