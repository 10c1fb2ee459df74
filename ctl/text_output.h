#pragma once
// nimbelctl's human and CSV output of each command, from the report model. All texts are UTF-8.
#include <string>
#include <vector>

#include "model/report/report_model.h"

std::string ListText(const std::vector<AdapterSummary>& adapters);
std::string ShowText(const AdapterSummary& adapter, const AdapterInfo& info);

// One sample; from the second on (`previous` given) each counter also shows its change per second.
// `number` counts from 1.
std::string StatsSampleText(bool extendedLayout, const StatisticsSample& sample, const StatisticsSample* previous,
                            std::size_t number);
std::string StatsCsvHeader(bool extendedLayout);
std::string StatsCsvRecord(bool extendedLayout, const StatisticsSample& sample, const StatisticsSample* previous);

// The line before the first request, one line per request as it ends, and the closing figures.
std::string PingHeaderText(const PingRun& run, bool continuous, int count);
std::string PingRequestText(const PingRun& run, const EchoRequest& request);
std::string PingSummaryText(const PingRun& run);
std::string PingCsvHeader();
std::string PingCsvRecord(const PingRun& run, const EchoRequest& request);

std::string ThroughputText(const ThroughputRun& run);
