/*
 * Checks that the demo fixture holds the data its consumer depends on: adapters in a set order,
 * the objects associated with them, and the driver counters of each. The shared SetUp starts the
 * simulator on the file, and the tests then connect and read single properties through Strings.
 * The counter tests join two namespaces: device captions from root\CIMV2 become the instance names
 * looked up in root\wmi.
 */
#include "tests/case_name.h"
#include "tests/wine/simulator/sim_harness.h"

namespace {

// The adapter families by the first 21 characters of the Plug and Play identifier.
std::string FamilyOf(const std::string& id) {
    // Keys must be exactly 21 characters long, because the comparison sets the first 21 characters
    // of the identifier against the whole key. "PCI\VEN_1022&DEV_2000" is 4 + 8 + 1 + 8 = 21; a
    // shorter or longer key would not match anything. Several keys may share a family, as the
    // three QN79xx entries do.
    static const std::pair<const char*, const char*> kFamilies[] = {
        {"PCI\\VEN_1022&DEV_2000", "QN74_77"}, {"PCI\\VEN_10EC&DEV_8139", "QN7250"},
        {"PCI\\VEN_173B&DEV_03E8", "QN79xx"},  {"PCI\\VEN_173B&DEV_03E9", "QN79xx"},
        {"PCI\\VEN_173B&DEV_03EA", "QN79xx"},  {"PCMCIA\\INTERSIL-HFA38", "QN7051"},
        {"PCI\\VEN_10EC&DEV_8029", "QN7040"},  {"PCI\\VEN_1011&DEV_0019", "QN7300"},
        {"PCI\\VEN_8086&DEV_1229", "QN7160"}};
    for (const auto& [prefix, family] : kFamilies)
        if (id.compare(0, 21, prefix) == 0) return family;
    // An empty name marks an adapter outside the table; the listing test relies on it for the
    // first two entries.
    return "";
}

// The fixture behind the README's demo: what the program asks of it must be there.
class SimDemoFixture : public SimulatorTest {
protected:
    // Loads the fixture before each test body, so the tests only have to connect.
    void SetUp() override {
        const std::string path = std::string(NIMBEL_SOURCE_DIR) + "/simulator/fixtures/demo.json";
        StartWithSetting(path.c_str());
    }

