#include "tests/wine/simulator/sim_harness.h"

namespace {

// The fixture behind the README's demo: what the program asks of it must be there.
class SimDemoFixture : public SimulatorTest {
 protected:
  void SetUp() override {
    const std::string path = std::string(NIMBEL_SOURCE_DIR) + "/simulator/fixtures/demo.json";
    StartWithSetting(path.c_str());
  }

  std::vector<std::string> Strings(IWbemServices* services, const wchar_t* query, const wchar_t* property) {
    std::vector<std::string> values;
    BSTR language = SysAllocString(L"WQL");
    BSTR text = SysAllocString(query);
    ComPtr<IEnumWbemClassObject> results;
    EXPECT_EQ(services->ExecQuery(language, text, WBEM_FLAG_FORWARD_ONLY, nullptr, &results), S_OK);
    SysFreeString(language);
    SysFreeString(text);
    ComPtr<IWbemClassObject> object;
    ULONG returned = 0;
    while (results && results->Next(0, 1, object.ReleaseAndGetAddressOf(), &returned) == WBEM_S_NO_ERROR) {
      VARIANT value;
      VariantInit(&value);
      object->Get(property, 0, &value, nullptr, nullptr);
      values.push_back(V_VT(&value) == VT_BSTR ? Utf8Of(V_BSTR(&value)) : "<not a string>");
      VariantClear(&value);
    }
    return values;
  }
};

TEST_F(SimDemoFixture, ListsUnsupportedAdaptersThenAQN7250ThenAQN7477) {
  ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
  ASSERT_NE(services, nullptr);
  const std::vector<std::string> ids = Strings(services.Get(), L"select * from Win32_NetworkAdapter", L"PNPDeviceID");
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_NE(ids[0].compare(0, 21, "PCI\\VEN_10EC&DEV_8139"), 0);
  EXPECT_NE(ids[1].compare(0, 21, "PCI\\VEN_1022&DEV_2000"), 0);
  EXPECT_EQ(ids[2].compare(0, 21, "PCI\\VEN_10EC&DEV_8139"), 0);
  EXPECT_EQ(ids[3].compare(0, 21, "PCI\\VEN_1022&DEV_2000"), 0);
  EXPECT_EQ(Strings(services.Get(), L"select * from Win32_NetworkAdapter where DeviceID=7", L"__RELPATH"),
            std::vector<std::string>{"Win32_NetworkAdapter.DeviceID=\"7\""});
}

TEST_F(SimDemoFixture, AssociatesConfigurationEntityAndResourcesWithEachSupportedAdapter) {
  ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
  ASSERT_NE(services, nullptr);
  for (const wchar_t* query : {L"associators of {Win32_NetworkAdapter.DeviceID=\"2\"}",
                               L"associators of {Win32_NetworkAdapter.DeviceID=\"7\"}"}) {
    EXPECT_EQ(Strings(services.Get(), query, L"__CLASS"),
              (std::vector<std::string>{"Win32_NetworkAdapterConfiguration", "Win32_PnPEntity",
                                        "Win32_IRQResource", "Win32_DeviceMemoryAddress", "Win32_PortResource"}))
        << Utf8Of(query);
  }
}

struct CounterCase {
  const wchar_t* className;
  bool qn7250;  // the QN7250 adapter's driver publishes it
  bool qn7477;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << Label(c.className); }

class SimDemoCounters : public SimDemoFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(SimDemoCounters, ArePublishedPerAdapterInstance) {
  ComPtr<IWbemServices> cimv2 = MustConnect(L"\\\\.\\root\\CIMV2");
  ComPtr<IWbemServices> wmi = MustConnect(L"\\\\.\\root\\wmi");
  ASSERT_NE(cimv2, nullptr);
  ASSERT_NE(wmi, nullptr);
  const std::vector<std::string> captions = Strings(cimv2.Get(), L"select * from Win32_PnPEntity", L"Caption");
  ASSERT_EQ(captions.size(), 2u);
  const bool expected[] = {GetParam().qn7250, GetParam().qn7477};
  for (size_t i = 0; i < captions.size(); ++i) {
    const std::wstring query = L"select * from " + std::wstring(GetParam().className) +
                               L" where InstanceName='" + WideOf(captions[i]) + L"'";
    EXPECT_EQ(Strings(wmi.Get(), query.c_str(), L"InstanceName").size(), expected[i] ? 1u : 0u)
        << Utf8Of(query.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, SimDemoCounters,
    ::testing::Values(CounterCase{L"MSNdis_ReceivesOk", true, true}, CounterCase{L"MSNdis_ReceiveError", true, true},
                      CounterCase{L"MSNdis_TransmitsOk", true, true},
                      CounterCase{L"MSNdis_MediaConnectStatus", true, true},
                      CounterCase{L"MSNdis_TransmitsError", true, true},
                      CounterCase{L"MSNdis_EthernetOneTransmitCollision", true, true},
                      CounterCase{L"MSNdis_EthernetMoreTransmitCollisions", true, true},
                      CounterCase{L"MSNdis_ReceiveNoBuffer", true, true},
                      CounterCase{L"MSNdis_EthernetReceiveErrorAlignment", true, true},
                      CounterCase{L"MSNdis_LinkSpeed", true, true}, CounterCase{L"QNNIC_DuplexMode_OID", false, true},
                      CounterCase{L"QNNIC_CRC_ERROR_OID", false, true},
                      CounterCase{L"QNNIC_MAX_COLLISIONS_OID", false, true},
                      CounterCase{L"QNNIC_TX_UNDERRUN_OID", false, true},
                      CounterCase{L"QNNIC_TX_CRS_LOST_OID", false, true},
                      CounterCase{L"QNNIC_XMIT_LATE_COLLISIONS_OID", false, true},
                      CounterCase{L"QNNIC_XMIT_DEFERRED_OID", false, true},
                      CounterCase{L"QN7250_DuplexMode_OID", true, false},
                      CounterCase{L"QN7250_CRC_ERROR_OID", true, false}));

}  // namespace
