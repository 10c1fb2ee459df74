#pragma once
// The driver classes a statistics page asks for, one query per row, in row order.
#include <cstddef>
#include <string>

constexpr std::size_t kClassSlotBytes = 40;  // 39 characters and the terminating NUL
constexpr std::size_t kBasicStatsRows = 12;
constexpr std::size_t kExtStatsRows = 19;

using StatsClassRow = char[kClassSlotBytes];

extern const StatsClassRow BasicStatsClasses[kBasicStatsRows];
extern const StatsClassRow ExtStatsClasses[kExtStatsRows];

struct StatsClassTable {
    const StatsClassRow* rows;
    std::size_t count;
};

constexpr StatsClassTable kBasicStatsTable{BasicStatsClasses, kBasicStatsRows};
constexpr StatsClassTable kExtStatsTable{ExtStatsClasses, kExtStatsRows};

// The family whose page is the extended one, with its own class table; every other family has
// the basic page. Compared exactly.
bool HasExtendedStatistics(const std::string& familyCode);
