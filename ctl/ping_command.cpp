/*
 * Sends echo requests to one host and writes the outcome in the chosen format. One PingRun goes
 * through all the steps: resolving the host, sending the requests, and the final summary. Text and
 * CSV come out request by request through a callback, while JSON is written once from the finished
 * run.
 */
#include "ctl/ping_command.h"

#include "ctl/console.h"
#include "ctl/console_stop.h"
#include "ctl/text_output.h"
#include "model/ping/echo_series.h"
#include "model/ping/ping_pace.h"

int RunPing(const CommandOptions& options) {
    const ConsoleStop& stop = ConsoleStop::Watch();
    EchoSeries series;
    series.host = options.host;
    // Zero means no limit: the series then runs until the stop event is signalled.
    series.count = options.continuous ? 0 : options.pingCount;
    series.timeoutMs = options.timeoutMs;
    // As ping does: one request a second, unless a reply is slower.
    series.intervalMs = static_cast<int>(kPingIntervalMs);
    // WriteOutput raises this same event when a write fails, so a closed pipe also ends a run with
    // -t.
    series.stopEvent = stop.Event();
    PingRun run;
    if (!ResolveEchoHost(series, run)) {
        ReportError("no such host: " + options.host);
        return kExitMeasureFailed;
    }
    const OutputFormat format = options.format;
    if (format == OutputFormat::Text) WriteOutput(PingHeaderText(run, options.continuous, options.pingCount));
    if (format == OutputFormat::Csv) WriteOutput(PingCsvHeader());
    SendEchoSeries(series, run, [format](const PingRun& soFar, const EchoRequest& request) {
        if (format == OutputFormat::Text) WriteOutput(PingRequestText(soFar, request));
        if (format == OutputFormat::Csv) WriteOutput(PingCsvRecord(soFar, request));
    });
    if (format == OutputFormat::Text) WriteOutput(PingSummaryText(run));
    if (format == OutputFormat::Json) WriteOutput(PingRunJson(run));
    // Said once, by the program's end.
    if (OutputLost() != ERROR_SUCCESS) return kExitMeasureFailed;
    // A single reply is enough for success: 1 received out of 4 still gives exit code 0.
    if (SummarisePingRun(run).received == 0) {
        ReportError("no reply from " + options.host);
        return kExitMeasureFailed;
    }
    return kExitSuccess;
}
