/*
 * Collects discovery's readings into a list of adapters and the texts about one of them.
 * BeginDiscovery() restarts the count, then each RecordAdapter() call that succeeds fills the next
 * slot.
 */
#include "model/adapters/adapter_records.h"

#include <cstdio>

#include "model/adapters/adapter_family.h"
#include "model/adapters/device_status.h"

namespace {

constexpr char kNullText[] = "<null>";

void CopyToSlot(char (&slot)[kSlotBytes], const std::string& text) {
    std::snprintf(slot, kSlotBytes, "%s", text.c_str());
}

}  // namespace

void BeginDiscovery(AdapterList& list) {
    list.adapterCount = 0;
    list.adapterFound = false;
}

void ClearResultTexts(AdapterInfo& info) {
    // Building a fresh object and moving the two kept texts into it empties every other field,
    // including any added to the structure later.
    AdapterInfo cleared;
    cleared.productName = std::move(info.productName);
    cleared.deviceId = std::move(info.deviceId);
    info = std::move(cleared);
}

bool RecordAdapter(const AdapterReadings& readings, AdapterList& list, AdapterInfo& info) {
    // All the rejections come before the first write, so a refused adapter leaves both the list
    // and the texts untouched.
    if (!readings.pnpDeviceId || list.adapterCount >= kMaxAdapters) return false;
    const char* family = IdentifyFamily(readings.pnpDeviceId->c_str());
    if (!family) return false;

    const int slot = list.adapterCount;
    // Overwritten by each recorded adapter, so it ends as the last one's family; the per-slot
    // array keeps them all.
    list.familyCode = family;
    list.adapterFound = true;
    if (readings.relativePath) CopyToSlot(list.objectPaths[slot], *readings.relativePath);
    if (readings.productName) info.productName = *readings.productName;
    if (readings.configManagerErrorCode) DeviceStatusText(*readings.configManagerErrorCode, info.hardwareStatus);
    if (readings.deviceId) info.deviceId = *readings.deviceId;
    if (readings.macAddress && *readings.macAddress != kNullText) info.macAddress = *readings.macAddress;
    // Identifier "7" and product "X" give "(Dev ID: 7) X".
    std::snprintf(list.adapterLabels[slot], kSlotBytes, "(Dev ID: %s) %s", info.deviceId.c_str(),
                  info.productName.c_str());
    list.families[slot] = family;
    list.deviceIds[slot] = info.deviceId;
    list.adapterCount = slot + 1;
    return true;
}
