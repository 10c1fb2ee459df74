/*
 * Prefixes the message, ends the line and sends it to OutputDebugStringA.
 */
#include "simulator/diagnostic.h"

#include <windows.h>

namespace sim {

void Diagnose(const std::string& what) {
    OutputDebugStringA(("nimbelsim: " + what + "\n").c_str());
}

}  // namespace sim
