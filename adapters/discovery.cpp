/*
 * Queries WMI for network adapters and passes the text properties of those that have a PNPDeviceID
 * to RecordAdapter, with the caller's list and info.
 */
#include "adapters/discovery.h"

#include "wmi/instrumentation.h"

bool DiscoverAdapters(IWbemServices* services, AdapterList& list, AdapterInfo& info) {
    BeginDiscovery(list);
    return RunQuery(services, "select * from Win32_NetworkAdapter", [&](IWbemClassObject* adapter) {
        AdapterReadings readings;
        readings.pnpDeviceId = PropertyText(adapter, L"PNPDeviceID");
        // Leaves only the callback: this adapter is not recorded, and RunQuery's result still
        // decides the return value.
        if (!readings.pnpDeviceId) return;
        readings.relativePath = PropertyText(adapter, L"__RELPATH");
        readings.productName = PropertyText(adapter, L"ProductName");
        readings.configManagerErrorCode = PropertyText(adapter, L"ConfigManagerErrorCode");
        readings.deviceId = PropertyText(adapter, L"DeviceID");
        readings.macAddress = PropertyText(adapter, L"MACAddress");
        RecordAdapter(readings, list, info);
    });
}
