// nimbelctl: Nimbel's adapters, counters, ping and throughput test from the command line.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "ctl/command_line.h"
#include "ctl/commands.h"
#include "ctl/console.h"
#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"

namespace {

// The arguments as UTF-8, without the program's name; the narrow command line would lose every
// character outside the ANSI code page.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

// Results that did not reach their reader are no success.
int Finished(int exitCode) {
    const DWORD lost = OutputLost();
    if (lost == ERROR_SUCCESS) return exitCode;
    ReportError("the output could not be written: " + SystemErrorText(lost));
    return kExitMeasureFailed;
}

}  // namespace

int main() {
    const ParsedCommandLine parsed = ParseCommandLine(Arguments());
    switch (parsed.outcome) {
    case ParsedCommandLine::Outcome::Help:
        WriteOutput(UsageText(parsed.command));
        return Finished(kExitSuccess);
    case ParsedCommandLine::Outcome::Version:
        WriteOutput(VersionText());
        return Finished(kExitSuccess);
    case ParsedCommandLine::Outcome::BadUsage:
        ReportError(parsed.error);
        WriteError("\n" + UsageText(parsed.command));
        return kExitBadUsage;
    case ParsedCommandLine::Outcome::Run:
        break;
    }
    return Finished(RunCommand(parsed.command, parsed.options));
}
