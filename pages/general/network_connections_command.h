#pragma once
#include <string>

// The command line that opens the network connections window: the control panel file of the NT family
// (ncpa.cpl) or of the 9x family (netcpl.cpl), in the system directory.
std::string NetworkConnectionsCommand(const std::string& systemDirectory, bool ntFamily);

// The program that runs it: rundll32.exe in the system directory, named by its full path so no
// program of that name elsewhere is started instead.
std::string NetworkConnectionsProgram(const std::string& systemDirectory);

// The Windows NT family clears the top bit of GetVersion's result; the 9x family sets it.
constexpr bool IsNtFamily(unsigned long version) {
    return (version & 0x80000000ul) == 0;
}
