/*
 * Starts one asynchronous query per row of a family's class table, and merges the properties of
 * returned objects into the page's texts. Nothing here clears the texts between samples.
 */
#include "model/statistics/statistics_sampling.h"

#include "model/statistics/stats_rules.h"
#include "wmi/instrumentation.h"
#include "framework/system/text_conversion.h"
#include "wmi/variant_text.h"

void HandleStatisticsResults(StatsTexts& texts, long count, IWbemClassObject** objects) {
    for (long i = 0; i < count; ++i) {
        // An empty slot is skipped, and the objects after it are still read.
        if (!objects[i]) continue;
        ForEachProperty(objects[i], WBEM_FLAG_NONSYSTEM_ONLY, [&texts](BSTR name, VARIANT& value) {
            const std::string valueText = TakeValueText(value);
            ApplyStatisticsProperty(NarrowText(name), valueText, texts);
            return true;
        });
    }
}

void SampleStatistics(IWbemServices* services, QueryReceiver& receiver, const StatsClassTable& classes,
                      const std::string& instanceName) {
    // Without a connection no query is started.
    if (!services) return;
    for (std::size_t row = 0; row < classes.count; ++row) {
        // A refused row changes nothing; the next row goes through the same receiver.
        receiver.StartAsyncQuery(services, StatisticsQuery(classes.rows[row], instanceName));
    }
}
