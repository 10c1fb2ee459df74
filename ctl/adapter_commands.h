#pragma once
// The commands that read the instrumentation: the adapters, one adapter's General page, its counters.
#include "ctl/command_line.h"

int RunList(const CommandOptions& options);
int RunShow(const CommandOptions& options);
// Samples until the count is reached or Ctrl+C; every sample taken is given.
int RunStats(const CommandOptions& options);
