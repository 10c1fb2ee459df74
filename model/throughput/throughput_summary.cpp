/*
 * Turns the measured passes into a rate for each copy and then into statistics for each direction.
 * SummariseThroughput converts every pass with RateMbps and hands the two lists to Spread, which
 * leaves out copies without a rate.
 */
#include "model/throughput/throughput_summary.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBitsPerByte = 8.0;
constexpr double kBitsPerMegabit = 1e6;

RateSpread Spread(const std::vector<std::optional<double>>& rates, std::optional<double> linkSpeedMbps) {
    std::vector<double> known;
    for (const auto& rate : rates)
        if (rate) known.push_back(*rate);
    RateSpread spread;
    // With no rates every field stays empty, which also keeps the mean from dividing by zero.
    if (known.empty()) return spread;
    double sum = 0.0;
    for (const double rate : known) sum += rate;
    const double mean = sum / known.size();
    spread.meanMbps = mean;
    spread.minimumMbps = *std::min_element(known.begin(), known.end());
    spread.maximumMbps = *std::max_element(known.begin(), known.end());
    if (known.size() >= 2) {
        double squares = 0.0;
        for (const double rate : known) squares += (rate - mean) * (rate - mean);
        // Divides by one less than the number of rates: 90 and 110 have mean 100 and squares of
        // 200, giving about 14.1.
        spread.standardDeviationMbps = std::sqrt(squares / (known.size() - 1));
    }
    if (linkSpeedMbps && *linkSpeedMbps > 0.0) spread.shareOfLinkPercent = 100.0 * mean / *linkSpeedMbps;
    return spread;
}

}  // namespace

std::optional<double> RateMbps(std::uint64_t bytes, double seconds) {
    if (!(seconds > 0.0)) return std::nullopt;
    return static_cast<double>(bytes) * kBitsPerByte / seconds / kBitsPerMegabit;
}

ThroughputSummary SummariseThroughput(const std::vector<ThroughputPass>& passes,
                                      std::optional<double> linkSpeedMbps) {
    ThroughputSummary summary;
    for (const ThroughputPass& pass : passes) {
        // A copy without a rate still takes its place as an empty entry, so index i in both lists
        // belongs to pass i.
        summary.sendMbps.push_back(RateMbps(pass.bytes, pass.sendSeconds));
        summary.receiveMbps.push_back(RateMbps(pass.bytes, pass.receiveSeconds));
    }
    summary.send = Spread(summary.sendMbps, linkSpeedMbps);
    summary.receive = Spread(summary.receiveMbps, linkSpeedMbps);
    return summary;
}
