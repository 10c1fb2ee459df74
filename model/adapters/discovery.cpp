/*
 * Runs one query over the system's network adapters and gathers each returned object's properties
 * as texts for RecordAdapter, whose result decides whether the callback is told.
 */
#include "model/adapters/discovery.h"

#include "wmi/instrumentation.h"

bool DiscoverAdapters(IWbemServices* services, AdapterList& list, AdapterInfo& info,
                      const AdapterRecorded& recorded) {
    BeginDiscovery(list);
    return RunQuery(services, "select * from Win32_NetworkAdapter", [&](IWbemClassObject* adapter) {
        AdapterReadings readings;
        readings.pnpDeviceId = PropertyText(adapter, L"PNPDeviceID");
        // An object without this identifier is skipped before its other properties are read, and
        // the query goes on with the next.
        if (!readings.pnpDeviceId) return;
        readings.relativePath = PropertyText(adapter, L"__RELPATH");
        readings.productName = PropertyText(adapter, L"ProductName");
        readings.configManagerErrorCode = PropertyText(adapter, L"ConfigManagerErrorCode");
        readings.deviceId = PropertyText(adapter, L"DeviceID");
        readings.macAddress = PropertyText(adapter, L"MACAddress");
        if (RecordAdapter(readings, list, info) && recorded) recorded(list, info);
    });
}
