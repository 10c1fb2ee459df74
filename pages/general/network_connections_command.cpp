/*
 * Fills one of two fixed patterns with the system directory to make the command line, and appends
 * the program's name to the same directory for the path to start.
 */
#include "pages/general/network_connections_command.h"

#include <cstdio>

namespace {

constexpr char kNtCommand[] = "rundll32.exe shell32.dll,Control_RunDLL %s\\ncpa.cpl,@0,3";
constexpr char k9xCommand[] = "rundll32.exe shell32.dll,Control_RunDLL %s\\netcpl.cpl,@0,0";
constexpr std::size_t kCommandBytes = 780;

}  // namespace

std::string NetworkConnectionsCommand(const std::string& systemDirectory, bool ntFamily) {
    char command[kCommandBytes];
    // A longer result would be cut to 779 characters plus the terminator.
    std::snprintf(command, sizeof command, ntFamily ? kNtCommand : k9xCommand, systemDirectory.c_str());
    return command;
}

std::string NetworkConnectionsProgram(const std::string& systemDirectory) {
    return systemDirectory + "\\rundll32.exe";
}
