/*
 * Turns the collected adapter, statistics, ping and throughput data into JSON, and reads counter
 * texts as numbers to work out rates. The part writers append to a JsonWriter the caller passes
 * in, so the caller must already have written the key or opened the array that the value belongs
 * to. The two functions that write a run's keys need an open object instead, which lets the same
 * keys sit nested in a report or at the top level of a document. Each document function owns its
 * writer, closes what it opened and returns the text.
 */
#include "model/report/report_model.h"

#include <limits>

#include "build_values.h"

#include "model/report/report_fields.h"
#include "model/report/timestamp.h"

namespace {

// Three decimals keep every whole microsecond of a round trip: 1234 us is written as 1.234 ms.
constexpr int kMsDecimals = 3;
constexpr int kRateDecimals = 3;
constexpr int kSecondsDecimals = 6;
constexpr int kPercentDecimals = 1;
// Also divides microseconds into milliseconds for the ping times, the factor being the same.
constexpr double kMsPerSecond = 1000.0;
constexpr char kVersionKey[] = "version";

// Leaves the object open: the caller adds its keys and must call EndObject itself.
JsonWriter& BeginDocument(JsonWriter& json) {
    return json.BeginObject().Key(kVersionKey).String(NIMBEL_VERSION_TEXT);
}


// Gives every counter twice, as the page's text and as a number, then its change since the
// previous sample. A null previous marks the first sample.
void WriteSample(JsonWriter& json, const std::vector<StatsField>& fields, const StatisticsSample& sample,
                 const StatisticsSample* previous) {
    json.BeginObject().Key("timestamp").String(Iso8601Utc(sample.unixMs));
    json.Key("texts").BeginObject();
    for (const StatsField& field : fields) json.Key(field.key).String(sample.texts.*field.text);
    json.EndObject();
    json.Key("counters").BeginObject();
    for (const StatsField& field : fields) {
        if (!field.counter) continue;
        json.Key(field.key);
        // A text that is no number still gets its key, with null, so all samples of a layout have
        // the same counter keys.
        if (const auto value = CounterValue(sample.texts.*field.text))
            json.Unsigned(*value);
        else
            json.Null();
    }
    json.EndObject();
    json.Key("perSecond");
    // The first sample has nothing to compare with, so perSecond itself is null rather than an
    // object.
    if (!previous) {
        json.Null();
    } else {
        // The measured time between the samples is used, not the requested interval: stamps 1000
        // and 3500 give 2.5 seconds. If the clock stood still or went back, CounterRate gives no
        // rate.
        const double seconds = static_cast<double>(sample.unixMs - previous->unixMs) / kMsPerSecond;
        json.BeginObject();
        for (const StatsField& field : fields) {
            if (field.counter)
                json.Key(field.key).Number(CounterRate(previous->texts.*field.text, sample.texts.*field.text, seconds),
                                           kRateDecimals);
        }
        json.EndObject();
    }
    json.EndObject();
}

void WriteSpread(JsonWriter& json, const RateSpread& spread) {
    json.BeginObject()
        .Key("meanMbps").Number(spread.meanMbps, kRateDecimals)
        .Key("standardDeviationMbps").Number(spread.standardDeviationMbps, kRateDecimals)
        .Key("minimumMbps").Number(spread.minimumMbps, kRateDecimals)
        .Key("maximumMbps").Number(spread.maximumMbps, kRateDecimals)
        .Key("shareOfLinkPercent").Number(spread.shareOfLinkPercent, kPercentDecimals)
        .EndObject();
}

// The run's keys, inside an object the caller opens and closes.
void WritePingRunKeys(JsonWriter& json, const PingRun& run) {
    json.Key("host").String(run.host)
        .Key("address").String(run.address)
        .Key("timeoutMs").Integer(run.timeoutMs)
        .Key("resolutionUs").Unsigned(run.resolutionUs);
    json.Key("requests").BeginArray();
    for (const EchoRequest& request : run.requests) {
        json.BeginObject()
            .Key("timestamp").String(Iso8601Utc(request.unixMs))
            .Key("sequence").Unsigned(request.sequence)
            .Key("status").String(EchoStatusName(request.status))
            .Key("timeMs");
        // roundTripUs has a meaning only for a reply; for other outcomes its default 0 would read
        // as a real time, so null is written.
        if (request.status == EchoStatus::Reply)
            json.Number(request.roundTripUs / kMsPerSecond, kMsDecimals);
        else
            json.Null();
        if (request.status == EchoStatus::Error) json.Key("error").String(request.error);
        json.EndObject();
    }
    json.EndArray();
    // The totals are worked out from the same requests that were just listed, so the two cannot
    // disagree.
    const PingSummary summary = SummarisePingRun(run);
    json.Key("summary").BeginObject()
        .Key("sent").Unsigned(summary.sent)
        .Key("received").Unsigned(summary.received)
        .Key("lost").Unsigned(summary.lost)
        .Key("lossPercent").Number(summary.lossPercent, kPercentDecimals)
        .Key("minimumMs").Number(summary.minimumMs, kMsDecimals)
        .Key("averageMs").Number(summary.averageMs, kMsDecimals)
        .Key("maximumMs").Number(summary.maximumMs, kMsDecimals)
        .Key("jitterMs").Number(summary.jitterMs, kMsDecimals)
        .EndObject();
}

void WriteThroughputRunKeys(JsonWriter& json, const ThroughputRun& run) {
    // The loop below reads sendMbps and receiveMbps at each pass's index, so the summary must hold
    // one entry per pass, in the same order.
    const ThroughputSummary summary = SummariseThroughput(run.passes, run.linkSpeedMbps);
    json.Key("target").String(run.target)
        .Key("bytesPerPass").Unsigned(run.bytesPerPass)
        .Key("linkSpeedMbps").Number(run.linkSpeedMbps, kRateDecimals);
    json.Key("passes").BeginArray();
    for (std::size_t i = 0; i < run.passes.size(); ++i) {
        json.BeginObject()
            .Key("pass").Unsigned(i + 1)
            .Key("sendSeconds").Number(run.passes[i].sendSeconds, kSecondsDecimals)
            .Key("receiveSeconds").Number(run.passes[i].receiveSeconds, kSecondsDecimals)
            .Key("sendMbps").Number(summary.sendMbps[i], kRateDecimals)
            .Key("receiveMbps").Number(summary.receiveMbps[i], kRateDecimals)
            .EndObject();
    }
    json.EndArray();
    json.Key("send");
    WriteSpread(json, summary.send);
    json.Key("receive");
    WriteSpread(json, summary.receive);
}

}  // namespace

