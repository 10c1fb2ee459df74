/*
 * Prints the driver's events as single lines, all through one function.
 */
#include "tools/bench/driver_output.h"

#include <cstdio>

namespace bench {

void Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    // Output to a pipe is buffered in blocks; without the flush, marks would reach the script
    // late.
    std::fflush(stdout);
}

void Mark(const std::string& name) { Line("mark " + name); }

void Figure(const std::string& name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    Line("figure " + name + " " + text);
}

void Error(const std::string& text) { Line("error " + text); }

}  // namespace bench
