/*
 * Gathers the adapters' data over two WMI connections, one for configuration and one for counters.
 * Without the first, or without the adapter list it yields, the collection fails; without the
 * second, only the statistics are missing. Gateway pings come in a second pass, because the
 * gateway's address is among the general facts the first pass reads. The stop event is tested
 * between adapters in both passes and handed to the ping series.
 */
#include "model/report/collect_report.h"

#include "model/statistics/stats_classes.h"
#include "model/ping/echo_series.h"
#include "framework/system/event.h"
#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"

namespace {

// Short: a gateway that does not answer holds the report up for about two seconds.
constexpr int kGatewayRequests = 4;
// Longer than the interval, so after a timeout the next request follows without a pause: four
// timeouts take 4 × 500 ms.
constexpr int kGatewayTimeoutMs = 500;
constexpr int kGatewayIntervalMs = 250;

// Returns nothing only when the gateway text is empty. A gateway that does not resolve still gives
// a run, with its host and settings but no requests.
std::optional<PingRun> PingGateway(const std::string& gateway, HANDLE stopEvent) {
    if (gateway.empty()) return std::nullopt;
    EchoSeries series;
    series.stopEvent = stopEvent;
    series.host = gateway;
    series.count = kGatewayRequests;
    series.timeoutMs = kGatewayTimeoutMs;
    series.intervalMs = kGatewayIntervalMs;
    PingRun run;
    if (ResolveEchoHost(series, run)) SendEchoSeries(series, run);
    return run;
}

}  // namespace

bool ConnectForReport(const char* namespaceText, Services& services, std::string& failure) {
    HRESULT result = S_OK;
    const ConnectStatus status = ConnectToNamespace(namespaceText, services, &result);
    if (status == ConnectStatus::Connected) return true;
    failure = std::string("instrumentation unavailable: ") + namespaceText + ": " + ConnectFailureText(status) +
              " (" + ResultCodeText(result) + ")";
    return false;
}

bool ListSupportedAdapters(IWbemServices* configuration, std::vector<DiscoveredAdapter>& adapters,
                           std::string& failure) {
    if (DiscoverSupportedAdapters(configuration, adapters)) return true;
    failure = std::string("instrumentation unavailable: ") + kConfigurationNamespace +
              ": the network adapters could not be listed";
    return false;
}

bool CollectAdapters(std::vector<AdapterReport>& entries, std::string& failure, std::string& countersFailure,
                     HANDLE stopEvent) {
    entries.clear();
    Services configuration;
    if (!ConnectForReport(kConfigurationNamespace, configuration, failure)) return false;
    std::vector<DiscoveredAdapter> adapters;
    if (!ListSupportedAdapters(configuration.Get(), adapters, failure)) return false;
    Services counters;
    // A failure here does not end the collection: it fills countersFailure, and the loop tests
    // `counters` before sampling.
    ConnectForReport(kCountersNamespace, counters, countersFailure);
    for (const DiscoveredAdapter& adapter : adapters) {
        if (IsSignalled(stopEvent)) break;
        AdapterReport entry;
        entry.adapter = Utf8Summary(adapter);
        // Kept unconverted because the statistics query below takes the caption from it; only the
        // copies stored in the entry are UTF-8.
        const AdapterInfo facts = ReadGeneralFacts(configuration.Get(), adapter);
        entry.general = Utf8Facts(facts);
        if (counters) {
            // Taken before the counters are read, so the time stamp marks the start of the
            // sampling, not its end.
            const std::int64_t sampledAt = UnixMillisecondsNow();
            const StatsTexts texts = SettledStatistics(counters.Get(), adapter.family, facts.pnpCaption);
            entry.statistics = Statistics{HasExtendedStatistics(adapter.family), {{sampledAt, Utf8Texts(texts)}}};
        }
        entries.push_back(std::move(entry));
    }
    // Tested again because a stop during the last adapter does not reach the test in the loop. The
    // entries read so far stay in the vector even when this returns false.
    return !IsSignalled(stopEvent);
}

bool CollectReport(Report& report, std::string& failure, HANDLE stopEvent) {
    report = Report{};
    report.generatedUnixMs = UnixMillisecondsNow();
    std::string countersFailure;
    if (!CollectAdapters(report.adapters, failure, countersFailure, stopEvent)) return false;
    for (AdapterReport& entry : report.adapters) {
        if (IsSignalled(stopEvent)) break;
        // A stop during the series leaves the run with the requests completed before it.
        entry.gatewayPing = PingGateway(entry.general.gateway, stopEvent);
    }
    return !IsSignalled(stopEvent);
}
