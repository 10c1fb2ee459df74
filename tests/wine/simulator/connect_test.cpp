/*
 * Checks which namespace strings ConnectServer accepts and what it answers when the simulator has
 * no usable fixture. The first suite runs many spellings against one fixture; the second starts
 * with an unset, missing or malformed one and expects the missing-namespace result. The last test
 * starts from a Unix path and runs a query, so it covers reading the file as well as finding it.
 */
#include "tests/case_name.h"
#include "tests/wine/simulator/sim_harness.h"

namespace {

// "connect" sets the result of connecting to a namespace that exists: a failing code makes
// root\wmi refuse, while the zero on root\Quiet behaves as if the member were left out.
constexpr char kNamespaces[] = R"({"namespaces": {
  "root\\CIMV2": {"objects": []},
  "root\\wmi": {"objects": [], "connect": "0x80041003"},
  "root\\Quiet": {"objects": [], "connect": "0x00000000"}
}})";

struct ConnectCase {
    const wchar_t* ns;
    HRESULT expected;
};

void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << Label(c.ns);
}

class SimConnect : public SimulatorTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(SimConnect, MatchesNamespacesOrFails) {
    Start(kNamespaces);
    ComPtr<IWbemServices> services;
    const HRESULT hr = Connect(GetParam().ns, &services);
    EXPECT_EQ(hr, GetParam().expected) << Utf8Of(GetParam().ns);
    // The out pointer has to be set exactly when the call succeeded; a failure must leave it null.
    EXPECT_EQ(services != nullptr, SUCCEEDED(hr)) << Utf8Of(GetParam().ns);
}

// Host part and letter case do not matter: `\\SOMEHOST\root\CIMV2` and `root\cimv2` reach the same
// entry. The name must match in full, so `root` alone is missing although it begins all three
// names. root\wmi answers with its configured code, not the missing-namespace one.
INSTANTIATE_TEST_SUITE_P(
    Names, SimConnect,
    ::testing::Values(ConnectCase{L"\\\\.\\root\\CIMV2", S_OK},
                      ConnectCase{L"\\\\.\\ROOT\\cimv2", S_OK},
                      ConnectCase{L"\\\\SOMEHOST\\root\\CIMV2", S_OK},
                      ConnectCase{L"root\\cimv2", S_OK}, ConnectCase{L"\\\\.\\root\\quiet", S_OK},
                      ConnectCase{L"\\\\.\\root\\wmi", static_cast<HRESULT>(0x80041003)},
                      ConnectCase{L"\\\\.\\root\\default", static_cast<HRESULT>(0x8004100E)},
                      ConnectCase{L"\\\\.\\root", static_cast<HRESULT>(0x8004100E)},
                      ConnectCase{L"\\\\.\\", static_cast<HRESULT>(0x8004100E)}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.ns); });

// Without a usable fixture every namespace is missing.
struct NoFixtureCase {
    const char* name;
    const char* setting;  // null: variable unset
    const char* content;  // written to the setting's file when not null
};

void PrintTo(const NoFixtureCase& c, std::ostream* os) {
    *os << Label(c.name);
}

class SimConnectWithoutFixture : public SimulatorTest,
                                 public ::testing::WithParamInterface<NoFixtureCase> {};

TEST_P(SimConnectWithoutFixture, FindsNoNamespace) {
    const NoFixtureCase& c = GetParam();
    // A std::string must not be built from null, so an unset variable becomes empty text here and
    // is told apart again when the simulator is started.
    std::string setting = c.setting ? c.setting : "";
    if (c.content) {
        setting = TempFile("bad");
        WriteTextFile(setting, c.content);
    }
    // Null leaves the variable unset. A case with content passes the temporary file's path, even
    // though its own setting is null.
    StartWithSetting(c.setting || c.content ? setting.c_str() : nullptr);
    ComPtr<IWbemServices> services;
    EXPECT_EQ(Connect(L"\\\\.\\root\\CIMV2", &services), static_cast<HRESULT>(0x8004100E))
        << c.name;
    EXPECT_EQ(services, nullptr) << c.name;
    // Deleted only after Connect, so the file is there whether it is read at start or at the first
    // call.
    if (c.content) DeleteFileA(setting.c_str());
}

// The last case is well-formed JSON in which only the property type "I9" is unknown. That one
// property makes the whole fixture unusable, so even root\CIMV2 is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimConnectWithoutFixture,
    ::testing::Values(
        NoFixtureCase{"unset", nullptr, nullptr},
        NoFixtureCase{"missing file", "C:\\no\\such\\fixture.json", nullptr},
        NoFixtureCase{"not JSON", nullptr, "{\"namespaces\": "},
        NoFixtureCase{
            "bad type", nullptr,
            R"({"namespaces":{"root\\CIMV2":{"objects":[{"class":"A","props":[["x","I9",1]]}]}}})"}),
    CaseNameField());

class SimFixtureFile : public SimulatorTest {};

// Wine maps drive Z: to the Unix root directory by default, which lets a path beginning with a
// slash be opened by a Windows program.
TEST_F(SimFixtureFile, OpensAUnixPathThroughDriveZ) {
    const std::string unixPath =
        std::string(NIMBEL_SOURCE_DIR) + "/tests/wine/simulator/fixtures/one-adapter.json";
    StartWithSetting(unixPath.c_str());
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    HRESULT hr = S_OK;
    // Getting the adapter's path back shows that the file's objects were loaded, not merely that a
    // namespace matched.
    EXPECT_EQ(QueryPaths(services.Get(), L"select * from Win32_NetworkAdapter", &hr),
              std::vector<std::string>{"Win32_NetworkAdapter.DeviceID=\"1\""});
    EXPECT_EQ(hr, S_OK);
}

}  // namespace
