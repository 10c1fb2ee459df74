#pragma once
// A file in the running program's own folder, by its full path.
#include <string>

// Empty when the program's path cannot be read: never a bare name, which would be searched for.
std::wstring FileBesideThisProgram(const std::wstring& fileName);
