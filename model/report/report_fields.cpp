/*
 * Two tables tie each report key and label to a pointer to member, so a caller walks the rows and
 * reads the text from whichever AdapterInfo or StatsTexts it holds. Row order is the order in
 * which callers meet the fields. The other functions turn page texts into report values: they drop
 * closing line feeds, split the DNS list and parse the link speed.
 */
#include "model/report/report_fields.h"

namespace {

// The two flags are counter and extendedOnly. The first two rows are plain texts without a rate,
// and the last five drop out of the basic layout, which leaves it eight fields.
const StatsField kStatsFields[] = {
    {"connectionStatus", "Connection status", &StatsTexts::connectionStatus, false, false},
    {"lineSpeed", "Line speed", &StatsTexts::lineSpeed, false, false},
    {"packetsSent", "Packets sent", &StatsTexts::packetsSent, true, false},
    {"packetsReceived", "Packets received", &StatsTexts::packetsReceived, true, false},
    {"oneCollision", "One collision", &StatsTexts::oneCollision, true, false},
    {"moreCollisions", "More collisions", &StatsTexts::moreCollisions, true, false},
    {"alignmentErrors", "Alignment errors", &StatsTexts::alignmentErrors, true, false},
    {"noBuffer", "No buffer", &StatsTexts::noBuffer, true, false},
    {"maxCollisions", "Max collisions", &StatsTexts::maxCollisions, true, true},
    {"underruns", "Underruns", &StatsTexts::underruns, true, true},
    {"lateCollisions", "Late collisions", &StatsTexts::lateCollisions, true, true},
    {"deferred", "Deferred", &StatsTexts::deferred, true, true},
    {"crcErrors", "CRC errors", &StatsTexts::crcErrors, true, true},
};

// Only the end is trimmed: line feeds inside the text stay, and a text of nothing but line feeds
// becomes empty.
std::string WithoutTrailingLineFeeds(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

const std::vector<GeneralFact>& GeneralFacts() {
    static const std::vector<GeneralFact> facts = {
        {"hostName", "Host name", &AdapterInfo::hostName},
        {"domain", "Domain", &AdapterInfo::domain},
        {"ipAddress", "IP address", &AdapterInfo::ipAddress},
        {"subnetMask", "Subnet mask", &AdapterInfo::subnetMask},
        {"gateway", "Gateway", &AdapterInfo::gateway},
        {"dnsServers", "DNS servers", &AdapterInfo::dnsServers},
        {"winsServer", "WINS server", &AdapterInfo::winsServer},
        {"dhcp", "DHCP", &AdapterInfo::dhcpState},
        {"dhcpServer", "DHCP server", &AdapterInfo::dhcpServer},
        {"leaseObtained", "Lease obtained", &AdapterInfo::leaseObtained},
        {"leaseExpires", "Lease expires", &AdapterInfo::leaseExpires},
        {"irq", "IRQ", &AdapterInfo::irq},
        {"ioRange", "I/O range", &AdapterInfo::ioRange},
        {"memoryRange", "Memory range", &AdapterInfo::memoryRange},
        {"macAddress", "MAC address", &AdapterInfo::macAddress},
        {"deviceStatus", "Device status", &AdapterInfo::hardwareStatus},
    };
    return facts;
}

std::string FactText(const AdapterInfo& info, const GeneralFact& fact) {
    return WithoutTrailingLineFeeds(info.*fact.text);
}

std::vector<std::string> DnsServerList(const AdapterInfo& info) {
    std::vector<std::string> servers;
    std::size_t start = 0;
    // "a\nb\n" gives "a" and "b": after the second line feed start equals the size, so no empty
    // entry follows. A last server without a line feed is still taken, while a blank line in the
    // middle gives an empty entry.
    while (start < info.dnsServers.size()) {
        std::size_t end = info.dnsServers.find('\n', start);
        if (end == std::string::npos) end = info.dnsServers.size();
        servers.push_back(info.dnsServers.substr(start, end - start));
        start = end + 1;
    }
    return servers;
}

bool IsDnsServers(const GeneralFact& fact) {
    // Compares the member pointer, so the test holds even if the key or label is reworded.
    return fact.text == &AdapterInfo::dnsServers;
}

std::vector<StatsField> StatsFields(bool extendedLayout) {
    std::vector<StatsField> fields;
    for (const StatsField& field : kStatsFields)
        if (extendedLayout || !field.extendedOnly) fields.push_back(field);
    return fields;
}

std::optional<double> LinkSpeedMbps(const std::string& lineSpeedText) {
    std::size_t digits = 0;
    while (digits < lineSpeedText.size() && lineSpeedText[digits] >= '0' && lineSpeedText[digits] <= '9') ++digits;
    // At most nine digits, directly followed by " Mbps", are accepted: "1000 Mbps / Full Duplex"
    // gives 1000, while "2.5 Mbps" gives nothing because the digits stop at the point.
    if (digits == 0 || digits > 9 || lineSpeedText.compare(digits, 5, " Mbps") != 0) return std::nullopt;
    return std::stod(lineSpeedText.substr(0, digits));
}