    // Runs a query and returns one property of each result as text. It returns a value, so it
    // cannot use ASSERT: a failed query is recorded and the test goes on with whatever came back.
    std::vector<std::string> Strings(IWbemServices* services, const wchar_t* query,
                                     const wchar_t* property) {
        HRESULT hr = E_FAIL;
        std::vector<std::string> texts = QueryTexts(services, query, property, &hr);
        EXPECT_EQ(hr, S_OK) << Utf8Of(query);
        return texts;
    }
};

TEST_F(SimDemoFixture, ListsUnsupportedAdaptersThenAQN7250ThenAQN7477) {
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    const std::vector<std::string> ids =
        Strings(services.Get(), L"select * from Win32_NetworkAdapter", L"PNPDeviceID");
    // Must stop the test on a mismatch, since the lines below index four entries.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(FamilyOf(ids[0]), "") << ids[0];
    EXPECT_EQ(FamilyOf(ids[1]), "") << ids[1];
    EXPECT_EQ(FamilyOf(ids[2]), "QN7250") << ids[2];
    EXPECT_EQ(FamilyOf(ids[3]), "QN74_77") << ids[3];
    // The query gives the key as a bare number while the path holds it as a quoted string, so the
    // comparison has to match 7 with "7".
    EXPECT_EQ(Strings(services.Get(), L"select * from Win32_NetworkAdapter where DeviceID=7",
                      L"__RELPATH"),
              std::vector<std::string>{"Win32_NetworkAdapter.DeviceID=\"7\""});
}

TEST_F(SimDemoFixture, AssociatesConfigurationEntityAndResourcesWithEachSupportedAdapter) {
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    for (const wchar_t* query : {L"associators of {Win32_NetworkAdapter.DeviceID=\"2\"}",
                                 L"associators of {Win32_NetworkAdapter.DeviceID=\"7\"}"}) {
        // Compares the class names as a whole list, so each adapter needs exactly one object of
        // each class, in this order.
        EXPECT_EQ(Strings(services.Get(), query, L"__CLASS"),
                  (std::vector<std::string>{"Win32_NetworkAdapterConfiguration", "Win32_PnPEntity",
                                            "Win32_IRQResource", "Win32_DeviceMemoryAddress",
                                            "Win32_PortResource"}))
            << Utf8Of(query);
    }
}

// One counter class and which of the two supported adapters has an instance of it.
struct CounterCase {
    const wchar_t* className;
    bool qn7250;  // the QN7250 adapter's driver publishes it
    bool qn7477;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << Label(c.className);
}

class SimDemoCounters : public SimDemoFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(SimDemoCounters, ArePublishedPerAdapterInstance) {
    ComPtr<IWbemServices> cimv2 = MustConnect(L"\\\\.\\root\\CIMV2");
    ComPtr<IWbemServices> wmi = MustConnect(L"\\\\.\\root\\wmi");
    ASSERT_NE(cimv2, nullptr);
    ASSERT_NE(wmi, nullptr);
    // The captions double as the InstanceName values in root\wmi; a caption changed in one
    // namespace only would make the counters below come up empty.
    const std::vector<std::string> captions =
        Strings(cimv2.Get(), L"select * from Win32_PnPEntity", L"Caption");
    // Keeps the loop below within `expected`, which has two entries.
    ASSERT_EQ(captions.size(), 2u);
    // Matched by position: the first entity has to belong to the QN7250 adapter and the second to
    // the QN74_77 one.
    const bool expected[] = {GetParam().qn7250, GetParam().qn7477};
    for (size_t i = 0; i < captions.size(); ++i) {
        const std::wstring query = L"select * from " + std::wstring(GetParam().className) +
                                   L" where InstanceName='" + WideOf(captions[i]) + L"'";
        // Either one instance or none. Strings also expects S_OK, so a counter that an adapter
        // lacks must give an empty result and not an error.
        EXPECT_EQ(Strings(wmi.Get(), query.c_str(), L"InstanceName").size(), expected[i] ? 1u : 0u)
            << Utf8Of(query.c_str());
    }
}

// The MSNdis classes are expected for both adapters, the QNNIC ones only for the second and the
// QN7250 ones only for the first. Each class thus has an instance on at least one adapter, and a
// false entry tests the InstanceName filter rather than an unknown class.
INSTANTIATE_TEST_SUITE_P(
    Classes, SimDemoCounters,
    ::testing::Values(CounterCase{L"MSNdis_ReceivesOk", true, true},
                      CounterCase{L"MSNdis_ReceiveError", true, true},
                      CounterCase{L"MSNdis_TransmitsOk", true, true},
                      CounterCase{L"MSNdis_MediaConnectStatus", true, true},
                      CounterCase{L"MSNdis_TransmitsError", true, true},
                      CounterCase{L"MSNdis_EthernetOneTransmitCollision", true, true},
                      CounterCase{L"MSNdis_EthernetMoreTransmitCollisions", true, true},
                      CounterCase{L"MSNdis_ReceiveNoBuffer", true, true},
                      CounterCase{L"MSNdis_EthernetReceiveErrorAlignment", true, true},
                      CounterCase{L"MSNdis_LinkSpeed", true, true},
                      CounterCase{L"QNNIC_DuplexMode_OID", false, true},
                      CounterCase{L"QNNIC_CRC_ERROR_OID", false, true},
                      CounterCase{L"QNNIC_MAX_COLLISIONS_OID", false, true},
                      CounterCase{L"QNNIC_TX_UNDERRUN_OID", false, true},
                      CounterCase{L"QNNIC_TX_CRS_LOST_OID", false, true},
                      CounterCase{L"QNNIC_XMIT_LATE_COLLISIONS_OID", false, true},
                      CounterCase{L"QNNIC_XMIT_DEFERRED_OID", false, true},
                      CounterCase{L"QN7250_DuplexMode_OID", true, false},
                      CounterCase{L"QN7250_CRC_ERROR_OID", true, false}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.className); });

}  // namespace
