#include "ctl/ping_command.h"

#include "ctl/console.h"
#include "ctl/console_stop.h"
#include "ctl/text_output.h"
#include "model/ping/echo_series.h"

namespace {
// As ping does: one request a second, unless a reply is slower.
constexpr int kIntervalMs = 1000;
}  // namespace

int RunPing(const CommandOptions& options) {
    const ConsoleStop& stop = ConsoleStop::Watch();
    EchoSeries series;
    series.host = options.host;
    series.count = options.continuous ? 0 : options.pingCount;
    series.timeoutMs = options.timeoutMs;
    series.intervalMs = kIntervalMs;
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
    if (SummarisePingRun(run).received == 0) {
        ReportError("no reply from " + options.host);
        return kExitMeasureFailed;
    }
    return kExitSuccess;
}
