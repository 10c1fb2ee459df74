#pragma once
#include "ctl/command_line.h"

// Echo requests to the host, one line each as it ends, then the figures. Ctrl+C ends a run early,
// with its figures. Exit code 1 when the host does not resolve or nothing answered.
int RunPing(const CommandOptions& options);
