#include <gtest/gtest.h>

#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/simulator_fixture.h"
#include "wmi/instrumentation.h"

namespace {

class ConnectNamespaceTest : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(ConnectNamespaceTest, ConnectsAndReleasesTheEarlierHandle) {
    SimulatorSession simulator("tests/wine/adapters/fixtures/two_families.json");
    Services services;
    ConnectToNamespace("\\\\.\\root\\CIMV2", services);
    ASSERT_TRUE(services);
    IWbemServices* first = services.Get();
    first->AddRef();
    ConnectToNamespace("\\\\.\\root\\CIMV2", services);
    EXPECT_EQ(first->Release(), 0u) << "the first handle was released before the second connection";
    EXPECT_NE(simulator.Log().find("ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000"), std::string::npos);
}

TEST_F(ConnectNamespaceTest, AMissingNamespaceSaysBadNamespace) {
    SimulatorSession simulator("tests/wine/adapters/fixtures/two_families.json");
    Services services;
    {
        MessageBoxWatcher boxes;
        ConnectToNamespace("\\\\.\\root\\nothing", services);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Bad namespace"});
    }
    EXPECT_FALSE(services);
}

}  // namespace
