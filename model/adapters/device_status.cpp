/*
 * Turns a device's configuration error code, read as text, into a message by using the number as
 * an index into a fixed table.
 */
#include "model/adapters/device_status.h"

#include "wmi/leading_integer.h"

namespace {

// The position is the code: entry 0 is "Normal" and entry 22 is "This device is disabled."
// Inserting or removing an entry shifts the meaning of every later code. The explicit size would
// let a shorter list compile with null pointers at its end, so the count must stay at 32.
constexpr const char* kStatusTexts[32] = {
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

}  // namespace

void DeviceStatusText(const std::string& valueText, std::string& status) {
    const int code = LeadingInteger(valueText);
    // The range test keeps the index inside the table. Code 31 takes the last entry; 32 or a
    // negative code leaves `status` as the caller passed it, with nothing returned to tell the
    // difference.
    if (code >= 0 && code < 32) status = kStatusTexts[code];
}
