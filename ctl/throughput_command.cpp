/*
 * Runs the timed transfers against a target and reports them as text or JSON. RunThroughput first
 * looks up the link speed, then hands it to MeasureThroughput, which drives RunTransfers with the
 * console's stop event and a progress callback. The report command calls MeasureThroughput
 * directly with a speed of its own. Progress and failures go to the error output, results to
 * standard output.
 */
#include "ctl/throughput_command.h"

#include <cstdio>

#include "ctl/adapter_access.h"
#include "ctl/console.h"
#include "ctl/console_stop.h"
#include "framework/system/system_text.h"
#include "ctl/text_output.h"
#include "model/throughput/throughput_transfer.h"
#include "model/throughput/throughput_rules.h"
#include "model/report/collect_report.h"
#include "model/report/report_fields.h"

namespace {

std::string FailureText(const TransferOutcome& outcome, const std::string& target) {
    // Empty when the system gave no error code, so that the message ends after its own words. The
    // cases for differing data and for a stop leave it out altogether.
    const std::string system = outcome.systemError ? ": " + SystemErrorText(outcome.systemError) : "";
    switch (outcome.failure) {
    case TransferFailure::NoMemory: return "no memory for the test data" + system;
    case TransferFailure::TargetNotWritable: return "target not writable: " + target + system;
    case TransferFailure::WriteFailed: return "writing " + outcome.path + " failed" + system;
    case TransferFailure::ReadFailed: return "reading " + outcome.path + " back failed" + system;
    case TransferFailure::DataDiffers: return "the data read back from " + outcome.path + " differs from what was written";
    case TransferFailure::Stopped: return "stopped; the test file was removed";
    case TransferFailure::None: break;
    }
    return {};
}

// One line on a console, rewritten in place; a file or a pipe gets none of it.
class ProgressLine {
public:
    ProgressLine() : shown(ErrorIsConsole()) {}
    ~ProgressLine() { Clear(); }

    void Show(const TransferProgress& progress) {
        if (!shown) return;
        // Integer division rounds down, so 2 of 3 shows 66% and 100% appears only once all is
        // done. A total of zero shows 0% instead of dividing by it.
        const int percent = progress.total ? static_cast<int>(progress.done * 100 / progress.total) : 0;
        char line[80];
        // The carriage return moves back to the start of the line. "sending" is padded to the
        // length of "receiving" so that the percentage stays in place and no old characters
        // remain.
        std::snprintf(line, sizeof line, "\rPass %d of %d: %s %3d%%", progress.pass, progress.passes,
                      progress.receiving ? "receiving" : "sending  ", percent);
        WriteError(line);
        written = true;
    }
    void Clear() {
        // Overwrites the line with blanks and returns to its start. Does nothing unless something
        // was shown since the last call, so the destructor can follow an explicit Clear.
        if (written) WriteError("\r" + std::string(40, ' ') + "\r");
        written = false;
    }

private:
    bool shown;
    bool written = false;
};

// The link speed of adapter N when one is named, else of the only supported adapter; nothing when
// it cannot be known. The run goes on without it.
std::optional<double> LinkSpeed(const CommandOptions& options) {
    // Declared ahead of the Services objects so that it is destroyed after them, while COM is
    // still needed for their release.
    const ComSession com;
    Services configuration;
    Services counters;
    std::string failure;
    std::vector<DiscoveredAdapter> adapters;
    // The steps run in this order and stop at the first that fails. The failure text is dropped,
    // because a missing link speed is no reason to end the run.
    if (!com.Ready() || !ConnectForReport(kConfigurationNamespace, configuration, failure) ||
        !ListSupportedAdapters(configuration.Get(), adapters, failure) ||
        !ConnectForReport(kCountersNamespace, counters, failure))
        return std::nullopt;
    // Also covers an empty list, which has to be ruled out before the first element is taken
    // below.
    if (!options.adapterGiven && adapters.size() != 1) return std::nullopt;
    const DiscoveredAdapter* adapter = options.adapterGiven ? FindAdapter(adapters, options.adapter) : &adapters[0];
    if (!adapter) return std::nullopt;
    const AdapterInfo facts = ReadGeneralFacts(configuration.Get(), *adapter);
    return LinkSpeedMbps(SettledStatistics(counters.Get(), adapter->family, facts.pnpCaption).lineSpeed);
}

}  // namespace

std::optional<ThroughputRun> MeasureThroughput(const std::string& target, int sizeMb, int passes,
                                               const std::optional<double>& linkSpeedMbps) {
    ThroughputRun run;
    run.target = target;
    run.bytesPerPass = TestFileLength(sizeMb);
    run.linkSpeedMbps = linkSpeedMbps;
    ProgressLine progress;
    const TransferOutcome outcome =
        RunTransfers(target, run.bytesPerPass, passes, ConsoleStop::Watch().Event(),
                     [&progress](const TransferProgress& step) { progress.Show(step); });
    // The progress line has to go before an error is reported, or the message would be written
    // over its remains.
    progress.Clear();
    if (outcome.failure != TransferFailure::None) {
        ReportError(FailureText(outcome, target));
        return std::nullopt;
    }
    run.passes = outcome.passes;
    return run;
}

int RunThroughput(const CommandOptions& options) {
    // LinkSpeed is an argument, so it has finished and closed its COM session before the transfers
    // start.
    const std::optional<ThroughputRun> run =
        MeasureThroughput(options.target, options.sizeMb, options.passes, LinkSpeed(options));
    if (!run) return kExitMeasureFailed;
    if (options.format == OutputFormat::Json) {
        WriteOutput(ThroughputRunJson(*run));
    } else {
        WriteOutput(ThroughputText(*run));
    }
    return kExitSuccess;
}
