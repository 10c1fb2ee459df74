#pragma once
// What the passes of a throughput run come to: the rate of each copy, their mean and spread, and
// the share of the link's speed.
#include <cstdint>
#include <optional>
#include <vector>

// One pass: the bytes moved each way and how long each copy took.
struct ThroughputPass {
    std::uint64_t bytes = 0;
    double sendSeconds = 0.0;
    double receiveSeconds = 0.0;
};

// Megabits (10^6 bits) per second; nothing for a copy that took no measurable time.
std::optional<double> RateMbps(std::uint64_t bytes, double seconds);

struct RateSpread {
    // Over the passes with a rate; nothing when none has one.
    std::optional<double> meanMbps;
    // Sample standard deviation; nothing with fewer than two rates.
    std::optional<double> standardDeviationMbps;
    std::optional<double> minimumMbps;
    std::optional<double> maximumMbps;
    // The mean as a percentage of the link speed, when the speed is known and not zero.
    std::optional<double> shareOfLinkPercent;
};

struct ThroughputSummary {
    std::vector<std::optional<double>> sendMbps;
    std::vector<std::optional<double>> receiveMbps;
    RateSpread send;
    RateSpread receive;
};

ThroughputSummary SummariseThroughput(const std::vector<ThroughputPass>& passes,
                                      std::optional<double> linkSpeedMbps);
