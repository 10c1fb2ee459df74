/*
 * Turns the results of one collection into Prometheus metric families and their exposition text.
 * ScrapeMetrics first adds the families about the collection itself, then those of the adapters,
 * and last those of the ping and throughput probes when these were asked for. The driver's figures
 * arrive as display texts and are parsed here; a value that cannot be told gives no sample, so
 * that it is not mistaken for a real 0. ScrapeSucceeded judges the same data as a whole, by the
 * conditions behind the success metrics.
 */
#include "model/metrics/adapter_metrics.h"

#include <cmath>

#include "build_values.h"

#include "model/report/report_fields.h"

namespace {

// Prometheus' base unit is the byte; megabits are 10^6 bits.
constexpr double kBytesPerMegabit = 1e6 / 8;
constexpr double kMsPerSecond = 1000.0;
constexpr double kPercent = 100.0;

// Ties a metric to a statistics text by member pointer. The same pointer serves to ask whether a
// page layout has the field and to read its value.
struct CounterMetric {
    std::string StatsTexts::*text;
    const char* name;
    const char* help;
};

// The statistics pages' counters; a family has those of its page's layout.
const CounterMetric kCounterMetrics[] = {
    {&StatsTexts::packetsSent, "nimbel_transmitted_packets_total", "Packets sent without error (Packets sent)."},
    {&StatsTexts::packetsReceived, "nimbel_received_packets_total",
     "Packets received without error (Packets received)."},
    {&StatsTexts::oneCollision, "nimbel_transmit_one_collision_packets_total",
     "Packets sent after exactly one collision (One collision)."},
    {&StatsTexts::moreCollisions, "nimbel_transmit_more_collisions_packets_total",
     "Packets sent after more than one collision (More collisions)."},
    {&StatsTexts::alignmentErrors, "nimbel_receive_alignment_errors_total",
     "Packets received with an alignment error (Alignment errors)."},
    {&StatsTexts::noBuffer, "nimbel_receive_no_buffer_packets_total",
     "Packets lost on receipt for want of a buffer (No buffer)."},
    {&StatsTexts::maxCollisions, "nimbel_transmit_max_collisions_packets_total",
     "Packets not sent after too many collisions (Max collisions)."},
    {&StatsTexts::underruns, "nimbel_transmit_underruns_total", "Transmit underruns (Underruns)."},
    {&StatsTexts::lateCollisions, "nimbel_transmit_late_collisions_total",
     "Collisions late in a packet being sent (Late collisions)."},
    {&StatsTexts::deferred, "nimbel_transmit_deferred_packets_total",
     "Packets sent after deferring to traffic on the medium (Deferred)."},
    {&StatsTexts::crcErrors, "nimbel_receive_crc_errors_total", "Packets received with a CRC error (CRC errors)."},
};

MetricFamily Family(const char* name, MetricType type, const char* help) {
    return {name, type, help, {}};
}

MetricSample Sample(MetricLabels labels, double value) {
    return {std::move(labels), value};
}

// The label set shared by an adapter's series. The device identifier stands beside the label, so
// adapters shown under the same label can still be told apart.
MetricLabels AdapterLabels(const AdapterSummary& adapter) {
    return {{"adapter", adapter.label}, {"device_id", adapter.deviceId}};
}

// The texts of the adapter's one sample, when its counters were read.
const StatsTexts* CounterTexts(const AdapterReport& entry) {
    // Both cases mean that no counters were read. The emptiness test must come before back(),
    // which is undefined on an empty vector.
    if (!entry.statistics || entry.statistics->samples.empty()) return nullptr;
    return &entry.statistics->samples.back().texts;
}

// Compares member pointers, not values, so the answer depends on the page layout alone and not on
// what the driver returned.
bool HasField(const Statistics& statistics, std::string StatsTexts::*text) {
    for (const StatsField& field : StatsFields(statistics.extendedLayout))
        if (field.text == text) return true;
    return false;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is tested first because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The duplex mode that ends the line speed text; nothing before the driver has told it.
std::optional<bool> FullDuplex(const std::string& lineSpeed) {
    if (EndsWith(lineSpeed, "/ Full Duplex")) return true;
    if (EndsWith(lineSpeed, "/ Half Duplex")) return false;
    return std::nullopt;
}

// Other texts give nothing, so an unknown state leaves the sample out instead of reporting the
// link as down.
std::optional<bool> LinkUp(const std::string& connectionStatus) {
    if (connectionStatus == "Connected") return true;
    if (connectionStatus == "Disconnected") return false;
    return std::nullopt;
}

// Works in two passes because a metric's samples belong together in one family: the first fills
// the four gauges side by side, the second goes through the adapters once for each counter.
// Families are added even when no adapter gave them a sample.
void AddAdapterFamilies(const MetricsScrape& scrape, std::vector<MetricFamily>& families) {
    MetricFamily info = Family("nimbel_adapter_info", MetricType::Gauge,
                               "A supported adapter, its label as the adapter list shows it; always 1.");
    MetricFamily up = Family("nimbel_link_up", MetricType::Gauge, "1 while the adapter's medium is connected, else 0.");
    MetricFamily speed = Family("nimbel_link_speed_bytes_per_second", MetricType::Gauge,
                                "The link speed the driver reports, in bytes (8 bits) a second.");
    MetricFamily duplex = Family("nimbel_link_full_duplex", MetricType::Gauge, "1 for full duplex, 0 for half duplex.");
    for (const AdapterReport& entry : scrape.adapters) {
        MetricLabels labels = AdapterLabels(entry.adapter);
        // A copy, so that the family label stays on the info metric and the other series keep
        // their two labels.
        MetricLabels infoLabels = labels;
        infoLabels.emplace_back("family", entry.adapter.family);
        info.samples.push_back(Sample(infoLabels, 1));
        const StatsTexts* texts = CounterTexts(entry);
        // The info sample is already stored at this point, so an adapter whose counters could not
        // be read is still listed.
        if (!texts) continue;
        // The bool becomes 1 or 0 on its way into the sample; the same holds for the duplex mode.
        if (const auto connected = LinkUp(texts->connectionStatus)) up.samples.push_back(Sample(labels, *connected));
        // A link of 100 megabits a second becomes 100 * 125000 = 12500000 bytes a second.
        if (const auto mbps = LinkSpeedMbps(texts->lineSpeed))
            speed.samples.push_back(Sample(labels, *mbps * kBytesPerMegabit));
        if (const auto full = FullDuplex(texts->lineSpeed)) duplex.samples.push_back(Sample(labels, *full));
    }
    families.push_back(std::move(info));
    families.push_back(std::move(up));
    families.push_back(std::move(speed));
    families.push_back(std::move(duplex));

    for (const CounterMetric& counter : kCounterMetrics) {
        MetricFamily family = Family(counter.name, MetricType::Counter, counter.help);
        for (const AdapterReport& entry : scrape.adapters) {
            const StatsTexts* texts = CounterTexts(entry);
            // A non-null text pointer implies that the statistics are present, which is why they
            // can be dereferenced after it. A counter outside the adapter's layout is left out.
            if (!texts || !HasField(*entry.statistics, counter.text)) continue;
            // A text that is no number gives no sample; a 0 in its place would look to Prometheus
            // like a counter reset.
            if (const auto total = CounterValue(texts->*counter.text))
                family.samples.push_back({AdapterLabels(entry.adapter), *total});
        }
        families.push_back(std::move(family));
    }
}

// A probe without a run reports only the success metric, drawn from an empty summary. With a run,
// the counts are followed by figures that may lack a value, such as round trips when nothing
// answered.
void AddPingFamilies(const PingProbe& probe, std::vector<MetricFamily>& families) {
    const MetricLabels labels = {{"host", probe.host}};
    const PingSummary summary = probe.run ? SummarisePingRun(*probe.run) : PingSummary{};
    MetricFamily success = Family("nimbel_ping_success", MetricType::Gauge,
                                  "1 when the host answered at least one of the echo requests, else 0.");
    success.samples.push_back(Sample(labels, summary.received > 0));
    families.push_back(std::move(success));
    if (!probe.run) return;

    // The family is added with or without a value; without one it simply holds no sample.
    const auto add = [&](const char* name, const char* help, std::optional<double> value) {
        MetricFamily family = Family(name, MetricType::Gauge, help);
        if (value) family.samples.push_back(Sample(labels, *value));
        families.push_back(std::move(family));
    };
    // Prometheus' base unit of time is the second, so 12.5 ms becomes 0.0125. A missing figure
    // stays missing.
    const auto seconds = [](const std::optional<double>& ms) {
        return ms ? std::optional<double>(*ms / kMsPerSecond) : std::nullopt;
    };
    add("nimbel_ping_requests", "Echo requests sent.", summary.sent);
    add("nimbel_ping_replies", "Echo replies received.", summary.received);
    // With no request sent there is no share to report. Otherwise the percentage is scaled down:
    // 25 percent becomes 0.25.
    add("nimbel_ping_loss_ratio", "The share of requests without a reply, 0 to 1.",
        summary.sent > 0 ? std::optional<double>(summary.lossPercent / kPercent) : std::nullopt);
    add("nimbel_ping_round_trip_minimum_seconds", "The shortest round trip of the replies.", seconds(summary.minimumMs));
    add("nimbel_ping_round_trip_average_seconds", "The mean round trip of the replies.", seconds(summary.averageMs));
    add("nimbel_ping_round_trip_maximum_seconds", "The longest round trip of the replies.", seconds(summary.maximumMs));
    add("nimbel_ping_jitter_seconds", "The mean difference of consecutive replies' round trips.",
        seconds(summary.jitterMs));
}

// A run that holds no pass counts as failed, just like a missing run. A true result also means
// that the run may be dereferenced, which AddThroughputFamilies relies on.
bool ThroughputSucceeded(const ThroughputProbe& probe) {
    return probe.run && !probe.run->passes.empty();
}

void AddThroughputFamilies(const ThroughputProbe& probe, std::vector<MetricFamily>& families) {
    const MetricLabels labels = {{"target", probe.target}};
    MetricFamily success =
        Family("nimbel_throughput_success", MetricType::Gauge, "1 when every copy to and from the target completed, else 0.");
    success.samples.push_back(Sample(labels, ThroughputSucceeded(probe)));
    families.push_back(std::move(success));
    // After a failure the success metric stands alone, so no rate or size is reported for it.
    if (!ThroughputSucceeded(probe)) return;

    const ThroughputRun& run = *probe.run;
    const ThroughputSummary summary = SummariseThroughput(run.passes, run.linkSpeedMbps);
    const auto add = [&](const char* name, const char* help, std::optional<double> value) {
        MetricFamily family = Family(name, MetricType::Gauge, help);
        if (value) family.samples.push_back(Sample(labels, *value));
        families.push_back(std::move(family));
    };
    // Whole bytes: a finer figure is noise from the conversion.
    const auto bytes = [](const std::optional<double>& mbps) {
        // For example, 123.4567891 megabits a second is 15432098.6375 bytes, reported as 15432099.
        return mbps ? std::optional<double>(std::round(*mbps * kBytesPerMegabit)) : std::nullopt;
    };
    add("nimbel_throughput_test_bytes", "The size of the test file, copied each way once a pass.",
        static_cast<double>(run.bytesPerPass));
    add("nimbel_throughput_passes", "The passes of the run.", static_cast<double>(run.passes.size()));
    add("nimbel_throughput_send_bytes_per_second", "The mean rate of the copies to the target.",
        bytes(summary.send.meanMbps));
    add("nimbel_throughput_receive_bytes_per_second", "The mean rate of the copies back from the target.",
        bytes(summary.receive.meanMbps));
}

}  // namespace

// The order of the calls sets the order of the families in the text. The collection's own metrics
// are added whatever failed, so a failed scrape still says that it failed.
std::vector<MetricFamily> ScrapeMetrics(const MetricsScrape& scrape) {
    std::vector<MetricFamily> families;
    MetricFamily build = Family("nimbel_build_info", MetricType::Gauge, "The version of nimbelctl; always 1.");
    build.samples.push_back(Sample({{"version", NIMBEL_VERSION_TEXT}}, 1));
    families.push_back(std::move(build));

    MetricFamily success = Family("nimbel_scrape_success", MetricType::Gauge,
                                  "1 when every supported adapter and its counters could be read, else 0.");
    // Both parts must hold: a complete list whose counters could not all be read still gives 0.
    success.samples.push_back(Sample({}, scrape.listed && scrape.countersRead));
    families.push_back(std::move(success));
    MetricFamily started = Family("nimbel_scrape_timestamp_seconds", MetricType::Gauge,
                                  "When the collection started, in seconds since 1970-01-01 (UTC).");
    // Division by a double keeps the milliseconds: 1700000000500 becomes 1700000000.5.
    started.samples.push_back(Sample({}, static_cast<double>(scrape.startedUnixMs) / kMsPerSecond));
    families.push_back(std::move(started));
    MetricFamily duration = Family("nimbel_scrape_duration_seconds", MetricType::Gauge,
                                   "How long the collection took, ping and throughput run included.");
    duration.samples.push_back(Sample({}, scrape.durationSeconds));
    families.push_back(std::move(duration));
    // Left out when the listing failed, since a count of 0 would say that there are no supported
    // adapters.
    if (scrape.listed) {
        MetricFamily count = Family("nimbel_adapters", MetricType::Gauge, "The supported adapters found.");
        count.samples.push_back(Sample({}, static_cast<double>(scrape.adapters.size())));
        families.push_back(std::move(count));
    }

    AddAdapterFamilies(scrape, families);
    // A probe that was not asked for adds no families, whereas one that was asked for but has no
    // run reports a success of 0.
    if (scrape.ping) AddPingFamilies(*scrape.ping, families);
    if (scrape.throughput) AddThroughputFamilies(*scrape.throughput, families);
    return families;
}

std::string MetricsText(const MetricsScrape& scrape) {
    return ExpositionText(ScrapeMetrics(scrape));
}

// A probe that was not asked for counts as passed. One that was asked for must meet the condition
// of its own success metric: at least one echo reply, or a run with passes.
bool ScrapeSucceeded(const MetricsScrape& scrape) {
    const bool pinged = !scrape.ping || (scrape.ping->run && SummarisePingRun(*scrape.ping->run).received > 0);
    const bool copied = !scrape.throughput || ThroughputSucceeded(*scrape.throughput);
    return scrape.listed && scrape.countersRead && pinged && copied;
}

std::string TextfilePath(const std::string& directory) {
    // Either slash is accepted as the end of the directory, so "C:\metrics" and "C:\metrics\" lead
    // to the same file and no separator is doubled.
    const bool separated = !directory.empty() && (directory.back() == '\\' || directory.back() == '/');
    return directory + (separated ? "" : "\\") + kTextfileName;
}
