/*
 * Turns the report model into the text each command shows: aligned tables through FormatTable for
 * people, records through CsvRecord for CSV. The functions return strings, print nothing and keep
 * no state between calls. Rates need two samples, so the caller holds on to the previous sample
 * and passes it in, or null for the first one. Each CSV header function and its record function
 * must list the same columns in the same order.
 */
#include "ctl/text_output.h"

#include <cstdio>

#include "ctl/csv.h"
#include "ctl/text_table.h"
#include "model/report/report_fields.h"
#include "model/report/timestamp.h"

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr double kUsPerMs = 1000.0;
constexpr int kRateDecimals = 1;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A missing value becomes a bare "-" without its unit. Table columns whose heading already names
// the unit pass an empty one.
std::string FixedOrDash(const std::optional<double>& value, int decimals, const char* unit) {
    return value ? Fixed(*value, decimals) + unit : "-";
}

// Whole milliseconds when that is all the system gives, else microseconds as three decimals.
int MsDecimals(const PingRun& run) {
    // A resolution of 1000 us gives 0 decimals, so a reading is not shown with digits that were
    // not measured; anything finer gives 3.
    return run.resolutionUs >= 1000 ? 0 : 3;
}

// Nothing for the first sample and for fields that are not counters. field.text is a pointer to
// member, so the same field picks the matching text from both samples.
std::optional<double> Rate(const StatsField& field, const StatisticsSample& sample, const StatisticsSample* previous) {
    if (!previous || !field.counter) return std::nullopt;
    // Samples taken at 5000 and 7000 ms are 2.0 seconds apart; the real interval is used, not a
    // nominal one.
    const double seconds = static_cast<double>(sample.unixMs - previous->unixMs) / kMsPerSecond;
    return CounterRate(previous->texts.*field.text, sample.texts.*field.text, seconds);
}

std::string RequestResult(const PingRun& run, const EchoRequest& request) {
    switch (request.status) {
    // 1234 us becomes "1.234 ms", or "1 ms" where the system only counts whole milliseconds.
    case EchoStatus::Reply: return Fixed(request.roundTripUs / kUsPerMs, MsDecimals(run)) + " ms";
    case EchoStatus::Timeout: return "timeout";
    case EchoStatus::Error: return "error: " + request.error;
    }
    // Reached only by a status outside the cases above; the switch has no default.
    return {};
}

// Appends to the pass table instead of making its own, so the spread figures line up under the
// send and receive columns of the passes.
void AddSpreadRows(std::vector<TableRow>& rows, const ThroughputSummary& summary) {
    const auto row = [&](const char* name, const std::optional<double>& send, const std::optional<double>& receive) {
        rows.push_back({name, FixedOrDash(send, kRateDecimals, ""), FixedOrDash(receive, kRateDecimals, "")});
    };
    row("Mean", summary.send.meanMbps, summary.receive.meanMbps);
    row("Std. deviation", summary.send.standardDeviationMbps, summary.receive.standardDeviationMbps);
    row("Minimum", summary.send.minimumMbps, summary.receive.minimumMbps);
    row("Maximum", summary.send.maximumMbps, summary.receive.maximumMbps);
}

}  // namespace

std::string ListText(const std::vector<AdapterSummary>& adapters) {
    // The heading is an ordinary first row, so it counts towards the column widths and is still
    // printed when there are no adapters.
    std::vector<TableRow> rows = {{"Index", "Label", "Family", "Device ID", "Device status"}};
    for (const AdapterSummary& adapter : adapters)
        rows.push_back({std::to_string(adapter.index), adapter.label, adapter.family, adapter.deviceId,
                        adapter.deviceStatus});
    return FormatTable(rows);
}

std::string ShowText(const AdapterSummary& adapter, const AdapterInfo& info) {
    std::vector<TableRow> rows = {{"Adapter", std::to_string(adapter.index) + ": " + adapter.label}};
    for (const GeneralFact& fact : GeneralFacts()) rows.push_back({fact.label, FactText(info, fact)});
    return FormatTable(rows);
}

std::string StatsSampleText(bool extendedLayout, const StatisticsSample& sample, const StatisticsSample* previous,
                            std::size_t number) {
    std::vector<TableRow> rows;
    for (const StatsField& field : StatsFields(extendedLayout)) {
        const auto rate = Rate(field, sample, previous);
        // The rate cell stays empty when there is no rate. FormatTable then trims the padding it
        // would leave behind.
        rows.push_back({field.label, sample.texts.*field.text, rate ? Fixed(*rate, kRateDecimals) + "/s" : ""});
    }
    return "Sample " + std::to_string(number) + " at " + Iso8601Utc(sample.unixMs) + "\n" + FormatTable(rows);
}

// Order: the timestamp, every field's text, then the rates of the counters. With a counter "a" and
// a plain field "b" that is timestamp, a, b, aPerSecond. StatsCsvRecord walks the fields the same
// way, so a change here has to be made there too.
std::string StatsCsvHeader(bool extendedLayout) {
    std::vector<std::string> names = {"timestamp"};
    const std::vector<StatsField> fields = StatsFields(extendedLayout);
    for (const StatsField& field : fields) names.push_back(field.key);
    for (const StatsField& field : fields)
        if (field.counter) names.push_back(std::string(field.key) + "PerSecond");
    return CsvRecord(names);
}

