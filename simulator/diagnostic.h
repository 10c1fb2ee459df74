#pragma once
#include <string>

namespace sim {

// The contract gives the simulator no error channel of its own; a debugger, or Wine with
// WINEDEBUG=+debugstr, shows these lines.
void Diagnose(const std::string& what);

}  // namespace sim
