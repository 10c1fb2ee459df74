#pragma once
// What nimbelctl gives Prometheus: every supported adapter's counters and link, the collection's
// success, time and duration, and a ping and a throughput run when asked for. Names follow
// Prometheus' conventions: nimbel_ first, counters ending in _total, units in the name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/metrics/exposition.h"
#include "model/report/report_model.h"

// The file a textfile collector reads in DIR.
constexpr char kTextfileName[] = "nimbel.prom";

struct PingProbe {
    std::string host;
    // Nothing when the host did not resolve.
    std::optional<PingRun> run;
};

struct ThroughputProbe {
    std::string target;
    // Nothing when the run could not be completed.
    std::optional<ThroughputRun> run;
};

struct MetricsScrape {
    std::int64_t startedUnixMs = 0;
    double durationSeconds = 0.0;
    // The adapters could be listed; with `countersRead` too, the collection succeeded.
    bool listed = false;
    bool countersRead = false;
    // Each adapter's list entry and, where the counters were read, one sample of them.
    std::vector<AdapterReport> adapters;
    std::optional<PingProbe> ping;
    std::optional<ThroughputProbe> throughput;
};

// Every family with its samples; a counter an adapter's family does not have, or whose reading
// is not a number, has no sample for that adapter.
std::vector<MetricFamily> ScrapeMetrics(const MetricsScrape& scrape);
std::string MetricsText(const MetricsScrape& scrape);

// Whether the collection and each probe asked for succeeded: every success gauge is 1.
bool ScrapeSucceeded(const MetricsScrape& scrape);

// DIR\nimbel.prom; DIR may end with a separator.
std::string TextfilePath(const std::string& directory);