std::string StatsCsvRecord(bool extendedLayout, const StatisticsSample& sample, const StatisticsSample* previous) {
    std::vector<std::string> values = {Iso8601Utc(sample.unixMs)};
    const std::vector<StatsField> fields = StatsFields(extendedLayout);
    for (const StatsField& field : fields) values.push_back(sample.texts.*field.text);
    for (const StatsField& field : fields) {
        if (!field.counter) continue;
        const auto rate = Rate(field, sample, previous);
        // An unknown rate still adds an empty value, which keeps the first record as long as the
        // header.
        values.push_back(rate ? Fixed(*rate, 3) : "");
    }
    return CsvRecord(values);
}

std::string PingHeaderText(const PingRun& run, bool continuous, int count) {
    const std::string requests = continuous ? "until Ctrl+C" : std::to_string(count) + (count == 1 ? " request" : " requests");
    // The address is left out when it is empty or would only repeat the host, as when the user
    // typed the address itself.
    const std::string address = run.address.empty() || run.address == run.host ? "" : " [" + run.address + "]";
    return "Pinging " + run.host + address + ", " + requests + ", timeout " + std::to_string(run.timeoutMs) + " ms\n";
}

std::string PingRequestText(const PingRun& run, const EchoRequest& request) {
    char sequence[16];
    // Padded to five places so that the results line up; longer numbers widen the line but still
    // fit the buffer, as ten digits are the most a 32-bit unsigned has.
    std::snprintf(sequence, sizeof sequence, "%5u", request.sequence);
    return Iso8601Utc(request.unixMs) + "  " + sequence + "  " + RequestResult(run, request) + "\n";
}

std::string PingSummaryText(const PingRun& run) {
    const PingSummary summary = SummarisePingRun(run);
    // Minimum and maximum are single readings, shown as finely as the system gives them.
    const int decimals = 3;
    // The average and jitter keep three decimals even at whole-millisecond resolution, because a
    // mean can fall between readings: 1 and 2 ms average 1.500.
    const int readingDecimals = MsDecimals(run);
    std::string text = "Sent " + std::to_string(summary.sent) + ", received " + std::to_string(summary.received) +
                       ", lost " + std::to_string(summary.lost) + " (" + Fixed(summary.lossPercent, 1) + "%)\n";
    // Without a reply there are no round-trip figures, so the text ends after the loss line.
    if (summary.received > 0) {
        text += "Round trip: minimum " + FixedOrDash(summary.minimumMs, readingDecimals, " ms") + ", average " +
                FixedOrDash(summary.averageMs, decimals, " ms") + ", maximum " +
                FixedOrDash(summary.maximumMs, readingDecimals, " ms") + ", jitter " +
                FixedOrDash(summary.jitterMs, decimals, " ms") + "\n";
    }
    return text;
}

std::string PingCsvHeader() {
    return CsvRecord({"timestamp", "sequence", "host", "address", "status", "timeMs"});
}

std::string PingCsvRecord(const PingRun& run, const EchoRequest& request) {
    // Three decimals here whatever the resolution, unlike the human output: 1000 us is "1.000". A
    // timeout or error leaves the field empty, and the status column tells which it was.
    const std::string time = request.status == EchoStatus::Reply ? Fixed(request.roundTripUs / kUsPerMs, 3) : "";
    return CsvRecord({Iso8601Utc(request.unixMs), std::to_string(request.sequence), run.host, run.address,
                      EchoStatusName(request.status), time});
}

std::string ThroughputText(const ThroughputRun& run) {
    // The summary is indexed by pass below, so its sendMbps and receiveMbps must hold one entry
    // for each pass, in pass order. An entry without a value is shown as a dash.
    const ThroughputSummary summary = SummariseThroughput(run.passes, run.linkSpeedMbps);
    std::string text = "Target " + run.target + ", " + std::to_string(run.bytesPerPass) + " bytes, " +
                       std::to_string(run.passes.size()) + (run.passes.size() == 1 ? " pass" : " passes") + "\n";
    std::vector<TableRow> rows = {{"Pass", "Send Mbps", "Receive Mbps"}};
    for (std::size_t i = 0; i < run.passes.size(); ++i)
        rows.push_back({std::to_string(i + 1), FixedOrDash(summary.sendMbps[i], kRateDecimals, ""),
                        FixedOrDash(summary.receiveMbps[i], kRateDecimals, "")});
    AddSpreadRows(rows, summary);
    // The share row needs a known link speed; without one the table ends at the maximum.
    if (run.linkSpeedMbps)
        rows.push_back({"Share of " + Fixed(*run.linkSpeedMbps, 0) + " Mbps link",
                        FixedOrDash(summary.send.shareOfLinkPercent, 1, "%"),
                        FixedOrDash(summary.receive.shareOfLinkPercent, 1, "%")});
    return text + FormatTable(rows);
}
