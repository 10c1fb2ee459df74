#include "ctl/commands.h"

#include "ctl/console.h"

int RunCommand(Command, const CommandOptions&) {
    ReportError("this command is not built yet");
    return kExitMeasureFailed;
}
