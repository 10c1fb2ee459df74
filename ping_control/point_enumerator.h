/*
 * Declares a COM enumerator that holds its own reference to the single connection point and
 * remembers whether it was already handed out.
 */
#pragma once
// Enumerates the control's connection points: it has exactly one.
#include <ocidl.h>
#include <wrl/client.h>

#include "ping_control/module.h"

namespace ping_control {

class PointEnumerator final : public com::Object<PointEnumerator, ModuleUses, IEnumConnectionPoints> {
public:
    PointEnumerator(IConnectionPoint* onlyPoint, ULONG startPosition);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** copy) override;

private:
    friend Object;
    // Private, so that code outside cannot delete the object directly; the base, as a friend, can.
    ~PointEnumerator() = default;

    Microsoft::WRL::ComPtr<IConnectionPoint> point;
    // 0 while the point is still ahead, 1 once it is passed.
    ULONG position;
};

}  // namespace ping_control
