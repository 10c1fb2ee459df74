/*
 * Reduces a list of round trips to counts and timing figures, summing in whole microseconds and
 * converting to milliseconds last, and writes an address as text.
 */
#include "model/ping/ping_summary.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr double kUsPerMs = 1000.0;
}

PingSummary SummarisePings(const std::vector<RoundTrip>& outcomes) {
    PingSummary summary;
    summary.sent = static_cast<unsigned>(outcomes.size());
    std::vector<std::uint32_t> times;
    for (const RoundTrip& outcome : outcomes)
        if (outcome) times.push_back(*outcome);
    summary.received = static_cast<unsigned>(times.size());
    summary.lost = summary.sent - summary.received;
    if (summary.sent > 0) summary.lossPercent = 100.0 * summary.lost / summary.sent;
    // Without a reply the optional figures stay empty; going on would divide by zero and
    // dereference the end iterator.
    if (times.empty()) return summary;

    // Sums in 64 bits: a long continuous run cannot overflow them.
    std::uint64_t total = 0;
    std::uint64_t differences = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        total += times[i];
        // The smaller is taken from the larger because the unsigned difference would wrap. Replies
        // of 10, 14 and 12 ms differ by 4 and 2, which over two pairs makes a jitter of 3 ms.
        if (i > 0) differences += times[i] > times[i - 1] ? times[i] - times[i - 1] : times[i - 1] - times[i];
    }
    const auto [smallest, largest] = std::minmax_element(times.begin(), times.end());
    summary.minimumMs = *smallest / kUsPerMs;
    summary.maximumMs = *largest / kUsPerMs;
    summary.averageMs = static_cast<double>(total) / times.size() / kUsPerMs;
    if (times.size() >= 2) summary.jitterMs = static_cast<double>(differences) / (times.size() - 1) / kUsPerMs;
    return summary;
}

std::string DottedQuad(std::uint32_t networkOrder) {
    unsigned char octets[4];
    // Copying the bytes in memory order gives the octets in written order, whatever the machine's
    // byte order.
    std::memcpy(octets, &networkOrder, sizeof octets);
    return std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) + "." +
           std::to_string(octets[3]);
}
