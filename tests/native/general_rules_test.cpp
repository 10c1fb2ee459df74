/*
 * Covers the rules that turn named property values into fields of an AdapterInfo. A value goes
 * through two steps: Match picks a rule from the property name and the current object path, and an
 * Apply method writes the value to the field of that rule. GeneralResultRules keeps the object
 * path and works on the caller's AdapterInfo, so the tests read their results from the struct they
 * passed in. Matching, single texts and lists are checked apart from each other, with small tests
 * for the rules that copy other fields.
 */
#include "model/general/general_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"

namespace {

// At run time the device ID reads PCI\\VEN_10EC&DEV_8139\\1: its backslashes are doubled, as WMI
// writes them in object paths, and the C++ literal doubles them again.
constexpr char kPnpPath[] = "Win32_PnPEntity.DeviceID=\"PCI\\\\VEN_10EC&DEV_8139\\\\1\"";
constexpr char kMemoryPath[] = "Win32_DeviceMemoryAddress.StartingAddress=\"4273991680\"";
constexpr char kPortPath[] = "Win32_PortResource.StartingAddress=\"57344\"";

// For case names: the class of an object path, "no path" for none.
std::string PathClass(const std::string& path) {
    // Without a dot, find gives npos and substr keeps the whole text, as for Win32_PnPEntit.
    return path.empty() ? "no path" : path.substr(0, path.find('.'));
}

std::string RuleName(GeneralRule rule) {
    // There is no default, so a compiler can warn when an enumerator has no name here. A new rule
    // needs one, or its test names start with Unknown and may collide.
    switch (rule) {
    case GeneralRule::RelativePath: return "RelativePath";
    case GeneralRule::ConfigManagerErrorCode: return "ConfigManagerErrorCode";
    case GeneralRule::MacAddress: return "MacAddress";
    case GeneralRule::HostName: return "HostName";
    case GeneralRule::Domain: return "Domain";
    case GeneralRule::Caption: return "Caption";
    case GeneralRule::PnpEntityObject: return "PnpEntityObject";
    case GeneralRule::StartingAddress: return "StartingAddress";
    case GeneralRule::MemoryResourceObject: return "MemoryResourceObject";
    case GeneralRule::IrqNumber: return "IrqNumber";
    case GeneralRule::DhcpEnabled: return "DhcpEnabled";
    case GeneralRule::DhcpServer: return "DhcpServer";
    case GeneralRule::LeaseExpires: return "LeaseExpires";
    case GeneralRule::LeaseObtained: return "LeaseObtained";
    case GeneralRule::DefaultGateway: return "DefaultGateway";
    case GeneralRule::IpAddress: return "IpAddress";
    case GeneralRule::IpSubnet: return "IpSubnet";
    case GeneralRule::DnsServers: return "DnsServers";
    case GeneralRule::WinsServer: return "WinsServer";
    case GeneralRule::None: return "None";
    }
    return "Unknown";
}

// An element brings its own leading blank, so callers append the result directly to a rule name.
// An empty list becomes the word nothing, which keeps its test name different from the others.
std::string Joined(const std::vector<const char*>& elements) {
    std::string joined;
    for (const char* element : elements) joined += std::string(" ") + element;
    return joined.empty() ? " nothing" : joined;
}

struct MatchCase {
    const char* path;
    const char* name;
    GeneralRule rule;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name << " under path '" << c.path << "'"; }

class GeneralRuleMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(GeneralRuleMatchTest, TakesTheFirstRuleThatMatches) {
    AdapterInfo info;
    GeneralResultRules rules(info);
    // The object path has to be set first, because Match decides by it as well as by the name. An
    // empty path is also the state before the first object.
    rules.ApplyText(GeneralRule::RelativePath, GetParam().path);
    EXPECT_EQ(rules.Match(GetParam().name), GetParam().rule);
}

// The rows show which rule wins where several could match. Under a Win32_PnPEntity path, Caption
// and ConfigManagerErrorCode keep their own rules, but Name, StartingAddress and IPAddress fall to
// PnpEntityObject. Under a Win32_DeviceMemoryAddress path StartingAddress keeps its rule, and the
// object rule takes EndingAddress and IRQNumber. A port path has no object rule, so EndingAddress
// matches nothing there. Class and property names are compared with case, and a class name one
// letter short does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralRuleMatchTest,
    testing::Values(
        MatchCase{"", "__RELPATH", GeneralRule::RelativePath},
        MatchCase{kPnpPath, "__RELPATH", GeneralRule::RelativePath},
        MatchCase{"", "ConfigManagerErrorCode", GeneralRule::ConfigManagerErrorCode},
        MatchCase{"", "MACAddress", GeneralRule::MacAddress},
        MatchCase{"", "DNSHostName", GeneralRule::HostName},
        MatchCase{"", "DNSDomain", GeneralRule::Domain},
        MatchCase{"", "Caption", GeneralRule::Caption},
        MatchCase{kPnpPath, "Caption", GeneralRule::Caption},
        MatchCase{kPnpPath, "ConfigManagerErrorCode", GeneralRule::ConfigManagerErrorCode},
        MatchCase{kPnpPath, "Name", GeneralRule::PnpEntityObject},
        MatchCase{kPnpPath, "StartingAddress", GeneralRule::PnpEntityObject},
        MatchCase{kPnpPath, "IPAddress", GeneralRule::PnpEntityObject},
        MatchCase{"Win32_PnPEntit", "Name", GeneralRule::None},
        MatchCase{"win32_pnpentity.DeviceID=\"1\"", "Name", GeneralRule::None},
        MatchCase{kMemoryPath, "StartingAddress", GeneralRule::StartingAddress},
        MatchCase{kMemoryPath, "EndingAddress", GeneralRule::MemoryResourceObject},
        MatchCase{kMemoryPath, "IRQNumber", GeneralRule::MemoryResourceObject},
        MatchCase{kMemoryPath, "Caption", GeneralRule::Caption},
        MatchCase{"Win32_DeviceMemoryAddres", "EndingAddress", GeneralRule::None},
        MatchCase{kPortPath, "StartingAddress", GeneralRule::StartingAddress},
        MatchCase{kPortPath, "EndingAddress", GeneralRule::None},
        MatchCase{"", "IRQNumber", GeneralRule::IrqNumber},
        MatchCase{"", "DHCPEnabled", GeneralRule::DhcpEnabled},
        MatchCase{"", "DHCPServer", GeneralRule::DhcpServer},
        MatchCase{"", "DHCPLeaseExpires", GeneralRule::LeaseExpires},
        MatchCase{"", "DHCPLeaseObtained", GeneralRule::LeaseObtained},
        MatchCase{"", "DefaultIPGateway", GeneralRule::DefaultGateway},
        MatchCase{"", "IPAddress", GeneralRule::IpAddress},
        MatchCase{"", "IPSubnet", GeneralRule::IpSubnet},
        MatchCase{"", "DNSServerSearchOrder", GeneralRule::DnsServers},
        MatchCase{"", "WINSPrimaryServer", GeneralRule::WinsServer},
        MatchCase{"", "ipaddress", GeneralRule::None},
        MatchCase{"", "Name", GeneralRule::None},
        MatchCase{"", "", GeneralRule::None}),
    [](const auto& paramInfo) {
        // The path is part of the name because one property occurs under several paths, and
        // GoogleTest refuses duplicate names.
        return CaseName(std::string(paramInfo.param.name) + " under " + PathClass(paramInfo.param.path));
    });

