#pragma once
// Times as reports give them: ISO 8601 in UTC with milliseconds.
#include <cstdint>
#include <string>

// Milliseconds since 1970-01-01T00:00:00Z as "YYYY-MM-DDTHH:MM:SS.mmmZ"; years 0 to 9999 only, other
// times are clamped to that range's ends.
std::string Iso8601Utc(std::int64_t unixMilliseconds);

// The default name of a saved report for a local calendar date: "nimbel-report-YYYY-MM-DD.json".
std::string ReportFileName(int year, int month, int day);
