/*
 * Points the locator class's registration at a DLL that does not exist, then checks that
 * connecting reports NoLocator without a message box. The registration is shared by the whole
 * prefix, so it is changed only around the one call.
 */
#include <gtest/gtest.h>

#include "tests/wine/support/message_box_watcher.h"
#include "wmi/instrumentation.h"

namespace {

constexpr char kLocatorServerKey[] =
    "Software\\Classes\\CLSID\\{4590F811-1D3A-11D0-891F-00AA004B2E24}\\InprocServer32";

// Changes the prefix's registration for a moment: runs alone (see CMakeLists.txt).
TEST(ConnectNamespaceWithoutLocator, ReportsNoLocator) {
    CoInitialize(nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kLocatorServerKey, 0, KEY_READ | KEY_WRITE, &key), ERROR_SUCCESS);
    char server[MAX_PATH] = {};
    DWORD size = sizeof server;
    // Saves the registered path first; if that fails, the test ends with nothing changed.
    ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(server), &size), ERROR_SUCCESS);
    const char missing[] = "C:\\nowhere\\missing-locator.dll";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(missing), sizeof missing);

    Services services;
    std::vector<std::string> texts;
    // Starts as the opposite of the expected result, so an assignment that never happened would
    // show.
    ConnectStatus status = ConnectStatus::Connected;
    {
        MessageBoxWatcher boxes;
        status = ConnectToNamespace("\\\\.\\root\\CIMV2", services);
        texts = boxes.Texts();
    }
    // Put back before the checks, so their outcome cannot affect it. The extra byte is the
    // string's terminating null.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(server), lstrlenA(server) + 1);
    RegCloseKey(key);

    EXPECT_EQ(status, ConnectStatus::NoLocator);
    EXPECT_STREQ(ConnectFailureText(status), "Failed to create IWbemLocator object");
    EXPECT_EQ(texts, std::vector<std::string>{}) << "the page tells the user, not this layer";
    EXPECT_FALSE(services);
    CoUninitialize();
}

}  // namespace
