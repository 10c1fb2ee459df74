/*
 * Answers ConnectServer from the session's fixture: the namespace text is converted to UTF-8,
 * judged by ConnectResult and, on success, looked up again to build the Services object. Each
 * outcome is logged, including the one for a null out pointer.
 */
#include "simulator/locator.h"

#include <new>

#include "simulator/call_log.h"
#include "simulator/log_line.h"
#include "simulator/query_engine.h"
#include "simulator/services.h"
#include "simulator/session.h"
#include "simulator/text_convert.h"

namespace sim {

IUnknown* Locator::Create() {
    return new (std::nothrow) Locator();
}

HRESULT Locator::ConnectServer(const BSTR ns, const BSTR, const BSTR, const BSTR, LONG, const BSTR,
                               IWbemContext*, IWbemServices** services) {
    const std::string requested = Utf8(ns);
    HRESULT hr = WBEM_E_INVALID_PARAMETER;
    if (services) {
        *services = nullptr;
        const Fixture* fixture = CurrentSession().fixture();
        hr = static_cast<HRESULT>(ConnectResult(fixture, requested));
        // ConnectResult succeeds only when both the fixture and the namespace exist, so the
        // FindNamespace result can be dereferenced here.
        if (SUCCEEDED(hr)) {
            *services = Services::Create(*FindNamespace(fixture, requested), requested);
            if (!*services) hr = WBEM_E_OUT_OF_MEMORY;
        }
    }
    LogCall(NamespaceCallLine("ConnectServer", requested, static_cast<uint32_t>(hr)));
    return hr;
}

}  // namespace sim