TEST(GeneralRuleKinds, ListsAndLeases) {
    for (GeneralRule rule : {GeneralRule::DefaultGateway, GeneralRule::IpAddress, GeneralRule::IpSubnet,
                             GeneralRule::DnsServers})
        EXPECT_TRUE(IsListRule(rule)) << static_cast<int>(rule);
    EXPECT_TRUE(IsLeaseRule(GeneralRule::LeaseExpires));
    EXPECT_TRUE(IsLeaseRule(GeneralRule::LeaseObtained));
    for (GeneralRule rule : {GeneralRule::Caption, GeneralRule::WinsServer, GeneralRule::None}) {
        EXPECT_FALSE(IsListRule(rule)) << static_cast<int>(rule);
        EXPECT_FALSE(IsLeaseRule(rule)) << static_cast<int>(rule);
    }
}

struct TextCase {
    GeneralRule rule;
    const char* valueText;
    // A pointer to member lets one test body preset and read whichever field the row names.
    std::string AdapterInfo::*field;
    const char* expected;  // from the initial text "old"
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << RuleName(c.rule) << " with '" << c.valueText << "'"; }

class GeneralRuleTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(GeneralRuleTextTest, WritesItsField) {
    AdapterInfo info;
    // The preset tells a field left alone from one that was written: a row expecting old proves
    // that the rule skipped the value.
    info.*GetParam().field = "old";
    GeneralResultRules rules(info);
    rules.ApplyText(GetParam().rule, GetParam().valueText);
    EXPECT_EQ(info.*GetParam().field, GetParam().expected)
        << "rule " << static_cast<int>(GetParam().rule) << " with '" << GetParam().valueText << "'";
}

