// Against Wine's own instrumentation service, which lists the host's interfaces and none of a
// supported family: the program says so and ends cleanly. The test points the locator class at
// Wine's DLL for its own duration, so it must run alone.
#include <gtest/gtest.h>

#include "tests/e2e/driver/scoped_registry_value.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr char kLocatorServerKey[] =
    "Software\\Classes\\CLSID\\{4590F811-1D3A-11D0-891F-00AA004B2E24}\\InprocServer32";
constexpr char kWineLocator[] = "C:\\windows\\system32\\wbem\\wbemprox.dll";

TEST(WineServiceTest, NoSupportedAdapterMessageThenExit) {
    ScopedRegistryValue locator(HKEY_LOCAL_MACHINE, kLocatorServerKey, kWineLocator);
    ASSERT_TRUE(locator.Applied()) << "cannot write HKLM\\" << kLocatorServerKey;

    // Only the simulator could find this fixture's adapters.
    NimbelProcess program;
    ASSERT_TRUE(program.Start(ProgramPath(), FixturePath("two-families.json"))) << ProgramPath();
    ExpectNoAdapterMessageThenExit(program);
    EXPECT_TRUE(program.CallLog().empty()) << "the simulator answered: " << Describe(program);
}

}  // namespace
}  // namespace e2e
