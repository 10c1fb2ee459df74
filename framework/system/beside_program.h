#pragma once
// The full path of a file in the program's own folder, so a library is never looked for anywhere
// else (a current directory where others can plant one, say).
#include <string>

// Empty when `programPath` names no folder: a bare name would be searched for.
std::wstring PathBesideProgram(const std::wstring& programPath, const std::wstring& fileName);
