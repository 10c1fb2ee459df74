#pragma once
#include "ctl/command_line.h"

// The report as one JSON document, on standard output or in the file named by -o.
int RunReport(const CommandOptions& options);
