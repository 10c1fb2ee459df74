// Stands in for a browser: appends what follows its own name on its command line, and a line break,
// to the file that NIMBEL_OPEN_LOG names.
#include <windows.h>

#include <cstring>

int main() {
    const char* line = GetCommandLineA();
    const char* rest = line;
    if (*rest == '"') {
        rest = std::strchr(rest + 1, '"');
        rest = rest ? rest + 1 : line + std::strlen(line);
    } else {
        while (*rest && *rest != ' ') ++rest;
    }
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("NIMBEL_OPEN_LOG", path, MAX_PATH)) return 1;
    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(log, rest, static_cast<DWORD>(std::strlen(rest)), &written, nullptr);
    WriteFile(log, "\n", 1, &written, nullptr);
    CloseHandle(log);
    return 0;
}
