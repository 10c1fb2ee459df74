/*
 * Runs the list, show and stats commands: each starts COM, connects, reads through the model's
 * functions, converts the results to UTF-8 and writes them in the chosen format. A failure before
 * any output ends the command with kExitMeasureFailed, its message already reported by the helper
 * that failed. RunShow and RunStats share ReadAdapter to find the adapter asked for; RunStats then
 * samples its counters on a schedule until the count is reached or a stop is requested.
 */
#include "ctl/adapter_commands.h"

#include "ctl/adapter_access.h"
#include "ctl/console.h"
#include "ctl/console_stop.h"
#include "ctl/text_output.h"
#include "model/statistics/stats_classes.h"
#include "model/report/collect_report.h"
#include "model/ping/echo_series.h"

namespace {

constexpr DWORD kMsPerSecond = 1000;

// The adapter's General page texts, or null (reported) when there is no such adapter.
struct ShownAdapter {
    // Points into the caller's vector of adapters, which must outlive this and not be changed.
    const DiscoveredAdapter* adapter = nullptr;
    AdapterInfo facts;  // narrow, as the page keeps them
};

// The connection and the list belong to the caller, because `shown` refers into the list and
// RunStats goes on using the connection after this returns.
bool ReadAdapter(const CommandOptions& options, Services& configuration, std::vector<DiscoveredAdapter>& adapters,
                 ShownAdapter& shown) {
    if (!Connect(kConfigurationNamespace, configuration) || !ListAdapters(configuration.Get(), adapters)) return false;
    shown.adapter = FindAdapter(adapters, options.adapter);
    if (!shown.adapter) return false;
    shown.facts = ReadGeneralFacts(configuration.Get(), *shown.adapter);
    return true;
}

void WriteStatsSample(const CommandOptions& options, bool extended, const std::vector<StatisticsSample>& samples) {
    // Needs at least one sample: the newest is written, and the one before it is handed along for
    // comparison.
    const StatisticsSample& sample = samples.back();
    const StatisticsSample* previous = samples.size() > 1 ? &samples[samples.size() - 2] : nullptr;
    if (options.format == OutputFormat::Text)
        WriteOutput((previous ? "\n" : "") + StatsSampleText(extended, sample, previous, samples.size()));
    if (options.format == OutputFormat::Csv) {
        // Only the first sample has no predecessor, so the header is written once, ahead of the
        // first record.
        if (!previous) WriteOutput(StatsCsvHeader(extended));
        WriteOutput(StatsCsvRecord(extended, sample, previous));
    }
}

}  // namespace

int RunList(const CommandOptions& options) {
    // Declared first so that it is destroyed last: the connections below must be gone before COM
    // is shut down.
    const ComSession com;
    Services configuration;
    std::vector<DiscoveredAdapter> adapters;
    if (!com.Ready() || !Connect(kConfigurationNamespace, configuration) || !ListAdapters(configuration.Get(), adapters))
        return kExitMeasureFailed;
    std::vector<AdapterSummary> summaries;
    for (const DiscoveredAdapter& adapter : adapters) summaries.push_back(Utf8Summary(adapter));
    if (options.format == OutputFormat::Json) {
        WriteOutput(AdapterListJson(summaries));
    } else {
        // Finding no adapter is an answer, not a failure, so the exit code is still success.
        WriteOutput(summaries.empty() ? "No supported adapter was found.\n" : ListText(summaries));
    }
    return kExitSuccess;
}

int RunShow(const CommandOptions& options) {
    const ComSession com;
    Services configuration;
    std::vector<DiscoveredAdapter> adapters;
    ShownAdapter shown;
    if (!com.Ready() || !ReadAdapter(options, configuration, adapters, shown)) return kExitMeasureFailed;
    const AdapterSummary summary = Utf8Summary(*shown.adapter);
    const AdapterInfo facts = Utf8Facts(shown.facts);
    if (options.format == OutputFormat::Json) {
        WriteOutput(AdapterFactsJson(summary, facts));
    } else {
        WriteOutput(ShowText(summary, facts));
    }
    return kExitSuccess;
}

int RunStats(const CommandOptions& options) {
    const ComSession com;
    Services configuration;
    Services counters;
    std::vector<DiscoveredAdapter> adapters;
    ShownAdapter shown;
    if (!com.Ready() || !ReadAdapter(options, configuration, adapters, shown) ||
        !Connect(kCountersNamespace, counters))
        return kExitMeasureFailed;
    // The driver's classes know the adapter by the caption of its Plug and Play entity.
    const std::string instanceName = shown.facts.pnpCaption;
    if (instanceName.empty()) {
        ReportError("adapter " + std::to_string(options.adapter) +
                    ": its instance name is unknown, so its counters cannot be read");
        return kExitMeasureFailed;
    }
    const bool extended = HasExtendedStatistics(shown.adapter->family);
    const ConsoleStop& stop = ConsoleStop::Watch();
    Statistics statistics{extended, {}};
    StatsTexts texts;
    const ULONGLONG start = GetTickCount64();
    for (int sample = 0; sample < options.sampleCount; ++sample) {
        // Each sample at its own place in the schedule, so that slow answers do not add up.
        const ULONGLONG due = start + static_cast<ULONGLONG>(sample) * options.intervalSeconds * kMsPerSecond;
        // With a start at 1000 and 5 seconds between samples, sample 2 is due at 11000; if sample
        // 1 ends at 8500, the wait is 2500. A sample already overdue is taken without waiting.
        const ULONGLONG now = GetTickCount64();
        // Any result but a timeout ends the sampling, so a wait that fails stops the loop too
        // instead of rushing through the samples.
        if (now < due && WaitForSingleObject(stop.Event(), static_cast<DWORD>(due - now)) != WAIT_TIMEOUT) break;
        // Catches a stop requested while the previous sample ran late, when there was no wait to
        // notice it.
        if (stop.Requested()) break;
        const std::int64_t sampledAt = UnixMillisecondsNow();
        if (sample == 0)
            texts = SettledStatistics(counters.Get(), shown.adapter->family, instanceName);
        else
            SampleStatisticsNow(counters.Get(), shown.adapter->family, instanceName, texts);
        // Stored before it is written, since WriteStatsSample takes the last entry as the new
        // sample. `texts` itself lives outside the loop, because later readings are given the
        // previous one's object.
        statistics.samples.push_back({sampledAt, Utf8Texts(texts)});
        WriteStatsSample(options, extended, statistics.samples);
    }
    // JSON is one document, so it waits for the end of the loop; after a stop it holds the samples
    // taken so far. Text and CSV were already written sample by sample.
    if (options.format == OutputFormat::Json)
        WriteOutput(StatisticsJson(Utf8Summary(*shown.adapter), options.intervalSeconds, statistics));
    return kExitSuccess;
}