// A <null> value is handled per rule: MAC address, host name, domain, DHCP state, DHCP server and
// WINS server keep the old text, the error code becomes Normal, the caption takes the text <null>
// itself, and the starting address and the IRQ count it as zero. DhcpEnabled turns TRUE into
// Enabled, while FALSE and even 1 (0x1) give Disabled. IrqNumber keeps the decimal part, so 10
// (0xA) becomes 10.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralRuleTextTest,
    testing::Values(
        TextCase{GeneralRule::ConfigManagerErrorCode, "22 (0x16)", &AdapterInfo::hardwareStatus, "This device is disabled."},
        TextCase{GeneralRule::ConfigManagerErrorCode, "<null>", &AdapterInfo::hardwareStatus, "Normal"},
        TextCase{GeneralRule::ConfigManagerErrorCode, "32 (0x20)", &AdapterInfo::hardwareStatus, "old"},
        TextCase{GeneralRule::MacAddress, "00:0A:CD:01:02:03", &AdapterInfo::macAddress, "00:0A:CD:01:02:03"},
        TextCase{GeneralRule::MacAddress, "<null>", &AdapterInfo::macAddress, "old"},
        TextCase{GeneralRule::HostName, "WORKSTATION", &AdapterInfo::hostName, "WORKSTATION"},
        TextCase{GeneralRule::HostName, "<null>", &AdapterInfo::hostName, "old"},
        TextCase{GeneralRule::Domain, "example.lan", &AdapterInfo::domain, "example.lan"},
        TextCase{GeneralRule::Domain, "<null>", &AdapterInfo::domain, "old"},
        TextCase{GeneralRule::Caption, "<null>", &AdapterInfo::caption, "<null>"},
        TextCase{GeneralRule::StartingAddress, "57344", &AdapterInfo::ioRange, "E000 - E01F"},
        TextCase{GeneralRule::StartingAddress, "<null>", &AdapterInfo::ioRange, "0 - 1F"},
        TextCase{GeneralRule::IrqNumber, "10 (0xA)", &AdapterInfo::irq, "10"},
        TextCase{GeneralRule::IrqNumber, "<null>", &AdapterInfo::irq, "0"},
        TextCase{GeneralRule::IrqNumber, "-1 (0xFFFFFFFF)", &AdapterInfo::irq, "-1"},
        TextCase{GeneralRule::DhcpEnabled, "TRUE", &AdapterInfo::dhcpState, "Enabled"},
        TextCase{GeneralRule::DhcpEnabled, "FALSE", &AdapterInfo::dhcpState, "Disabled"},
        TextCase{GeneralRule::DhcpEnabled, "1 (0x1)", &AdapterInfo::dhcpState, "Disabled"},
        TextCase{GeneralRule::DhcpEnabled, "<null>", &AdapterInfo::dhcpState, "old"},
        TextCase{GeneralRule::DhcpServer, "192.168.0.1", &AdapterInfo::dhcpServer, "192.168.0.1"},
        TextCase{GeneralRule::DhcpServer, "<null>", &AdapterInfo::dhcpServer, "old"},
        TextCase{GeneralRule::WinsServer, "192.168.0.3", &AdapterInfo::winsServer, "192.168.0.3"},
        TextCase{GeneralRule::WinsServer, "<null>", &AdapterInfo::winsServer, "old"},
        TextCase{GeneralRule::None, "anything", &AdapterInfo::caption, "old"}),
    [](const auto& paramInfo) { return CaseName(RuleName(paramInfo.param.rule) + " " + paramInfo.param.valueText); });