const char* EchoStatusName(EchoStatus status) {
    switch (status) {
    case EchoStatus::Reply: return "reply";
    case EchoStatus::Timeout: return "timeout";
    case EchoStatus::Error: return "error";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new status lacks a name.
    return "error";
}

std::optional<std::uint64_t> CounterValue(const std::string& text) {
    // Without this, an empty text would pass through the loop untouched and count as 0.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With value
        // 1844674407370955161, digit 5 passes and gives the largest 64-bit number, while digit 6
        // lowers the limit to 1844674407370955160 and is refused.
        if (value > (kLargest - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<double> CounterRate(const std::string& earlier, const std::string& later, double seconds) {
    const auto from = CounterValue(earlier);
    const auto to = CounterValue(later);
    // Written as a negated comparison so that a NaN is refused along with zero and negative times.
    // "100" then "350" over 2.5 seconds gives 100 per second; the reverse gives -100.
    if (!from || !to || !(seconds > 0.0)) return std::nullopt;
    // The difference of two 64-bit totals, without losing the sign or wrapping.
    const double change = *to >= *from ? static_cast<double>(*to - *from) : -static_cast<double>(*from - *to);
    return change / seconds;
}

PingSummary SummarisePingRun(const PingRun& run) {
    std::vector<RoundTrip> outcomes;
    // One outcome per request, in order. Timeouts and errors both become an empty round trip, so
    // the summary cannot tell them apart.
    for (const EchoRequest& request : run.requests)
        outcomes.push_back(request.status == EchoStatus::Reply ? RoundTrip(request.roundTripUs) : std::nullopt);
    return SummarisePings(outcomes);
}

void WriteAdapterSummary(JsonWriter& json, const AdapterSummary& adapter) {
    json.BeginObject()
        .Key("index").Integer(adapter.index)
        .Key("label").String(adapter.label)
        .Key("family").String(adapter.family)
        .Key("deviceId").String(adapter.deviceId)
        .Key("deviceStatus").String(adapter.deviceStatus)
        .EndObject();
}

void WriteGeneralFacts(JsonWriter& json, const AdapterInfo& info) {
    json.BeginObject();
    for (const GeneralFact& fact : GeneralFacts()) {
        json.Key(fact.key);
        // The DNS servers become an array, empty when there are none; every other fact is one
        // string.
        if (IsDnsServers(fact)) {
            json.BeginArray();
            for (const std::string& server : DnsServerList(info)) json.String(server);
            json.EndArray();
        } else {
            json.String(FactText(info, fact));
        }
    }
    json.EndObject();
}

void WriteStatistics(JsonWriter& json, const Statistics& statistics) {
    // The field list is chosen once, so all samples share the same keys in the same order.
    const std::vector<StatsField> fields = StatsFields(statistics.extendedLayout);
    json.BeginObject().Key("layout").String(statistics.extendedLayout ? "extended" : "basic");
    json.Key("samples").BeginArray();
    for (std::size_t i = 0; i < statistics.samples.size(); ++i)
        WriteSample(json, fields, statistics.samples[i], i > 0 ? &statistics.samples[i - 1] : nullptr);
    json.EndArray().EndObject();
}

void WritePingRun(JsonWriter& json, const PingRun& run) {
    json.BeginObject();
    WritePingRunKeys(json, run);
    json.EndObject();
}

void WriteThroughputRun(JsonWriter& json, const ThroughputRun& run) {
    json.BeginObject();
    WriteThroughputRunKeys(json, run);
    json.EndObject();
}

std::string ReportJson(const Report& report) {
    JsonWriter json;
    // Does not use BeginDocument, because the product name comes before the version here.
    json.BeginObject()
        .Key("product").String(kProductName)
        .Key(kVersionKey).String(NIMBEL_VERSION_TEXT)
        .Key("generated").String(Iso8601Utc(report.generatedUnixMs));
    json.Key("adapters").BeginArray();
    for (const AdapterReport& entry : report.adapters) {
        json.BeginObject();
        json.Key("adapter");
        WriteAdapterSummary(json, entry.adapter);
        json.Key("general");
        WriteGeneralFacts(json, entry.general);
        json.Key("statistics");
        if (entry.statistics)
            WriteStatistics(json, *entry.statistics);
        else
            json.Null();
        json.Key("gatewayPing");
        if (entry.gatewayPing)
            WritePingRun(json, *entry.gatewayPing);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    // Unlike an adapter's statistics and gatewayPing, which are null when absent, the throughput
    // key is left out altogether.
    if (report.throughput) {
        json.Key("throughput");
        WriteThroughputRun(json, *report.throughput);
    }
    json.EndObject();
    return json.Text();
}

std::string AdapterListJson(const std::vector<AdapterSummary>& adapters) {
    JsonWriter json;
    BeginDocument(json).Key("adapters").BeginArray();
    for (const AdapterSummary& adapter : adapters) WriteAdapterSummary(json, adapter);
    json.EndArray().EndObject();
    return json.Text();
}

std::string AdapterFactsJson(const AdapterSummary& adapter, const AdapterInfo& facts) {
    JsonWriter json;
    BeginDocument(json).Key("adapter");
    WriteAdapterSummary(json, adapter);
    json.Key("general");
    WriteGeneralFacts(json, facts);
    json.EndObject();
    return json.Text();
}

std::string StatisticsJson(const AdapterSummary& adapter, int intervalSeconds, const Statistics& statistics) {
    JsonWriter json;
    BeginDocument(json).Key("adapter");
    WriteAdapterSummary(json, adapter);
    // Only recorded for the reader; the rates in the samples come from their timestamps.
    json.Key("intervalSeconds").Integer(intervalSeconds);
    json.Key("statistics");
    WriteStatistics(json, statistics);
    json.EndObject();
    return json.Text();
}

std::string PingRunJson(const PingRun& run) {
    JsonWriter json;
    BeginDocument(json);
    // The run's keys stand beside the version at the top level, where a report nests them under
    // gatewayPing.
    WritePingRunKeys(json, run);
    json.EndObject();
    return json.Text();
}

std::string ThroughputRunJson(const ThroughputRun& run) {
    JsonWriter json;
    BeginDocument(json);
    WriteThroughputRunKeys(json, run);
    json.EndObject();
    return json.Text();
}
