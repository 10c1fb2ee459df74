#pragma once
// The figures of one ping run: requests, smallest, largest and mean response time in milliseconds.
#include <cstdint>
#include <string>

class PingStatistics {
public:
    // Folds in one request's response time, whether it was answered or timed out; 0 ms counts as 1.
    // Returns the time as counted.
    long Add(long responseTimeMs);

    std::int64_t Requests() const { return requests; }
    long Smallest() const { return smallest; }
    long Largest() const { return largest; }
    // The sum over the requests, divided with truncation; 0 before the first.
    std::int64_t Average() const { return requests ? sum / requests : 0; }

private:
    std::int64_t requests = 0;
    std::int64_t sum = 0;
    long smallest = 0;
    long largest = 0;
};

// "Current response time: 12 ms".
std::string ResponseTimeText(long responseTimeMs);
