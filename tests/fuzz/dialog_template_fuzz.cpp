// The splitting of dialog templates (DLGTEMPLATE and DLGTEMPLATEEX) and the reading of controls'
// saved states, on any bytes. What a split leaves is a template that splits again to itself with no
// ActiveX item left and the same icons; a saved state found lies within the resource.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "framework/activex/template_controls.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto controlId = input.ConsumeIntegral<std::uint32_t>();
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();

    std::vector<std::uint8_t> state;
    if (FindControlState(bytes.data(), bytes.size(), controlId, state)) FUZZ_CHECK(state.size() <= bytes.size());

    SplitTemplate split;
    if (!SplitActiveXControls(bytes.data(), bytes.size(), split)) return 0;
    SplitTemplate again;
    FUZZ_CHECK(SplitActiveXControls(split.bytes.data(), split.bytes.size(), again));
    FUZZ_CHECK(again.controls.empty());
    FUZZ_CHECK(again.bytes == split.bytes);
    // The icons are the same items in both, in template order.
    FUZZ_CHECK(again.icons.size() == split.icons.size());
    for (std::size_t i = 0; i < split.icons.size(); ++i) {
        FUZZ_CHECK(again.icons[i].item == split.icons[i].item);
        FUZZ_CHECK(again.icons[i].resourceId == split.icons[i].resourceId && split.icons[i].resourceId != 0);
        if (i > 0) FUZZ_CHECK(split.icons[i].item > split.icons[i - 1].item);
    }
    return 0;
}
