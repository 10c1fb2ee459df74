/*
 * Runs HandleGeneralResults over arrays of fake WMI objects and compares the AdapterInfo it fills
 * with an expected one. Each case describes its objects as ordered property lists; the
 * parameterized test builds the fakes, presets the texts to "old", calls the handler and applies
 * the case's changes to a second preset copy to get the expectation. One table of member pointers
 * drives both presetting and comparison, so an unwanted write shows up as well as a missing one.
 * Afterwards the fakes tell whether their enumeration was handled properly and their reference
 * count left alone. A separate test counts the properties taken from an object with a null
 * gateway.
 */
#include "model/general/general_results.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "tests/wine/general/fake_class_object.h"

namespace {

using Field = std::string AdapterInfo::*;

// Ties a member pointer to a printable name, because a pointer to member cannot say in a failure
// message which text was wrong.
struct NamedField {
    const char* name;
    Field field;
};

// Both OldInfo and the comparison walk this table. A text of AdapterInfo that is not listed here
// is neither preset nor compared, so a stray write to it would pass unnoticed.
constexpr NamedField kFields[] = {
    {"memoryRange", &AdapterInfo::memoryRange}, {"ipAddress", &AdapterInfo::ipAddress},
    {"macAddress", &AdapterInfo::macAddress},   {"hostName", &AdapterInfo::hostName},
    {"gateway", &AdapterInfo::gateway},         {"subnetMask", &AdapterInfo::subnetMask},
    {"winsServer", &AdapterInfo::winsServer},   {"ioRange", &AdapterInfo::ioRange},
    {"irq", &AdapterInfo::irq},                 {"hardwareStatus", &AdapterInfo::hardwareStatus},
    {"dhcpState", &AdapterInfo::dhcpState},     {"dhcpServer", &AdapterInfo::dhcpServer},
    {"leaseExpires", &AdapterInfo::leaseExpires}, {"leaseObtained", &AdapterInfo::leaseObtained},
    {"productName", &AdapterInfo::productName}, {"caption", &AdapterInfo::caption},
    {"deviceId", &AdapterInfo::deviceId},       {"dnsServers", &AdapterInfo::dnsServers},
    {"pnpCaption", &AdapterInfo::pnpCaption},   {"domain", &AdapterInfo::domain},
};

// Every text starts as "old", so a case lists only what it changes and every other text is checked
// to stay.
AdapterInfo OldInfo() {
    AdapterInfo info;
    for (const NamedField& named : kFields) info.*named.field = "old";
    return info;
}

// One object for the handler. The order of the properties is part of the input: the fake is given
// them in this order, and several cases differ only in what comes last or first.
struct ObjectShape {
    std::vector<FakeProperty> properties;
    // False makes an object whose enumeration is refused. The test still expects one
    // EndEnumeration call and an unchanged reference count on it.
    bool enumerable = true;
};

// Input and expected outcome of one run. An empty list of changes is a real expectation: all the
// listed texts must still read "old".
struct HandlerCase {
    const char* name;
    std::vector<ObjectShape> objects;
    std::vector<std::pair<Field, std::string>> changes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

// The four backslashes in the source leave two in the string, since a WMI object path escapes each
// backslash inside a quoted key once more.
const wchar_t kPnpPath[] = L"Win32_PnPEntity.DeviceID=\"PCI\\\\VEN_10EC&DEV_8139\\\\4&1\"";
// 57344 is E000 in hexadecimal, which is why the port case expects "E000 - E01F": the end is the
// start plus 1F, not the EndingAddress.
const wchar_t kPortPath[] = L"Win32_PortResource.StartingAddress=\"57344\"";
// 4273991680 is FEBFF000 in hexadecimal. The cases pass 4273995775 (FEBFFFFF) as EndingAddress yet
// expect "FEBFF000 - FEBFF01F", so the reported end does not come from that property.
const wchar_t kMemoryPath[] = L"Win32_DeviceMemoryAddress.StartingAddress=\"4273991680\"";
const wchar_t kConfigPath[] = L"Win32_NetworkAdapterConfiguration.Index=1";
const wchar_t kAdapterPath[] = L"Win32_NetworkAdapter.DeviceID=\"1\"";

// Expected lease texts go through ctime because it formats in the machine's local time zone, so a
// fixed string would hold in one zone only. The result ends with a newline. The times come from
// the offset in minutes: 10:30 at +060 is 09:30 UTC, or 1704447000, and 10:30 at -300 on the next
// day is 15:30 UTC, or 1704468600 + 86400.
std::string CtimeText(std::time_t time) {
    return std::ctime(&time);
}

class ResultHandlerTest : public testing::TestWithParam<HandlerCase> {};

TEST_P(ResultHandlerTest, WritesTheTextsOfItsRules) {
    const HandlerCase& c = GetParam();
    // The fakes own the objects and the second vector only borrows them. Holding them through
    // unique_ptr keeps their addresses fixed while the vector grows, so the pointers already
    // stored stay valid.
    std::vector<std::unique_ptr<FakeClassObject>> fakes;
    std::vector<IWbemClassObject*> objects;
    for (const ObjectShape& shape : c.objects) {
        fakes.push_back(std::make_unique<FakeClassObject>(shape.properties, shape.enumerable));
        objects.push_back(fakes.back().get());
    }
    // Starting from "old" rather than from empty texts lets a case tell a text that was set to
    // empty, such as dnsServers for an empty list, from one that was not touched.
    AdapterInfo info = OldInfo();
    HandleGeneralResults(static_cast<long>(objects.size()), objects.data(), info);

    AdapterInfo expected = OldInfo();
    // Changes are applied in order to a fresh preset copy, so a field listed twice would end with
    // the later text.
    for (const auto& [field, text] : c.changes) expected.*field = text;
    for (const NamedField& named : kFields)
        EXPECT_EQ(info.*named.field, expected.*named.field) << c.name << ": " << named.name;
    // These checks hold for each object of the array, including one after which the handler
    // stopped early or whose enumeration was refused.
    for (size_t i = 0; i < fakes.size(); ++i) {
        EXPECT_EQ(fakes[i]->enumerationFlags, 0) << c.name << ": flags of object " << i;
        EXPECT_EQ(fakes[i]->endEnumerations, 1) << c.name << ": EndEnumeration of object " << i;
        // A fake starts with the one reference its owner holds. A higher count would mean the
        // handler kept a pointer, a lower one that it released an object it was only lent.
        EXPECT_EQ(fakes[i]->References(), 1u) << c.name << ": object " << i << " neither kept nor released";
    }
}

// Order matters in many of these cases. With the PnP path, Caption goes to caption at once, but
// pnpCaption is expected only if another property follows, even one of the next object. Memory
// works alike: its StartingAddress shows up in ioRange first, and memoryRange gets that text with
// the following property. So when the memory object comes last, both ranges read "FEBFF000 -
// FEBFF01F"; when the port object follows, ioRange ends as "E000 - E01F". The case names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultHandlerTest,
    testing::Values(
        HandlerCase{"PnpCaptionFollowedByAProperty",
                    {{{Text(L"__RELPATH", kPnpPath), Text(L"Caption", L"QN7250 Fast Ethernet"),
                       Text(L"Manufacturer", L"Quenlar")}}},
                    {{&AdapterInfo::caption, "QN7250 Fast Ethernet"}, {&AdapterInfo::pnpCaption, "QN7250 Fast Ethernet"}}},
        HandlerCase{"PnpCaptionLast",
                    {{{Text(L"__RELPATH", kPnpPath), Text(L"Caption", L"QN7250 Fast Ethernet")}}},
                    {{&AdapterInfo::caption, "QN7250 Fast Ethernet"}}},
        // The path is not reset between objects: the next object's first property still counts.
        HandlerCase{"PropertyBeforeThePathKeepsThePreviousObjectsPath",
                    {{{Text(L"__RELPATH", kPnpPath), Text(L"Caption", L"QN7250 Fast Ethernet")}},
                     {{Text(L"__CLASS", L"Win32_NetworkAdapterConfiguration"), Text(L"__RELPATH", kConfigPath),
                       Text(L"Description", L"ignored")}}},
                    {{&AdapterInfo::caption, "QN7250 Fast Ethernet"}, {&AdapterInfo::pnpCaption, "QN7250 Fast Ethernet"}}},
        HandlerCase{"MemoryResourceAfterThePortResource",
                    {{{Text(L"__RELPATH", kPortPath), Text(L"StartingAddress", L"57344"), Text(L"EndingAddress", L"57407")}},
                     {{Text(L"__RELPATH", kMemoryPath), Text(L"StartingAddress", L"4273991680"),
                       Text(L"EndingAddress", L"4273995775")}}},
                    {{&AdapterInfo::ioRange, "FEBFF000 - FEBFF01F"}, {&AdapterInfo::memoryRange, "FEBFF000 - FEBFF01F"}}},
        HandlerCase{"MemoryResourceBeforeThePortResource",
                    {{{Text(L"__RELPATH", kMemoryPath), Text(L"StartingAddress", L"4273991680"),
                       Text(L"EndingAddress", L"4273995775")}},
                     {{Text(L"__RELPATH", kPortPath), Text(L"StartingAddress", L"57344")}}},
                    {{&AdapterInfo::ioRange, "E000 - E01F"}, {&AdapterInfo::memoryRange, "FEBFF000 - FEBFF01F"}}},
        HandlerCase{"MemoryStartAsItsLastProperty",
                    {{{Text(L"__RELPATH", kMemoryPath), Text(L"StartingAddress", L"4273991680")}}},
                    {{&AdapterInfo::ioRange, "FEBFF000 - FEBFF01F"}}},
        HandlerCase{"ListsKeepTheLastAndJoinTheServers",
                    {{{Text(L"__RELPATH", kConfigPath), TextList(L"IPAddress", {L"192.168.0.17", L"10.0.0.5"}),
                       TextList(L"IPSubnet", {L"255.255.255.0", L"255.0.0.0"}),
                       TextList(L"DefaultIPGateway", {L"192.168.0.1"}),
                       TextList(L"DNSServerSearchOrder", {L"192.168.0.2", L"192.168.0.3"})}}},
                    {{&AdapterInfo::ipAddress, "10.0.0.5"}, {&AdapterInfo::subnetMask, "255.0.0.0"},
                     {&AdapterInfo::gateway, "192.168.0.1"}, {&AdapterInfo::dnsServers, "192.168.0.2\n192.168.0.3\n"}}},
        HandlerCase{"NullElementsAreSkipped",
                    {{{Text(L"__RELPATH", kConfigPath), TextList(L"IPAddress", {L"192.168.0.17", L"<null>"}),
                       TextList(L"DNSServerSearchOrder", {L"<null>"})}}},
                    {{&AdapterInfo::ipAddress, "192.168.0.17"}, {&AdapterInfo::dnsServers, ""}}},
        HandlerCase{"EmptyListsLeaveAllButTheServers",
                    {{{Text(L"__RELPATH", kConfigPath), TextList(L"IPAddress", {}), TextList(L"DNSServerSearchOrder", {})}}},
                    {{&AdapterInfo::dnsServers, ""}}},
        // No gateway: the bounds of a null value cannot be read, and the object's later properties
        // are not applied; the next object is.
        HandlerCase{"NullGatewayStopsTheObject",
                    {{{Text(L"__RELPATH", kConfigPath), TextList(L"IPAddress", {L"192.168.0.17"}),
                       Null(L"DefaultIPGateway"), TextList(L"IPSubnet", {L"255.255.255.0"}),
                       Boolean(L"DHCPEnabled", true), Text(L"DNSHostName", L"WORKSTATION")}},
                     {{Text(L"__RELPATH", kAdapterPath), Text(L"MACAddress", L"00:0A:CD:01:02:03")}}},
                    {{&AdapterInfo::ipAddress, "192.168.0.17"}, {&AdapterInfo::macAddress, "00:0A:CD:01:02:03"}}},
        HandlerCase{"ListOfNumbersHasNoTextElements",
                    {{{Text(L"__RELPATH", kConfigPath), IntegerList(L"IPAddress", {1, 2}),
                       Text(L"DNSHostName", L"WORKSTATION")}}},
                    {{&AdapterInfo::hostName, "WORKSTATION"}}},
        HandlerCase{"DhcpEnabledTrue", {{{Boolean(L"DHCPEnabled", true)}}}, {{&AdapterInfo::dhcpState, "Enabled"}}},
        HandlerCase{"DhcpEnabledFalse", {{{Boolean(L"DHCPEnabled", false)}}}, {{&AdapterInfo::dhcpState, "Disabled"}}},
        HandlerCase{"DhcpEnabledNull", {{{Null(L"DHCPEnabled")}}}, {}},
        HandlerCase{"IrqNumber", {{{Integer(L"IRQNumber", 10)}}}, {{&AdapterInfo::irq, "10"}}},
        HandlerCase{"NullValuesOfTheRulesThatTakeThem",
                    {{{Null(L"ConfigManagerErrorCode"), Null(L"Caption"), Null(L"StartingAddress"), Null(L"IRQNumber")}}},
                    {{&AdapterInfo::hardwareStatus, "Normal"}, {&AdapterInfo::caption, "<null>"},
                     {&AdapterInfo::ioRange, "0 - 1F"}, {&AdapterInfo::irq, "0"}}},
        HandlerCase{"NullValuesOfTheRulesThatSkipThem",
                    {{{Null(L"MACAddress"), Null(L"DNSHostName"), Null(L"DNSDomain"), Null(L"DHCPServer"),
                       Null(L"DHCPLeaseExpires"), Null(L"DHCPLeaseObtained"), Null(L"WINSPrimaryServer")}}},
                    {}},
        HandlerCase{"TextsOfTheConfiguration",
                    {{{Text(L"__RELPATH", kConfigPath), Text(L"DNSHostName", L"WORKSTATION"),
                       Text(L"DNSDomain", L"example.lan"), Text(L"DHCPServer", L"192.168.0.1"),
                       Text(L"WINSPrimaryServer", L"192.168.0.4")}}},
                    {{&AdapterInfo::hostName, "WORKSTATION"}, {&AdapterInfo::domain, "example.lan"},
                     {&AdapterInfo::dhcpServer, "192.168.0.1"}, {&AdapterInfo::winsServer, "192.168.0.4"}}},
        HandlerCase{"LeaseTimesWithTheOffsetApplied",
                    {{{Text(L"DHCPLeaseObtained", L"20240105103000.000000+060"),
                       Text(L"DHCPLeaseExpires", L"20240106103000.000000-300")}}},
                    {{&AdapterInfo::leaseObtained, CtimeText(1704447000)},
                     {&AdapterInfo::leaseExpires, CtimeText(1704468600 + 86400)}}},
        HandlerCase{"InvalidLeaseTimesLeaveTheTexts",
                    {{{Text(L"DHCPLeaseObtained", L"not a date"), Integer(L"DHCPLeaseExpires", 20240106)}}},
                    {}},
        // The adapter query's own object: only its status, MAC address and caption count.
        HandlerCase{"TheAdaptersOwnObject",
                    {{{Text(L"__CLASS", L"Win32_NetworkAdapter"), Text(L"__RELPATH", kAdapterPath),
                       Integer(L"ConfigManagerErrorCode", 22), Text(L"DeviceID", L"1"),
                       Text(L"MACAddress", L"00:0A:CD:01:02:03"), Text(L"Caption", L"[00000001] QN7250"),
                       Text(L"ProductName", L"QN7250"), Text(L"PNPDeviceID", L"PCI\\VEN_10EC&DEV_8139")}}},
                    {{&AdapterInfo::hardwareStatus, "This device is disabled."},
                     {&AdapterInfo::macAddress, "00:0A:CD:01:02:03"}, {&AdapterInfo::caption, "[00000001] QN7250"}}},
        HandlerCase{"AnObjectThatCannotBeEnumeratedIsSkipped",
                    {{{Text(L"MACAddress", L"00:0A:CD:00:00:09")}, false},
                     {{Text(L"DNSHostName", L"WORKSTATION")}}},
                    {{&AdapterInfo::hostName, "WORKSTATION"}}}),
    [](const testing::TestParamInfo<HandlerCase>& paramInfo) { return std::string(paramInfo.param.name); });

// Looks at how far the enumeration went, which the texts alone cannot show: a handler that read on
// and merely ignored the later properties would give the same AdapterInfo.
TEST(ResultHandler, NullGatewayTakesNoFurtherProperty) {
    FakeClassObject config({Text(L"__RELPATH", kConfigPath), Null(L"DefaultIPGateway"), Text(L"DNSHostName", L"X")});
    IWbemClassObject* objects[] = {&config};
    AdapterInfo info;
    HandleGeneralResults(1, objects, info);
    // The path and the null gateway are the two taken; DNSHostName is never asked for.
    EXPECT_EQ(config.propertiesTaken, 2);
    // Stopping early must still close the enumeration.
    EXPECT_EQ(config.endEnumerations, 1);
}

}  // namespace
