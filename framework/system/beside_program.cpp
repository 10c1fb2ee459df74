/*
 * Keeps the separator when joining: C:\App\run.exe and a.dll give C:\App\a.dll.
 */
#include "framework/system/beside_program.h"

std::wstring PathBesideProgram(const std::wstring& programPath, const std::wstring& fileName) {
    const size_t separator = programPath.find_last_of(L"\\/");
    if (separator == std::wstring::npos || fileName.empty()) return {};
    return programPath.substr(0, separator + 1) + fileName;
}
