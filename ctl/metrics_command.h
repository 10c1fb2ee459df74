#pragma once
#include "ctl/command_line.h"

// Every supported adapter's counters and link in Prometheus' text format, on standard output or in
// DIR\nimbel.prom. Exit code 1 when any success gauge is 0; the metrics are written all the same.
int RunMetrics(const CommandOptions& options);
