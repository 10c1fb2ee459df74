/*
 * Reads adapter data from WMI by pairing the model's queries with its result handlers, and turns
 * the ANSI texts that come back into UTF-8 copies. Discovery yields one entry per adapter, whose
 * device id and object path then drive the queries for the general facts. The reading functions
 * leave texts unconverted, so their results can go into further queries; conversion is a separate
 * last step.
 */
#include "model/report/page_snapshot.h"

#include "model/adapters/discovery.h"
#include "model/general/general_queries.h"
#include "model/general/general_results.h"
#include "model/statistics/statistics_sampling.h"
#include "model/statistics/stats_classes.h"
#include "model/statistics/stats_rules.h"
#include "model/report/report_fields.h"
#include "framework/system/text_conversion.h"
#include "wmi/instrumentation.h"

bool DiscoverSupportedAdapters(IWbemServices* cimv2, std::vector<DiscoveredAdapter>& adapters) {
    adapters.clear();
    AdapterList list;
    AdapterInfo info;
    return DiscoverAdapters(cimv2, list, info, [&](const AdapterList& recorded, const AdapterInfo& texts) {
        // The count already includes the adapter just recorded, so the first one arrives with a
        // count of 1 and sits in slot 0.
        const int slot = recorded.adapterCount - 1;
        adapters.push_back({slot, recorded.adapterLabels[slot], recorded.familyCode, recorded.objectPaths[slot], texts});
    });
}

AdapterInfo ReadGeneralFacts(IWbemServices* cimv2, const DiscoveredAdapter& adapter) {
    // Starts from what discovery found, and both queries add to this one copy; the discovered
    // entry itself stays unchanged.
    AdapterInfo info = adapter.info;
    // One object per call, as the service delivers them to the page by default.
    const auto handle = [&info](IWbemClassObject* object) { HandleGeneralResults(1, &object, info); };
    RunQuery(cimv2, AdapterQuery(info.deviceId), handle);
    RunQuery(cimv2, AssociatorsQuery(adapter.objectPath), handle);
    return info;
}

void SampleStatisticsNow(IWbemServices* wmi, const std::string& family, const std::string& instanceName,
                         StatsTexts& texts) {
    // The family decides which table of classes is read; each row costs one query, and all the
    // results gather in the same texts.
    const StatsClassTable& classes = HasExtendedStatistics(family) ? kExtStatsTable : kBasicStatsTable;
    for (std::size_t row = 0; row < classes.count; ++row) {
        RunQuery(wmi, StatisticsQuery(classes.rows[row], instanceName),
                       [&texts](IWbemClassObject* object) { HandleStatisticsResults(texts, 1, &object); });
    }
}

StatsTexts SettledStatistics(IWbemServices* wmi, const std::string& family, const std::string& instanceName) {
    StatsTexts texts;
    SampleStatisticsNow(wmi, family, instanceName, texts);
    // The second pass works on the texts the first one left, so the same object must go to both.
    SampleStatisticsNow(wmi, family, instanceName, texts);
    return texts;
}

AdapterSummary Utf8Summary(const DiscoveredAdapter& adapter) {
    return {adapter.index, Utf8FromAnsi(adapter.label), Utf8FromAnsi(adapter.family),
            Utf8FromAnsi(adapter.info.deviceId), Utf8FromAnsi(adapter.info.hardwareStatus)};
}

AdapterInfo Utf8Facts(const AdapterInfo& info) {
    AdapterInfo converted;
    // A member that GeneralFacts does not list keeps its default in the copy, so a new text must
    // be listed there to reach the report.
    for (const GeneralFact& fact : GeneralFacts()) converted.*fact.text = Utf8FromAnsi(info.*fact.text);
    return converted;
}

StatsTexts Utf8Texts(const StatsTexts& texts) {
    StatsTexts converted;
    // The same field list serves every family, so fields that were not filled for this adapter are
    // converted as they stand.
    for (const StatsField& field : StatsFields(true)) converted.*field.text = Utf8FromAnsi(texts.*field.text);
    return converted;
}
