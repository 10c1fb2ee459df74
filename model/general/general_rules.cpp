/*
 * Sorts the properties of a stream of result objects into the texts of one AdapterInfo. Match
 * picks a rule from the property name and the path of the object being read, and the Apply methods
 * then write straight into the caller's record. The path is itself set by a property, so what a
 * name means depends on what came before it, and properties must be applied in the order they
 * arrive. Two fields are filled by copying another field that an earlier property has set.
 */
#include "model/general/general_rules.h"

#include <cstdio>

#include "model/adapters/device_status.h"
#include "model/general/address_range.h"
#include "wmi/leading_integer.h"

namespace {

constexpr char kNullText[] = "<null>";
constexpr char kPnpEntityPath[] = "Win32_PnPEntity";
constexpr char kMemoryResourcePath[] = "Win32_DeviceMemoryAddress";

struct NamedRule {
    const char* name;
    GeneralRule rule;
};

// Rules 1 to 6, before the two that look at the object path.
constexpr NamedRule kLeadingRules[] = {
    {"__RELPATH", GeneralRule::RelativePath},
    {"ConfigManagerErrorCode", GeneralRule::ConfigManagerErrorCode},
    {"MACAddress", GeneralRule::MacAddress},
    {"DNSHostName", GeneralRule::HostName},
    {"DNSDomain", GeneralRule::Domain},
    {"Caption", GeneralRule::Caption},
};

// Rules 10 to 19, after them.
constexpr NamedRule kTrailingRules[] = {
    {"IRQNumber", GeneralRule::IrqNumber},
    {"DHCPEnabled", GeneralRule::DhcpEnabled},
    {"DHCPServer", GeneralRule::DhcpServer},
    {"DHCPLeaseExpires", GeneralRule::LeaseExpires},
    {"DHCPLeaseObtained", GeneralRule::LeaseObtained},
    {"DefaultIPGateway", GeneralRule::DefaultGateway},
    {"IPAddress", GeneralRule::IpAddress},
    {"IPSubnet", GeneralRule::IpSubnet},
    {"DNSServerSearchOrder", GeneralRule::DnsServers},
    {"WINSPrimaryServer", GeneralRule::WinsServer},
};

template <std::size_t N>
GeneralRule FindRule(const NamedRule (&rules)[N], const std::string& name) {
    for (const NamedRule& named : rules) {
        if (name == named.name) return named.rule;
    }
    return GeneralRule::None;
}

// N counts the literal's closing NUL, so N - 1 characters are compared. An empty or shorter path
// does not match, and "Win32_PnPEntity.DeviceID=..." does.
template <std::size_t N>
bool PathBeginsWith(const std::string& path, const char (&prefix)[N]) {
    return path.compare(0, N - 1, prefix) == 0;
}

// A null property leaves the text that an earlier object gave, so one object without a host name
// does not erase another's.
void SetUnlessNull(std::string& field, const std::string& text) {
    if (text != kNullText) field = text;
}

}  // namespace

// The caller chooses how to read a value by these two tests; a rule that is in neither goes to
// ApplyText.
bool IsListRule(GeneralRule rule) {
    return rule == GeneralRule::DefaultGateway || rule == GeneralRule::IpAddress ||
           rule == GeneralRule::IpSubnet || rule == GeneralRule::DnsServers;
}

bool IsLeaseRule(GeneralRule rule) {
    return rule == GeneralRule::LeaseExpires || rule == GeneralRule::LeaseObtained;
}

GeneralRule GeneralResultRules::Match(const std::string& name) const {
    // These names come before the path tests so that "__RELPATH" is still recognised while the
    // path names a Plug and Play entity. Otherwise the path could never move on to the next
    // object.
    if (const GeneralRule rule = FindRule(kLeadingRules, name); rule != GeneralRule::None) return rule;
    if (PathBeginsWith(currentObjectPath, kPnpEntityPath)) return GeneralRule::PnpEntityObject;
    // Tested before the memory path, so that a memory resource's own start reaches ioRange, from
    // where its later properties copy it.
    if (name == "StartingAddress") return GeneralRule::StartingAddress;
    if (PathBeginsWith(currentObjectPath, kMemoryResourcePath)) return GeneralRule::MemoryResourceObject;
    return FindRule(kTrailingRules, name);
}

void GeneralResultRules::ApplyText(GeneralRule rule, const std::string& valueText) {
    switch (rule) {
    case GeneralRule::RelativePath: currentObjectPath = valueText; break;
    case GeneralRule::ConfigManagerErrorCode: DeviceStatusText(valueText, info.hardwareStatus); break;
    case GeneralRule::MacAddress: SetUnlessNull(info.macAddress, valueText); break;
    case GeneralRule::HostName: SetUnlessNull(info.hostName, valueText); break;
    case GeneralRule::Domain: SetUnlessNull(info.domain, valueText); break;
    case GeneralRule::Caption: info.caption = valueText; break;
    // Runs for each further property of the entity and copies the caption last seen, which is the
    // entity's own once its "Caption" has been applied.
    case GeneralRule::PnpEntityObject: info.pnpCaption = info.caption; break;
    case GeneralRule::StartingAddress: info.ioRange = AddressRangeText(valueText); break;
    case GeneralRule::MemoryResourceObject: info.memoryRange = info.ioRange; break;
    case GeneralRule::IrqNumber: {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(LeadingInteger(valueText)));
        info.irq = text;
        break;
    }
    case GeneralRule::DhcpEnabled:
        // Only the exact text "TRUE" means enabled; other non-null texts, "True" among them, give
        // "Disabled".
        if (valueText != kNullText) info.dhcpState = valueText == "TRUE" ? "Enabled" : "Disabled";
        break;
    case GeneralRule::DhcpServer: SetUnlessNull(info.dhcpServer, valueText); break;
    case GeneralRule::WinsServer: SetUnlessNull(info.winsServer, valueText); break;
    default: break;
    }
}

void GeneralResultRules::ApplyLease(GeneralRule rule, const std::string& leaseText) {
    if (rule == GeneralRule::LeaseExpires) info.leaseExpires = leaseText;
    if (rule == GeneralRule::LeaseObtained) info.leaseObtained = leaseText;
}

// Has to cover the same rules as IsListRule, since ApplyListElement drops the elements of a rule
// that has no field here.
std::string* GeneralResultRules::ListField(GeneralRule rule) {
    switch (rule) {
    case GeneralRule::DefaultGateway: return &info.gateway;
    case GeneralRule::IpAddress: return &info.ipAddress;
    case GeneralRule::IpSubnet: return &info.subnetMask;
    case GeneralRule::DnsServers: return &info.dnsServers;
    default: return nullptr;
    }
}

void GeneralResultRules::BeginList(GeneralRule rule) {
    // DNS servers are appended, so without this a second reading would list them twice. The other
    // lists are overwritten by their elements, and an empty array leaves their earlier text.
    if (rule == GeneralRule::DnsServers) info.dnsServers.clear();
}

void GeneralResultRules::ApplyListElement(GeneralRule rule, const std::string& elementText) {
    std::string* field = ListField(rule);
    if (!field || elementText == kNullText) return;
    // DNS servers are joined one a line; the other lists keep their last element.
    if (rule == GeneralRule::DnsServers)
        *field += elementText + "\n";
    else
        *field = elementText;
}
