#pragma once
// The driver's lines on standard output, which scripts/bench.sh reads as they come:
//   process NAME LOG      the program NAME runs, with the call log LOG
//   mark NAME             a phase boundary, at which the script samples CPU time and memory
//   figure NAME VALUE     a figure measured here
//   error TEXT            what went wrong
// The start-up series (startup_series.h) adds lines of its own.
#include <string>

namespace bench {

void Line(const std::string& text);
void Mark(const std::string& name);
void Figure(const std::string& name, double value);
void Error(const std::string& text);

}  // namespace bench