TEST(GeneralRuleObjects, CopyTheTextsTheyFollow) {
    AdapterInfo info;
    info.caption = "Fast Ethernet Adapter";
    info.ioRange = "FEBFF000 - FEBFF01F";
    GeneralResultRules rules(info);
    // The value passed in is ignored. The two object rules copy caption and ioRange as they stand
    // at this moment, so those fields must have been written before.
    rules.ApplyText(GeneralRule::PnpEntityObject, "whatever");
    rules.ApplyText(GeneralRule::MemoryResourceObject, "whatever");
    EXPECT_EQ(info.pnpCaption, "Fast Ethernet Adapter");
    EXPECT_EQ(info.memoryRange, "FEBFF000 - FEBFF01F");
}

TEST(GeneralRuleObjects, PathStartsEmptyAndFollowsRelpath) {
    AdapterInfo info;
    GeneralResultRules rules(info);
    // No path is known until the first __RELPATH value arrives; after that the text is read back
    // exactly as given.
    EXPECT_EQ(rules.CurrentObjectPath(), "");
    rules.ApplyText(GeneralRule::RelativePath, kPnpPath);
    EXPECT_EQ(rules.CurrentObjectPath(), kPnpPath);
}

TEST(GeneralRuleLeases, StoreTheTextUnchanged) {
    AdapterInfo info;
    GeneralResultRules rules(info);
    // The text has the layout of ctime, and its padded day and the newline at the end are kept as
    // they are.
    rules.ApplyLease(GeneralRule::LeaseExpires, "Sat Jan  6 09:30:00 2024\n");
    rules.ApplyLease(GeneralRule::LeaseObtained, "Fri Jan  5 09:30:00 2024\n");
    EXPECT_EQ(info.leaseExpires, "Sat Jan  6 09:30:00 2024\n");
    EXPECT_EQ(info.leaseObtained, "Fri Jan  5 09:30:00 2024\n");
}

struct ListCase {
    GeneralRule rule;
    std::vector<const char*> elements;
    std::string AdapterInfo::*field;
    const char* expected;  // from the initial text "old"
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << RuleName(c.rule) << " with" << Joined(c.elements); }

class GeneralRuleListTest : public testing::TestWithParam<ListCase> {};

TEST_P(GeneralRuleListTest, KeepsTheLastOrJoins) {
    AdapterInfo info;
    info.*GetParam().field = "old";
    GeneralResultRules rules(info);
    // Called even when there are no elements: dnsServers then ends up empty, while ipAddress keeps
    // its old text.
    rules.BeginList(GetParam().rule);
    for (const char* element : GetParam().elements) rules.ApplyListElement(GetParam().rule, element);
    EXPECT_EQ(info.*GetParam().field, GetParam().expected) << "rule " << static_cast<int>(GetParam().rule);
}

// Addresses, gateways and subnet masks overwrite, so of two elements the second remains. DNS
// servers are appended, and each is ended by a newline, the last one too. A <null> element is
// skipped in both kinds: after a real address it leaves that address in place, and before a DNS
// server it adds no blank line.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralRuleListTest,
    testing::Values(
        ListCase{GeneralRule::IpAddress, {"192.168.0.17", "10.0.0.5"}, &AdapterInfo::ipAddress, "10.0.0.5"},
        ListCase{GeneralRule::IpAddress, {}, &AdapterInfo::ipAddress, "old"},
        ListCase{GeneralRule::IpAddress, {"192.168.0.17", "<null>"}, &AdapterInfo::ipAddress, "192.168.0.17"},
        ListCase{GeneralRule::DefaultGateway, {"192.168.0.1", "192.168.0.254"}, &AdapterInfo::gateway, "192.168.0.254"},
        ListCase{GeneralRule::IpSubnet, {"255.255.255.0", "255.0.0.0"}, &AdapterInfo::subnetMask, "255.0.0.0"},
        ListCase{GeneralRule::DnsServers, {"192.168.0.2", "192.168.0.3"}, &AdapterInfo::dnsServers,
                 "192.168.0.2\n192.168.0.3\n"},
        ListCase{GeneralRule::DnsServers, {"<null>"}, &AdapterInfo::dnsServers, ""},
        ListCase{GeneralRule::DnsServers, {}, &AdapterInfo::dnsServers, ""},
        ListCase{GeneralRule::DnsServers, {"<null>", "192.168.0.2"}, &AdapterInfo::dnsServers, "192.168.0.2\n"}),
    [](const auto& paramInfo) { return CaseName(RuleName(paramInfo.param.rule) + Joined(paramInfo.param.elements)); });

}  // namespace
