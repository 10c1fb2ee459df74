#pragma once
// Everything the program knows about every supported adapter, gathered at once for a report: the
// same texts the General and statistics pages show, and a short ping of each default gateway.
#include <string>

#include <vector>

#include "model/report/page_snapshot.h"
#include "model/report/report_model.h"
#include "wmi/instrumentation.h"

constexpr char kConfigurationNamespace[] = "\\\\.\\root\\CIMV2";
constexpr char kCountersNamespace[] = "\\\\.\\root\\wmi";

// Connects to the namespace; on failure `failure` reads "instrumentation unavailable: NAMESPACE:
// REASON (CODE)".
bool ConnectForReport(const char* namespaceText, Services& services, std::string& failure);

// The supported adapters in discovery's order; false, with `failure` saying why, when the
// instrumentation cannot list them.
bool ListSupportedAdapters(IWbemServices* configuration, std::vector<DiscoveredAdapter>& adapters,
                           std::string& failure);

// Every supported adapter's list entry, General facts and one settled sample of its counters, as
// the report holds them, without pinging. False, with `failure` saying why, when the adapters cannot
// be listed. Counters that cannot be reached leave each adapter's statistics empty and
// `countersFailure` saying why. A raised `stopEvent` (may be null) ends it between adapters: false,
// with `failure` left empty.
bool CollectAdapters(std::vector<AdapterReport>& adapters, std::string& failure, std::string& countersFailure,
                     HANDLE stopEvent = nullptr);

// False, with `failure` saying why, when the adapters cannot be listed. Counters that cannot be
// reached leave each adapter's statistics empty. A manual-reset `stopEvent` (may be null), once
// raised, ends the gathering after the echo request in progress: false, with `failure` left empty
// and the report incomplete.
bool CollectReport(Report& report, std::string& failure, HANDLE stopEvent = nullptr);
