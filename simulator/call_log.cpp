#include "simulator/call_log.h"

#include <windows.h>

#include <mutex>

#include "simulator/session.h"

namespace sim {
namespace {

std::mutex logMutex;

}  // namespace

void LogCall(const std::string& line) {
    const std::wstring& path = CurrentSession().logPath();
    if (path.empty()) return;
    const std::string text = line + "\n";
    std::lock_guard<std::mutex> lock(logMutex);
    // Opened per line so that readers (and other processes) see every line as soon as it is
    // written.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace sim
