// The General page's result rules on a delivery of any properties: names from the rule table or
// any others, any value texts, list elements and lease texts, under whatever object path the
// delivery sets. The numbers they write (IRQ, address range) read back from the value text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "model/general/address_range.h"
#include "model/general/general_rules.h"
#include "tests/fuzz/fuzz_check.h"
#include "wmi/leading_integer.h"

namespace {

const char* const kNames[] = {
    "__RELPATH", "ConfigManagerErrorCode", "MACAddress", "DNSHostName", "DNSDomain", "Caption",
    "StartingAddress", "IRQNumber", "DHCPEnabled", "DHCPServer", "DHCPLeaseExpires", "DHCPLeaseObtained",
    "DefaultIPGateway", "IPAddress", "IPSubnet", "DNSServerSearchOrder", "WINSPrimaryServer",
};
const char* const kPaths[] = {"Win32_PnPEntity.DeviceID=\"1\"", "Win32_DeviceMemoryAddress.StartingAddress=\"1\"",
                              "Win32_NetworkAdapter.DeviceID=\"1\""};

std::string Name(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return input.ConsumeRandomLengthString(40);
    return kNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
}

std::string Value(FuzzedDataProvider& input) {
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        return kPaths[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kPaths) - 1)];
    return input.ConsumeRandomLengthString(120);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    AdapterInfo info;
    GeneralResultRules rules(info);
    while (input.remaining_bytes() > 0) {
        const std::string name = Name(input);
        const GeneralRule rule = rules.Match(name);
        if (IsLeaseRule(rule)) {
            rules.ApplyLease(rule, Value(input));
        } else if (IsListRule(rule)) {
            rules.BeginList(rule);
            for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) rules.ApplyListElement(rule, Value(input));
        } else {
            const std::string value = Value(input);
            rules.ApplyText(rule, value);
            if (rule == GeneralRule::IrqNumber) FUZZ_CHECK(info.irq == std::to_string(LeadingInteger(value)));
            if (rule == GeneralRule::StartingAddress) FUZZ_CHECK(info.ioRange == AddressRangeText(value));
        }
    }
    return 0;
}
