/*
 * Declares a COM object that implements IWbemLocator and is counted through LiveObjects. The
 * private constructor leaves Create as the way to make one, and ConnectServer hands out the
 * IWbemServices.
 */
#pragma once
#include <wbemcli.h>
#include <windows.h>

#include "simulator/live_objects.h"

namespace sim {

class Locator final : public com::Object<Locator, LiveObjects, IWbemLocator> {
public:
    static IUnknown* Create();

    HRESULT STDMETHODCALLTYPE ConnectServer(const BSTR ns, const BSTR user, const BSTR password,
                                            const BSTR locale, LONG securityFlags,
                                            const BSTR authority, IWbemContext* context,
                                            IWbemServices** services) override;

private:
    Locator() = default;
};

}  // namespace sim
