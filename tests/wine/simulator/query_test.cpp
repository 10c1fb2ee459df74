/*
 * Checks which WQL texts the simulator accepts and which objects it returns for them. The
 * parameterised cases load the same fixture, run one query in root\CIMV2 and compare both the
 * HRESULT and the __RELPATH of the results in order. The SimQueryCalls tests cover what a query
 * text alone cannot show: another namespace, an injected fault, the enumerator's batch behaviour
 * and the query language argument. SimulatorTest loads a fresh simulator for each test and
 * verifies at the end that nothing stays alive.
 */
#include "tests/case_name.h"
#include "tests/wine/simulator/sim_harness.h"

namespace {

// The product names hold the characters that need escaping in WQL; the second one is
// C:\cards\"two" once parsed. The association lists three paths, but
// Win32_NetworkAdapterConfiguration.Index=2 has no object, so it must be missing from the results.
// root\wmi repeats only the Win32_PnPEntity object.
constexpr char kAdapters[] = R"({
  "namespaces": {
    "root\\CIMV2": {"objects": [
      {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"1\"",
       "props": [["DeviceID", "BSTR", "1"], ["ProductName", "BSTR", "A's card"], ["Index", "I4", 10]]},
      {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"2\"",
       "props": [["DeviceID", "BSTR", "2"], ["ProductName", "BSTR", "C:\\cards\\\"two\""],
                 ["Index", "I4", -3]]},
      {"class": "Win32_PnPEntity", "path": "Win32_PnPEntity.DeviceID=\"P2\"", "props": []},
      {"class": "Win32_IRQResource", "path": "Win32_IRQResource.IRQNumber=11", "props": []}
    ]},
    "root\\wmi": {"objects": [
      {"class": "Win32_PnPEntity", "path": "Win32_PnPEntity.DeviceID=\"P2\"", "props": []}
    ]}
  },
  "associations": {"Win32_NetworkAdapter.DeviceID=\"2\"": [
    "Win32_PnPEntity.DeviceID=\"P2\"", "Win32_NetworkAdapterConfiguration.Index=2",
    "Win32_IRQResource.IRQNumber=11"]}
})";

constexpr char kFirst[] = "Win32_NetworkAdapter.DeviceID=\"1\"";
constexpr char kSecond[] = "Win32_NetworkAdapter.DeviceID=\"2\"";
// The value of WBEM_E_INVALID_QUERY, expected for texts outside the supported subset as well as
// for broken ones.
constexpr HRESULT kInvalidQuery = static_cast<HRESULT>(0x80041017);

// A query, the result ExecQuery itself must return and the paths in fixture order. A valid query
// without a match is S_OK with no paths, not an error.
struct QueryCase {
    const wchar_t* query;
    HRESULT hr;
    std::vector<std::string> paths;
};

// Shows the query in a readable form when a case is printed.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << Label(c.query);
}

class SimQuery : public SimulatorTest, public ::testing::WithParamInterface<QueryCase> {};

// hr starts as E_FAIL, so an expected S_OK can only come from the call.
TEST_P(SimQuery, Answers) {
    Start(kAdapters);
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    HRESULT hr = E_FAIL;
    EXPECT_EQ(QueryPaths(services.Get(), GetParam().query, &hr), GetParam().paths)
        << Utf8Of(GetParam().query);
    EXPECT_EQ(hr, GetParam().hr) << Utf8Of(GetParam().query);
}

