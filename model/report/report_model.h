#pragma once
// What nimbelctl and the dialog's saved report say about the adapters, the counters, a ping and a
// throughput run, and how each becomes JSON. All texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/adapters/adapter_records.h"
#include "model/statistics/stats_texts.h"
#include "model/report/json_writer.h"
#include "model/ping/ping_summary.h"
#include "model/throughput/throughput_summary.h"

constexpr char kProductName[] = "Nimbel";

// One supported adapter as discovery records it.
struct AdapterSummary {
    int index = 0;
    std::string label;
    std::string family;
    std::string deviceId;
    std::string deviceStatus;
};

struct StatisticsSample {
    std::int64_t unixMs = 0;
    StatsTexts texts;
};

struct Statistics {
    bool extendedLayout = false;
    std::vector<StatisticsSample> samples;
};

enum class EchoStatus { Reply, Timeout, Error };
// "reply", "timeout" or "error".
const char* EchoStatusName(EchoStatus status);

struct EchoRequest {
    std::int64_t unixMs = 0;
    unsigned sequence = 0;
    EchoStatus status = EchoStatus::Timeout;
    // Round-trip time of a reply.
    std::uint32_t roundTripUs = 0;
    // What went wrong, for an error.
    std::string error;
};

struct PingRun {
    std::string host;
    std::string address;
    int timeoutMs = 0;
    // The finest step of the round-trip times the system reports.
    std::uint32_t resolutionUs = 1000;
    std::vector<EchoRequest> requests;
};

PingSummary SummarisePingRun(const PingRun& run);

struct ThroughputRun {
    std::string target;
    std::uint64_t bytesPerPass = 0;
    std::optional<double> linkSpeedMbps;
    std::vector<ThroughputPass> passes;
};

struct AdapterReport {
    AdapterSummary adapter;
    AdapterInfo general;
    // Nothing when the counters' namespace could not be reached.
    std::optional<Statistics> statistics;
    // Nothing when the adapter has no default gateway.
    std::optional<PingRun> gatewayPing;
};

struct Report {
    std::int64_t generatedUnixMs = 0;
    std::vector<AdapterReport> adapters;
    std::optional<ThroughputRun> throughput;
};

// A counter's text as a full unsigned number; nothing for a text that is not plain digits or does
// not fit 64 bits.
std::optional<std::uint64_t> CounterValue(const std::string& text);
// The change per second between two readings of a counter; negative when the driver started again.
std::optional<double> CounterRate(const std::string& earlier, const std::string& later, double seconds);

// The parts, each one JSON value, shared by every command's --json output and the report.
void WriteAdapterSummary(JsonWriter& json, const AdapterSummary& adapter);
void WriteGeneralFacts(JsonWriter& json, const AdapterInfo& info);
void WriteStatistics(JsonWriter& json, const Statistics& statistics);
void WritePingRun(JsonWriter& json, const PingRun& run);
void WriteThroughputRun(JsonWriter& json, const ThroughputRun& run);

// The documents, each with the program's version (the one the build gives) among its first keys.
std::string ReportJson(const Report& report);
// `list`: {"version", "adapters"}.
std::string AdapterListJson(const std::vector<AdapterSummary>& adapters);
// `show`: {"version", "adapter", "general"}.
std::string AdapterFactsJson(const AdapterSummary& adapter, const AdapterInfo& facts);
// `stats`: {"version", "adapter", "intervalSeconds", "statistics"}.
std::string StatisticsJson(const AdapterSummary& adapter, int intervalSeconds, const Statistics& statistics);
// `ping` and `throughput`: the version, then the run's own keys.
std::string PingRunJson(const PingRun& run);
std::string ThroughputRunJson(const ThroughputRun& run);
