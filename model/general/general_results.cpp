#include "model/general/general_results.h"

#include "model/general/general_rules.h"
#include "model/general/lease_time.h"
#include "wmi/instrumentation.h"
#include "framework/system/text_conversion.h"
#include "wmi/variant_text.h"

namespace {

// False when the bounds cannot be read, which ends the reading of the object. Only string elements
// can be fetched as text; elements of other arrays count as unfetchable and are skipped.
bool ApplyList(GeneralResultRules& rules, GeneralRule rule, const VARIANT& value) {
    const bool isArray = (value.vt & VT_ARRAY) != 0 && (value.vt & VT_BYREF) == 0;
    SAFEARRAY* array = isArray ? value.parray : nullptr;
    LONG lower = 0, upper = 0;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return false;
    rules.BeginList(rule);
    if ((value.vt & VT_TYPEMASK) != VT_BSTR) return true;
    for (LONG index = lower; index <= upper; ++index) {
        BSTR element = nullptr;
        if (FAILED(SafeArrayGetElement(array, &index, &element))) continue;
        const std::string text = NarrowText(element);
        SysFreeString(element);
        rules.ApplyListElement(rule, text);
    }
    return true;
}

// The date-time comes from the value itself. A value that is not a date-time string leaves the
// field as it was, like a null one.
void ApplyLease(GeneralResultRules& rules, GeneralRule rule, const VARIANT& value) {
    if (value.vt != VT_BSTR) return;
    if (const auto text = LeaseTimeText(NarrowText(value.bstrVal))) rules.ApplyLease(rule, *text);
}

void HandleObject(GeneralResultRules& rules, IWbemClassObject* object) {
    ForEachProperty(object, 0, [&](BSTR name, VARIANT& value) {
        const GeneralRule rule = rules.Match(NarrowText(name));
        if (IsListRule(rule)) return ApplyList(rules, rule, value);
        if (IsLeaseRule(rule))
            ApplyLease(rules, rule, value);
        else if (rule != GeneralRule::None)
            rules.ApplyText(rule, TakeValueText(value));
        return true;
    });
}

}  // namespace

void HandleGeneralResults(long count, IWbemClassObject** objects, AdapterInfo& info) {
    GeneralResultRules rules(info);
    for (long i = 0; i < count; ++i) {
        if (objects[i]) HandleObject(rules, objects[i]);
    }
}
