/*
 * Wraps the COM calls to WMI: ConnectToNamespace fills a Services, RunQuery uses its pointer, and
 * the objects handed to the visitor are read with PropertyText or ForEachProperty. COM must
 * already be initialised on the calling thread.
 */
#include "wmi/instrumentation.h"

#include "framework/system/text_conversion.h"
#include "wmi/variant_text.h"

ConnectStatus ConnectToNamespace(const std::string& namespaceText, Services& services, HRESULT* result) {
    // Gives the code below one place to write to, whether or not the caller asked for the result.
    HRESULT ignored = S_OK;
    HRESULT& code = result ? *result : ignored;
    Microsoft::WRL::ComPtr<IWbemLocator> locator;
    code = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                            reinterpret_cast<void**>(locator.GetAddressOf()));
    if (FAILED(code)) return ConnectStatus::NoLocator;
    services.Reset();
    const ScopedBstr name(namespaceText);
    code = locator->ConnectServer(name, nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.ReleaseAndGetAddressOf());
    if (FAILED(code)) {
        services.Reset();
        return ConnectStatus::BadNamespace;
    }
    return ConnectStatus::Connected;
}

const char* ConnectFailureText(ConnectStatus status) {
    switch (status) {
    case ConnectStatus::NoLocator: return "Failed to create IWbemLocator object";
    case ConnectStatus::BadNamespace: return "Bad namespace";
    case ConnectStatus::Connected: break;
    }
    return nullptr;
}

bool RunQuery(IWbemServices* services, const std::string& wql,
              const std::function<void(IWbemClassObject*)>& visit) {
    if (!services) return false;
    Microsoft::WRL::ComPtr<IEnumWbemClassObject> results;
    {
        const ScopedBstr language(kQueryLanguage);
        const ScopedBstr query(wql);
        // Without WBEM_FLAG_RETURN_IMMEDIATELY the call blocks until the results are ready, which
        // is why Next can ask with a zero timeout.
        if (FAILED(services->ExecQuery(language, query, WBEM_FLAG_FORWARD_ONLY, nullptr,
                                       results.GetAddressOf())))
            return false;
    }
    for (;;) {
        Microsoft::WRL::ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        results->Next(0, 1, object.GetAddressOf(), &returned);
        if (returned == 0) break;
        // The reference is released when this pass ends, so a visitor that keeps the object must
        // add its own.
        visit(object.Get());
    }
    return true;
}

std::optional<std::string> PropertyText(IWbemClassObject* object, const wchar_t* name) {
    VARIANT value;
    VariantInit(&value);
    // Only a failed read gives nothing; a property whose value is null still gives a text,
    // "<null>". TakeValueText clears the variant, so no VariantClear is needed here.
    if (FAILED(object->Get(name, 0, &value, nullptr, nullptr))) return std::nullopt;
    return TakeValueText(value);
}

void ForEachProperty(IWbemClassObject* object, long flags,
                     const std::function<bool(BSTR name, VARIANT& value)>& visit) {
    if (SUCCEEDED(object->BeginEnumeration(flags))) {
        for (;;) {
            BSTR name = nullptr;
            VARIANT value;
            VariantInit(&value);
            // The end of the properties is reported as WBEM_S_NO_MORE_DATA, which is a success
            // code, so a SUCCEEDED test would not stop the loop.
            if (object->Next(0, &name, &value, nullptr, nullptr) != WBEM_S_NO_ERROR) break;
            // The answer is kept until the name and the value are freed, so that stopping early
            // releases them as well.
            const bool goOn = visit(name, value);
            SysFreeString(name);
            VariantClear(&value);
            if (!goOn) break;
        }
    }
    object->EndEnumeration();
}
