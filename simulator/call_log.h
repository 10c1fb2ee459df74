#pragma once
#include <string>

namespace sim {

// Appends one line to the NIMBEL_SIM_LOG file, if there is one, and flushes it.
void LogCall(const std::string& line);

}  // namespace sim
