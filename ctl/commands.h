#pragma once
// nimbelctl's commands. Each writes its output, reports its errors on standard error and returns the
// program's exit code.
#include "ctl/command_line.h"

int RunCommand(Command command, const CommandOptions& options);
