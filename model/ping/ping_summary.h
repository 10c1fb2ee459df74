#pragma once
// What a series of echo requests comes to: counts, loss, and the round-trip times of the replies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One request: its round-trip time in microseconds when a reply came, nothing for a timeout.
using RoundTrip = std::optional<std::uint32_t>;

struct PingSummary {
    unsigned sent = 0;
    unsigned received = 0;
    unsigned lost = 0;
    // Lost as a share of sent, 0 to 100; 0 when nothing was sent.
    double lossPercent = 0.0;
    // In milliseconds, over the replies; nothing without a reply.
    std::optional<double> minimumMs;
    std::optional<double> averageMs;
    std::optional<double> maximumMs;
    // The mean absolute difference of consecutive replies' times (timeouts between them skipped);
    // nothing with fewer than two replies.
    std::optional<double> jitterMs;
};

PingSummary SummarisePings(const std::vector<RoundTrip>& outcomes);

// An IPv4 address, held in network byte order as the socket functions give it, in dotted form.
std::string DottedQuad(std::uint32_t networkOrder);