// Class and property names match without regard to case, but values do not: 'a\'s card' misses
// "A's card". Values compare across types, so DeviceID=2 finds the text "2" and Index='-3' finds
// the number. 0xA parses but does not equal 10. An unknown class or property gives an empty
// result. An associators path must match exactly, so DeviceId instead of DeviceID finds nothing,
// while spaces inside the braces are ignored. Column lists, "or", an open quote, the escape \t and
// a where after associators are invalid.
INSTANTIATE_TEST_SUITE_P(
    Wql, SimQuery,
    ::testing::Values(
        QueryCase{L"select * from Win32_NetworkAdapter", S_OK, {kFirst, kSecond}},
        QueryCase{L"SELECT * FROM win32_networkadapter", S_OK, {kFirst, kSecond}},
        QueryCase{L"select * from Win32_NetworkAdapter where DeviceID=2", S_OK, {kSecond}},
        QueryCase{L"select * from Win32_NetworkAdapter WHERE deviceid = \"1\"", S_OK, {kFirst}},
        QueryCase{
            L"select * from Win32_NetworkAdapter where ProductName='A\\'s card'", S_OK, {kFirst}},
        QueryCase{
            L"select * from Win32_NetworkAdapter where ProductName=\"A's card\"", S_OK, {kFirst}},
        QueryCase{L"select * from Win32_NetworkAdapter where ProductName='a\\'s card'", S_OK, {}},
        QueryCase{L"select * from Win32_NetworkAdapter where ProductName='C:\\\\cards\\\\\"two\"'",
                  S_OK,
                  {kSecond}},
        QueryCase{
            L"select * from Win32_NetworkAdapter where ProductName=\"C:\\\\cards\\\\\\\"two\\\"\"",
            S_OK,
            {kSecond}},
        QueryCase{L"select * from Win32_NetworkAdapter where Index = 10", S_OK, {kFirst}},
        QueryCase{L"select * from Win32_NetworkAdapter where Index = '-3'", S_OK, {kSecond}},
        QueryCase{L"select * from Win32_NetworkAdapter where Index = 0xA", S_OK, {}},
        QueryCase{L"select * from Win32_NetworkAdapter where Speed = 10", S_OK, {}},
        QueryCase{L"select * from Win32_NetworkAdapter where __RELPATH = "
                  L"'Win32_NetworkAdapter.DeviceID=\"2\"'",
                  S_OK,
                  {kSecond}},
        QueryCase{L"select * from MSNdis_LinkSpeed", S_OK, {}},
        QueryCase{L"associators of {Win32_NetworkAdapter.DeviceID=\"2\"}",
                  S_OK,
                  {"Win32_PnPEntity.DeviceID=\"P2\"", "Win32_IRQResource.IRQNumber=11"}},
        QueryCase{L"Associators Of {  Win32_NetworkAdapter.DeviceID=\"2\"  }",
                  S_OK,
                  {"Win32_PnPEntity.DeviceID=\"P2\"", "Win32_IRQResource.IRQNumber=11"}},
        QueryCase{L"associators of {Win32_NetworkAdapter.DeviceID=\"1\"}", S_OK, {}},
        QueryCase{L"associators of {Win32_NetworkAdapter.DeviceId=\"2\"}", S_OK, {}},
        QueryCase{L"select Name from Win32_NetworkAdapter", kInvalidQuery, {}},
        QueryCase{L"select * from Win32_NetworkAdapter where DeviceID = 1 or DeviceID = 2",
                  kInvalidQuery,
                  {}},
        QueryCase{
            L"select * from Win32_NetworkAdapter where ProductName = 'open", kInvalidQuery, {}},
        QueryCase{
            L"select * from Win32_NetworkAdapter where ProductName = 'a\\tb'", kInvalidQuery, {}},
        QueryCase{L"associators of {Win32_NetworkAdapter.DeviceID=\"2\"} where ResultClass = X",
                  kInvalidQuery,
                  {}},
        QueryCase{L"", kInvalidQuery, {}}),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param.query); });

class SimQueryCalls : public SimulatorTest {};

// The association names the same three paths whatever the namespace, but only those with an object
// in the connected one come back: here Win32_PnPEntity, while Win32_IRQResource exists in
// root\CIMV2 alone. The adapter asked about need not exist in root\wmi either.
TEST_F(SimQueryCalls, AssociatorsStayInTheirNamespace) {
    Start(kAdapters);
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\wmi");
    ASSERT_NE(services, nullptr);
    HRESULT hr = E_FAIL;
    EXPECT_EQ(
        QueryPaths(services.Get(), L"associators of {Win32_NetworkAdapter.DeviceID=\"2\"}", &hr),
        std::vector<std::string>{"Win32_PnPEntity.DeviceID=\"P2\""});
    EXPECT_EQ(hr, S_OK);
}

// The fault leaves connecting alone and strikes at ExecQuery. QueryPaths additionally expects that
// a failed query hands out no enumerator.
TEST_F(SimQueryCalls, ExecQueryFaultFailsEveryQuery) {
    Start(
        R"({"namespaces": {"root\\CIMV2": {"objects": []}}, "faults": {"execQuery": "0x80041001"}})");
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    HRESULT hr = S_OK;
    QueryPaths(services.Get(), L"select * from Win32_NetworkAdapter", &hr);
    EXPECT_EQ(hr, static_cast<HRESULT>(0x80041001));
}

// Asking for three with two left gives WBEM_S_FALSE together with the two objects, so a caller
// must go by the count and not by the code alone. A further call returns the same code with a
// count of 0.
TEST_F(SimQueryCalls, NextHandsOutWhatIsLeftThenFalse) {
    Start(kAdapters);
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    HRESULT hr = E_FAIL;
    ComPtr<IEnumWbemClassObject> results =
        ExecQuery(services.Get(), L"select * from Win32_NetworkAdapter", &hr);
    ASSERT_EQ(hr, S_OK);
    IWbemClassObject* objects[3] = {};
    // A value that cannot be right, so a Next that forgets to set the count is noticed.
    ULONG returned = 99;
    EXPECT_EQ(results->Next(0, 3, objects, &returned), WBEM_S_FALSE);
    EXPECT_EQ(returned, 2u);
    // The array holds raw pointers whose references belong to the caller; one left unreleased
    // would fail the live object check in TearDown.
    for (ULONG i = 0; i < returned; ++i) objects[i]->Release();
    EXPECT_EQ(results->Next(0, 1, objects, &returned), WBEM_S_FALSE);
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(results->Reset(), kNotSupported);
}

// Calls the service directly because the ExecQuery helper has "WQL" fixed as its language.
TEST_F(SimQueryCalls, OnlyWqlIsUnderstood) {
    Start(kAdapters);
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    BSTR language = SysAllocString(L"SQL");
    BSTR query = SysAllocString(L"select * from Win32_NetworkAdapter");
    ComPtr<IEnumWbemClassObject> results;
    EXPECT_EQ(services->ExecQuery(language, query, 0, nullptr, &results),
              WBEM_E_INVALID_QUERY_TYPE);
    EXPECT_EQ(results, nullptr);
    SysFreeString(language);
    SysFreeString(query);
}

}  // namespace
