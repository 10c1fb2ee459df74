#include "ctl/commands.h"

#include "ctl/console.h"
#include "ctl/ping_command.h"

int RunCommand(Command command, const CommandOptions& options) {
    switch (command) {
    case Command::Ping: return RunPing(options);
    default: break;
    }
    ReportError("this command is not built yet");
    return kExitMeasureFailed;
}
