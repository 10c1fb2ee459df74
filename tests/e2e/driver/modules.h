#pragma once
// The libraries another process has loaded.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The full path of every module of the process; empty when it cannot be read.
std::vector<std::string> LoadedModules(DWORD processId);

}  // namespace e2e
