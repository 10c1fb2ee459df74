// Discovery's records of the adapters the service lists, whatever their texts: at most four, every
// slot a terminated text within its 80 bytes, the label made of the device identifier and product
// name as they then stand, and nothing recorded for an adapter of no supported family.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "model/adapters/adapter_family.h"
#include "model/adapters/adapter_records.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr int kMostListed = 6;

std::optional<std::string> MaybeText(FuzzedDataProvider& input) {
    if (!input.ConsumeBool()) return std::nullopt;
    return input.ConsumeRandomLengthString(160);
}

bool Terminated(const char (&slot)[kSlotBytes]) { return std::memchr(slot, '\0', kSlotBytes) != nullptr; }

// What snprintf gives: each text up to its first NUL, the whole cut to 79 characters.
std::string ExpectedLabel(const AdapterInfo& info) {
    const std::string label =
        "(Dev ID: " + std::string(info.deviceId.c_str()) + ") " + std::string(info.productName.c_str());
    return label.substr(0, kSlotBytes - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    AdapterList list;
    AdapterInfo info;
    BeginDiscovery(list);
    for (int i = 0; i < kMostListed && input.remaining_bytes() > 0; ++i) {
        AdapterReadings readings;
        readings.pnpDeviceId = MaybeText(input);
        readings.relativePath = MaybeText(input);
        readings.productName = MaybeText(input);
        readings.configManagerErrorCode = MaybeText(input);
        readings.deviceId = MaybeText(input);
        readings.macAddress = MaybeText(input);

        const int before = list.adapterCount;
        const bool supported = readings.pnpDeviceId && IdentifyFamily(readings.pnpDeviceId->c_str());
        const bool recorded = RecordAdapter(readings, list, info);
        FUZZ_CHECK(recorded == (supported && before < kMaxAdapters));
        FUZZ_CHECK(list.adapterCount == before + (recorded ? 1 : 0) && list.adapterCount <= kMaxAdapters);
        FUZZ_CHECK(list.adapterFound == (list.adapterCount > 0));
        if (recorded) {
            FUZZ_CHECK(list.familyCode == IdentifyFamily(readings.pnpDeviceId->c_str()));
            FUZZ_CHECK(list.adapterLabels[before] == ExpectedLabel(info));
        }
        for (int slot = 0; slot < kMaxAdapters; ++slot)
            FUZZ_CHECK(Terminated(list.adapterLabels[slot]) && Terminated(list.objectPaths[slot]));
    }
    return 0;
}
