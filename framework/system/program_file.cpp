/*
 * Reads the running program's path into a buffer that grows as needed, then swaps the file name.
 */
#include "framework/system/program_file.h"

#include <windows.h>

#include "framework/system/beside_program.h"

namespace {

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A truncated path returns the full buffer size, so only a smaller length proves it
        // complete; otherwise 260 characters become 520, and so on.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring FileBesideThisProgram(const std::wstring& fileName) {
    const std::wstring program = ProgramPath();
    return program.empty() ? std::wstring() : PathBesideProgram(program, fileName);
}
