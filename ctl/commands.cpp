/*
 * Hands a parsed command to the function that runs it and passes that function's exit code back
 * unchanged.
 */
#include "ctl/commands.h"

#include "ctl/adapter_commands.h"
#include "ctl/metrics_command.h"
#include "ctl/ping_command.h"
#include "ctl/report_command.h"
#include "ctl/throughput_command.h"

int RunCommand(Command command, const CommandOptions& options) {
    switch (command) {
    case Command::List: return RunList(options);
    case Command::Show: return RunShow(options);
    case Command::Stats: return RunStats(options);
    case Command::Ping: return RunPing(options);
    case Command::Report: return RunReport(options);
    case Command::Throughput: return RunThroughput(options);
    case Command::Metrics: return RunMetrics(options);
    // ParseCommandLine never pairs None with the Run outcome, so main does not get here.
    case Command::None: break;
    }
    return kExitBadUsage;
}
