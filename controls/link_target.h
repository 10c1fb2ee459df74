#pragma once
// Which targets a link may hand to the shell: web addresses only.
#include <string>

// What opening a refused target reports: the system's own code for a denied access.
constexpr int kRefusedTargetCode = 5;

// True for "http://" or "https://" (in any case) followed by a host, with no blank, control character
// or double quote anywhere: such a character is never part of an address and would split a command line.
bool IsWebTarget(const std::string& target);
