#pragma once
// nimbelctl's standard output and error. UTF-8 text reaches a console as Unicode, and a file or a
// pipe as the UTF-8 bytes themselves.
#include <string>

// False when the text could not be written (a closed pipe, a full disk).
bool WriteOutput(const std::string& text);
void WriteError(const std::string& text);
// "nimbelctl: " and the message, on a line of its own on standard error.
void ReportError(const std::string& message);

// Progress is shown only to a person.
bool ErrorIsConsole();
