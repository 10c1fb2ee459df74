/*
 * Updates the running figures one request at a time, without keeping the single times.
 */
#include "model/ping/ping_statistics.h"

long PingStatistics::Add(long responseTimeMs) {
    const long counted = responseTimeMs == 0 ? 1 : responseTimeMs;
    ++requests;
    if (counted > largest) largest = counted;
    // The first request must set the minimum, since no positive time is below the initial 0.
    if (counted < smallest || requests == 1) smallest = counted;
    sum += counted;
    return counted;
}

std::string ResponseTimeText(long responseTimeMs) {
    return "Current response time: " + std::to_string(responseTimeMs) + " ms";
}
