#pragma once
#include <wbemcli.h>
#include <windows.h>

#include "simulator/com_object.h"

namespace sim {

class Locator final : public ComObject<IWbemLocator> {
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
