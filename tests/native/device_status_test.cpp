#include "adapters/device_status.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kExpected[32] = {
    "Normal",
    "Not configured correctly.",
    "Windows cannot load the driver.",
    "The driver might be corrupted.",
    "This device is not working properly.",
    "Device needs resource Windows cannot manage.",
    "Boot configuration conflict.",
    "Cannot filter.",
    "Driver loader is missing.",
    "Firmware reporting resources incorrectly.",
    "Cannot start.",
    "Hardware failure.",
    "This device cannot find enough free resources that it can use.",
    "Windows cannot verify this device's resources.",
    "Need to restart system.",
    "Not working - probable re-enumeration problem.",
    "Windows cannot identify all the resources this device uses.",
    "This device is asking for an unknown resource type.",
    "Reinstall the drivers for this device.",
    "Your registry might be corrupted.",
    "System failure: Try changing the driver for this device.",
    "Windows is removing this device.",
    "This device is disabled.",
    "System failure: Try changing the driver for this device.",
    "Not present, Not working properly, or no driver installed.",
    "Windows is still setting up this device. ",
    "Windows is still setting up this device.",
    "This device does not have a valid log configuration.",
    "The drivers for this device are not installed.",
    "Disabled - firmware did not give required resources.",
    "Using same IRQ as another device in system.",
    "Not working - Windows cannot load the drivers.",
};

TEST(DeviceStatusText, GivesTheSentenceOfEveryCodeInItsIntegerForm) {
    for (int code = 0; code < 32; ++code) {
        std::string status = "previous";
        DeviceStatusText(std::to_string(code) + " (0x" + std::to_string(code) + ")", status);
        EXPECT_EQ(status, kExpected[code]) << "code " << code;
    }
}

TEST(DeviceStatusText, LeavesTheTextForCodesOutsideTheTable) {
    for (const char* text : {"32 (0x20)", "-1 (0xFFFFFFFF)", "1000 (0x3E8)"}) {
        std::string status = "previous";
        DeviceStatusText(text, status);
        EXPECT_EQ(status, "previous") << text;
    }
}

TEST(DeviceStatusText, ReadsNullAndEmptyAsZero) {
    for (const char* text : {"<null>", ""}) {
        std::string status = "previous";
        DeviceStatusText(text, status);
        EXPECT_EQ(status, "Normal") << "'" << text << "'";
    }
}

}  // namespace
