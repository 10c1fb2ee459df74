#pragma once
// Sampling the driver's counters: one asynchronous query per class, results turned into texts.
#include <windows.h>
#include <wbemcli.h>

#include <string>

#include "model/statistics/stats_classes.h"
#include "model/statistics/stats_texts.h"
#include "wmi/query_receiver.h"

// The statistics handler: every recognised property of every delivered object becomes its text.
void HandleStatisticsResults(StatsTexts& texts, long count, IWbemClassObject** objects);

// Starts one query per row for the instance through `receiver` and returns at once. Without
// services nothing is issued; a refused row changes nothing and the receiver stays.
void SampleStatistics(IWbemServices* services, QueryReceiver& receiver, const StatsClassTable& classes,
                      const std::string& instanceName);
