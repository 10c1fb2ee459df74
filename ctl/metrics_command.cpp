/*
 * Gathers one scrape, with the adapters first and then the ping and throughput run if asked for,
 * and turns it into text even when parts of it failed. Each step leaves its result in the shared
 * MetricsScrape, and a failed step does not end the run. The exit code comes from the scrape, but
 * a failed write overrides it.
 */
#include "ctl/metrics_command.h"

#include <chrono>

#include "ctl/adapter_access.h"
#include "ctl/console.h"
#include "ctl/console_stop.h"
#include "ctl/throughput_command.h"
#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"
#include "model/metrics/adapter_metrics.h"
#include "model/ping/echo_series.h"
#include "model/report/collect_report.h"
#include "model/report/report_file.h"

namespace {

// Short enough for a run every minute: a host that does not answer costs about four seconds.
constexpr int kPingRequests = 4;
constexpr int kPingTimeoutMs = 1000;
constexpr int kPingIntervalMs = 250;
constexpr int kThroughputSizeMb = 3;
constexpr int kThroughputPasses = 4;

void CollectAdapterMetrics(MetricsScrape& scrape) {
    const ComSession com;
    // Without COM the scrape keeps its initial adapter values, and the run still goes on to write
    // its metrics.
    if (!com.Ready()) return;
    std::string failure;
    std::string countersFailure;
    scrape.listed = CollectAdapters(scrape.adapters, failure, countersFailure, ConsoleStop::Watch().Event());
    // The adapters can be listed while their counters fail, so an empty message is what shows that
    // the counters were read.
    scrape.countersRead = scrape.listed && countersFailure.empty();
    if (!failure.empty()) ReportError(failure);
    if (scrape.listed && !countersFailure.empty()) ReportError(countersFailure);
}

PingProbe Ping(const std::string& host) {
    EchoSeries series;
    series.host = host;
    series.count = kPingRequests;
    series.timeoutMs = kPingTimeoutMs;
    series.intervalMs = kPingIntervalMs;
    series.stopEvent = ConsoleStop::Watch().Event();
    // The run exists from the start because the calls below fill it in place. It is emptied again
    // only for a host that does not resolve, which keeps that case apart from a run without
    // replies.
    PingProbe probe{host, PingRun{}};
    if (!ResolveEchoHost(series, *probe.run)) {
        ReportError("no such host: " + host);
        probe.run.reset();
        return probe;
    }
    SendEchoSeries(series, *probe.run);
    if (SummarisePingRun(*probe.run).received == 0) ReportError("no reply from " + host);
    return probe;
}

}  // namespace

int RunMetrics(const CommandOptions& options) {
    // The steady clock measures the duration, so setting the system's clock during the run cannot
    // distort it; the wall clock below gives only the start time.
    const auto start = std::chrono::steady_clock::now();
    MetricsScrape scrape;
    scrape.startedUnixMs = UnixMillisecondsNow();
    CollectAdapterMetrics(scrape);
    if (!options.pingHost.empty()) scrape.ping = Ping(options.pingHost);
    if (!options.throughputTarget.empty()) {
        // The share of the link is not among the metrics, so no link speed is needed.
        scrape.throughput = ThroughputProbe{
            options.throughputTarget,
            MeasureThroughput(options.throughputTarget, kThroughputSizeMb, kThroughputPasses, std::nullopt)};
    }
    // Taken before the text is built and written, so neither counts towards the duration.
    scrape.durationSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::string text = MetricsText(scrape);
    const int result = ScrapeSucceeded(scrape) ? kExitSuccess : kExitMeasureFailed;
    if (options.textfileDirectory.empty()) return WriteOutput(text) ? result : kExitMeasureFailed;
    const std::string path = TextfilePath(options.textfileDirectory);
    const DWORD error = WriteReportFile(WideFromUtf8(path), text);
    if (error != ERROR_SUCCESS) {
        ReportError("the metrics could not be written to " + path + ": " + SystemErrorText(error));
        return kExitMeasureFailed;
    }
    return result;
}
