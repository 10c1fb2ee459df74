/*
 * Runs adapter discovery against a simulated WMI service and compares what it leaves in an
 * AdapterList and an AdapterInfo. Each case names a fixture file, which a SimulatorSession is
 * given before the connection is made; discovery then fills both structures, and the simulator's
 * log shows the query that was sent. A separate test covers discovery without a service.
 */
#include "model/adapters/discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/support/simulator_fixture.h"
#include "wmi/instrumentation.h"

namespace {

struct Case {
    // Serves as the fixture file's name without extension and as the test's name, so it may hold
    // only letters, digits and underscores.
    const char* fixture;
    // In the order the adapters are recorded, with paths running in parallel. Its length is also
    // the expected adapter count.
    std::vector<std::string> labels;
    std::vector<std::string> paths;
    const char* familyCode;
    const char* macAddress;
    const char* hardwareStatus;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.fixture; }

class DiscoveryTest : public testing::TestWithParam<Case> {
protected:
    // COM has to be initialised on the thread before the test body connects; TearDown balances it
    // after the body's locals are gone.
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_P(DiscoveryTest, RecordsTheSupportedAdaptersInServiceOrder) {
    const Case& c = GetParam();
    SimulatorSession simulator(std::string("tests/wine/adapters/fixtures/") + c.fixture + ".json");
    AdapterList list;
    AdapterInfo info;
    {
        // The connection ends with this block, so the checks below rely only on what the two
        // structures hold.
        Services services;
        ConnectToNamespace("\\\\.\\root\\CIMV2", services);
        ASSERT_TRUE(services);
        EXPECT_TRUE(DiscoverAdapters(services.Get(), list, info));
    }

    // Stops the test on a wrong count, since the loop below uses the expected count as its index
    // range.
    ASSERT_EQ(list.adapterCount, static_cast<int>(c.labels.size()));
    EXPECT_EQ(list.adapterFound, !c.labels.empty());
    for (size_t i = 0; i < c.labels.size(); ++i) {
        EXPECT_EQ(list.adapterLabels[i], c.labels[i]) << "label " << i;
        EXPECT_EQ(list.objectPaths[i], c.paths[i]) << "path " << i;
    }
    // Slots past the count must hold empty strings, not leftovers.
    for (size_t i = c.labels.size(); i < kMaxAdapters; ++i) EXPECT_STREQ(list.adapterLabels[i], "");
    EXPECT_EQ(list.familyCode, c.familyCode);
    EXPECT_EQ(info.macAddress, c.macAddress);
    EXPECT_EQ(info.hardwareStatus, c.hardwareStatus);
    // The whole log entry is matched, with namespace, flags, query text and a result of zero.
    EXPECT_NE(simulator.Log().find("ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> 0x00000000"),
              std::string::npos);
}

// The expected label is cut at 79 characters: 9 for the opening and 70 of the 90 digits, so the
// closing bracket is lost.
const std::string kLong79 = ("(Dev ID: " + std::string(90, '1') + ") ").substr(0, 79);
// Here 31 characters come before the digits, which leaves room for 48 of them and none for the
// closing quote.
const std::string kLongPath = ("Win32_NetworkAdapter.DeviceID=\"" + std::string(90, '1')).substr(0, 79);

// Swapping the two adapters also swaps the expected family code, which follows the one recorded
// last. The case none_supported still expects discovery to succeed, with an empty list, and
// five_supported expects four entries.
INSTANTIATE_TEST_SUITE_P(Fixtures, DiscoveryTest, testing::Values(
    Case{"two_families",
         {"(Dev ID: 2) Quenlar QN7250 Fast Ethernet", "(Dev ID: 3) Quenlar QN7477 Gigabit"},
         {"Win32_NetworkAdapter.DeviceID=\"2\"", "Win32_NetworkAdapter.DeviceID=\"3\""},
         "QN74_77", "00:0A:CD:11:22:33", "Normal"},
    Case{"families_reversed",
         {"(Dev ID: 3) Quenlar QN7477 Gigabit", "(Dev ID: 2) Quenlar QN7250 Fast Ethernet"},
         {"Win32_NetworkAdapter.DeviceID=\"3\"", "Win32_NetworkAdapter.DeviceID=\"2\""},
         "QN7250", "00:0A:CD:11:22:33", "Normal"},
    // The second adapter's null MAC and out-of-table status leave the first one's texts.
    Case{"null_mac",
         {"(Dev ID: 2) First", "(Dev ID: 4) Second"},
         {"Win32_NetworkAdapter.DeviceID=\"2\"", "Win32_NetworkAdapter.DeviceID=\"4\""},
         "QN7250", "00:0A:CD:00:00:02", "Normal"},
    Case{"none_supported", {}, {}, "", "", ""},
    Case{"five_supported",
         {"(Dev ID: 1) Card 1", "(Dev ID: 2) Card 2", "(Dev ID: 3) Card 3", "(Dev ID: 4) Card 4"},
         {"Win32_NetworkAdapter.DeviceID=\"1\"", "Win32_NetworkAdapter.DeviceID=\"2\"",
          "Win32_NetworkAdapter.DeviceID=\"3\"", "Win32_NetworkAdapter.DeviceID=\"4\""},
         "QN7250", "00:0A:CD:11:22:33", "Normal"},
    Case{"long_texts", {kLong79}, {kLongPath}, "QN7250", "00:0A:CD:11:22:33", "Normal"}),
    [](const testing::TestParamInfo<Case>& paramInfo) { return std::string(paramInfo.param.fixture); });

TEST(DiscoveryWithoutService, LeavesTheListEmpty) {
    AdapterList list;
    AdapterInfo info;
    // Without a service the call reports failure, unlike a query that finds nothing to record.
    EXPECT_FALSE(DiscoverAdapters(nullptr, list, info));
    EXPECT_EQ(list.adapterCount, 0);
    EXPECT_FALSE(list.adapterFound);
}

}  // namespace
