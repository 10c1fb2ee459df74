/*
 * Connects to namespaces served by the simulator and checks what happens to a handle the caller
 * already holds. In both tests a first connection fills the services pointer and a second call
 * reuses it, once with success and once with a missing namespace. Either way the earlier handle
 * must be gone.
 */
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
    ASSERT_EQ(ConnectToNamespace("\\\\.\\root\\CIMV2", services), ConnectStatus::Connected);
    ASSERT_TRUE(services);
    IWbemServices* first = services.Get();
    // An extra reference keeps the first object alive, so the count below can be read after the
    // second connection.
    first->AddRef();
    EXPECT_EQ(ConnectToNamespace("\\\\.\\root\\CIMV2", services), ConnectStatus::Connected);
    // Release returns the references left: 0 means the test's own was the last one.
    EXPECT_EQ(first->Release(), 0u) << "the first handle was released before the second connection";
    EXPECT_NE(simulator.Log().find("ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000"), std::string::npos);
}

// The page tells the user; the instrumentation layer only reports.
TEST_F(ConnectNamespaceTest, AMissingNamespaceIsABadNamespace) {
    SimulatorSession simulator("tests/wine/adapters/fixtures/two_families.json");
    Services services;
    ASSERT_EQ(ConnectToNamespace("\\\\.\\root\\CIMV2", services), ConnectStatus::Connected);
    {
        // Watches just the failing call, which must show no message box.
        MessageBoxWatcher boxes;
        EXPECT_EQ(ConnectToNamespace("\\\\.\\root\\nothing", services), ConnectStatus::BadNamespace);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
    EXPECT_FALSE(services) << "the earlier handle went too";
    EXPECT_STREQ(ConnectFailureText(ConnectStatus::BadNamespace), "Bad namespace");
    EXPECT_EQ(ConnectFailureText(ConnectStatus::Connected), nullptr);
}

}  // namespace
