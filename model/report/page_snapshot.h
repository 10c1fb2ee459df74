#pragma once
// What the General page and the statistics page show about an adapter, read at once: the pages'
// own queries run synchronously, their results handed to the pages' own result handlers.
#include <wbemcli.h>

#include <string>
#include <vector>

#include "model/adapters/adapter_records.h"
#include "model/statistics/stats_texts.h"
#include "model/report/report_model.h"

// A supported adapter as discovery recorded it. Texts are narrow, as the pages keep them.
struct DiscoveredAdapter {
    int index = 0;
    std::string label;
    std::string family;
    std::string objectPath;
    // What discovery wrote when it recorded this adapter: product name, device identifier, MAC
    // address and device status.
    AdapterInfo info;
};

// The supported adapters in discovery's order; false when they could not be listed.
bool DiscoverSupportedAdapters(IWbemServices* cimv2, std::vector<DiscoveredAdapter>& adapters);

// The General page's texts: discovery's, then the adapter's own object and its associated objects.
AdapterInfo ReadGeneralFacts(IWbemServices* cimv2, const DiscoveredAdapter& adapter);

// One sample of the statistics page that the family has, for the adapter's instance name, into
// texts that keep their values from sample to sample as the page's do.
void SampleStatisticsNow(IWbemServices* wmi, const std::string& family, const std::string& instanceName,
                         StatsTexts& texts);
// The texts as the page shows them from its second sample on: the line speed ends with the duplex
// text that an earlier result left, and one family's duplex class comes after the link speed.
StatsTexts SettledStatistics(IWbemServices* wmi, const std::string& family, const std::string& instanceName);

// The same texts in UTF-8, for the report.
AdapterSummary Utf8Summary(const DiscoveredAdapter& adapter);
AdapterInfo Utf8Facts(const AdapterInfo& info);
StatsTexts Utf8Texts(const StatsTexts& texts);
