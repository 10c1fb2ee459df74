/*
 * Opens the process, lists its module handles and asks for the path of each; a module whose path
 * cannot be had is left out.
 */
#include "tests/e2e/driver/modules.h"

#include <psapi.h>

namespace e2e {

std::vector<std::string> LoadedModules(DWORD processId) {
    std::vector<std::string> paths;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return paths;
    std::vector<HMODULE> modules(256);
    DWORD bytes = 0;
    if (EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes)) {
        // The byte count is what the whole list needs, which may exceed the buffer: 40 modules
        // shrink the vector to 40, 300 leave it at 256.
        modules.resize(std::min<size_t>(modules.size(), bytes / sizeof(HMODULE)));
        for (HMODULE module : modules) {
            char path[MAX_PATH] = {};
            if (GetModuleFileNameExA(process, module, path, sizeof path)) paths.emplace_back(path);
        }
    }
    CloseHandle(process);
    return paths;
}

}  // namespace e2e
