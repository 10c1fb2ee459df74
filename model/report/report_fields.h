#pragma once
// Which texts of the General page and of the statistics pages a report holds, under which keys and
// labels, in the order they are given.
#include <optional>
#include <string>
#include <vector>

#include "model/adapters/adapter_records.h"
#include "model/statistics/stats_texts.h"

struct GeneralFact {
    const char* key;
    const char* label;
    std::string AdapterInfo::*text;
};

// Host, domain, addresses, servers, DHCP, resources, MAC address and device status.
const std::vector<GeneralFact>& GeneralFacts();

// The fact as the page shows it: the text without the line feeds that end it (the lease times'
// calendar text ends with one, the DNS list with one after each server).
std::string FactText(const AdapterInfo& info, const GeneralFact& fact);
// The DNS servers, one per entry.
std::vector<std::string> DnsServerList(const AdapterInfo& info);
bool IsDnsServers(const GeneralFact& fact);

struct StatsField {
    const char* key;
    const char* label;
    std::string StatsTexts::*text;
    // A running total, whose change per second is worth giving.
    bool counter;
    // Shown only by the extended layout.
    bool extendedOnly;
};

// The texts of the layout: the link, then the counters.
std::vector<StatsField> StatsFields(bool extendedLayout);

// The link speed the line speed text gives ("100 Mbps / Full Duplex" gives 100); nothing while the
// text holds none.
std::optional<double> LinkSpeedMbps(const std::string& lineSpeedText);
