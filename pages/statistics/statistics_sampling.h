#pragma once
// Sampling the driver's counters: one asynchronous query per class, results turned into texts.
#include <windows.h>
#include <wbemcli.h>

#include <string>

#include "pages/statistics/stats_classes.h"
#include "pages/statistics/stats_texts.h"
#include "wmi/instrumentation.h"

// The statistics handler: every recognised property of every delivered object becomes its text.
void HandleStatisticsResults(StatsTexts& texts, long count, IWbemClassObject** objects);

// Starts one query per row for the instance and returns at once. Without services nothing is issued;
// the receiver aimed at `texts` is made on first use and kept, also when the service refuses a row.
void SampleStatistics(IWbemServices* services, SinkReference& receiver, StatsTexts& texts,
                      const StatsClassTable& classes, const std::string& instanceName);
