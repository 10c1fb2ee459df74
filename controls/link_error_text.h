#pragma once
// What the link's message box says when it cannot open its target.
#include <string>

// The explanation of a shell or WinExec result code.
std::string LinkErrorText(int code);

// The whole box text: "Can't open link:", a blank line, then the explanation.
std::string LinkErrorMessage(int code);
