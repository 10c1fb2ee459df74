/*
 * Checks the COM housekeeping of the simulator DLL: object counting, interface lookup, class
 * factories and the answer to whether it can be unloaded. The tests compare LiveObjects with the
 * references they hold and ask CanUnloadNow, which must refuse while an object or a server lock
 * remains.
 */
#include "tests/wine/simulator/sim_harness.h"

namespace {

constexpr char kFixture[] = R"({"namespaces": {"root\\CIMV2": {"objects": [
  {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"1\""},
  {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"2\""}
]}}})";

class SimLifetime : public SimulatorTest {};

TEST_F(SimLifetime, EveryObjectCountsUntilItsLastRelease) {
    Start(kFixture);
    // The baseline: starting the simulator creates no object, so the totals below are exact.
    EXPECT_EQ(LiveObjects(), 0);
    ComPtr<IWbemLocator> locator = NewLocator();
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(LiveObjects(), 1) << "the factory is gone, the locator stays";
    ComPtr<IWbemServices> services = MustConnect(L"\\\\.\\root\\CIMV2");
    ASSERT_NE(services, nullptr);
    // Only one more than before, so whatever MustConnect created on the way to the services object
    // is already released.
    EXPECT_EQ(LiveObjects(), 2);
    HRESULT hr = E_FAIL;
    ComPtr<IEnumWbemClassObject> results =
        ExecQuery(services.Get(), L"select * from Win32_NetworkAdapter", &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(LiveObjects(), 3);
    ComPtr<IWbemClassObject> object;
    ULONG returned = 0;
    ASSERT_EQ(results->Next(0, 1, &object, &returned), WBEM_S_NO_ERROR);
    EXPECT_EQ(LiveObjects(), 4);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    // Releases the parents before the object they led to, so the count of 1 shows that the object
    // keeps none of them alive.
    results.Reset();
    services.Reset();
    locator.Reset();
    EXPECT_EQ(LiveObjects(), 1) << "the class object outlives its enumerator";
    object.Reset();
    EXPECT_EQ(LiveObjects(), 0);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(SimLifetime, QueryInterfaceAnswersOnlyItsInterfaces) {
    Start(kFixture);
    ComPtr<IWbemLocator> locator = NewLocator();
    ASSERT_NE(locator, nullptr);
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(locator.As(&unknown), S_OK);
    // COM identity: the locator and its IUnknown are expected at the same address.
    EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(locator.Get()));
    ComPtr<IWbemServices> services;
    EXPECT_EQ(locator.As(&services), E_NOINTERFACE);
    // A refused QueryInterface must also leave the out pointer null.
    EXPECT_EQ(services, nullptr);
    ComPtr<IMofCompiler> compiler;
    EXPECT_EQ(locator.As(&compiler), E_NOINTERFACE);
}

TEST_F(SimLifetime, ServesOnlyItsTwoClasses) {
    Start(kFixture);
    ComPtr<IClassFactory> factory;
    const CLSID other = {
        0x4590f812, 0x1d3a, 0x11d0, {0x89, 0x1f, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
    EXPECT_EQ(ClassObject(other, IID_PPV_ARGS(&factory)), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(ClassObject(kMofCompilerClass, IID_PPV_ARGS(&factory)), S_OK);
    ComPtr<IUnknown> object;
    // The outer object only has to be non-null to ask for aggregation, so the factory itself is
    // passed in its place.
    EXPECT_EQ(
        factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.Get()), IID_PPV_ARGS(&object)),
        CLASS_E_NOAGGREGATION);
    ComPtr<IWbemLocator> wrong;
    // The compiler class does not offer IWbemLocator. The object made for the attempt must be gone
    // again, as the count below shows.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&wrong)), E_NOINTERFACE);
    EXPECT_EQ(LiveObjects(), 1) << "only the factory";
}

TEST_F(SimLifetime, AServerLockKeepsTheDllLoaded) {
    Start(kFixture);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(ClassObject(kLocatorClass, IID_PPV_ARGS(&factory)), S_OK);
    // The lock has to outlast the factory that took it, so the DLL stays loaded with no object
    // left.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    // A different factory object gives the lock back, so the lock count belongs to the DLL and not
    // to one factory.
    ASSERT_EQ(ClassObject(kLocatorClass, IID_PPV_ARGS(&factory)), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.Reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

}  // namespace
