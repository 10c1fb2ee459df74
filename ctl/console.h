#pragma once
// nimbelctl's standard output and error. UTF-8 text reaches a console as Unicode, and a file or a
// pipe as the UTF-8 bytes themselves.
#include <windows.h>

#include <string>

// False when the text could not be written (a closed pipe, a full disk). After the first failure
// nothing more is written and the running command is asked to stop, as by Ctrl+C.
bool WriteOutput(const std::string& text);
// ERROR_SUCCESS while all output has got through; else the system's reason for the first write that
// did not.
DWORD OutputLost();
void WriteError(const std::string& text);
// "nimbelctl: " and the message, on a line of its own on standard error.
void ReportError(const std::string& message);

// Progress is shown only to a person.
bool ErrorIsConsole();
