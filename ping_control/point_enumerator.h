#pragma once
// Enumerates the control's connection points: it has exactly one.
#include <ocidl.h>
#include <wrl/client.h>

namespace ping_control {

class PointEnumerator final : public IEnumConnectionPoints {
public:
    PointEnumerator(IConnectionPoint* point, ULONG position);
    PointEnumerator(const PointEnumerator&) = delete;
    PointEnumerator& operator=(const PointEnumerator&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** copy) override;

private:
    ~PointEnumerator();
    LONG refs = 1;
    Microsoft::WRL::ComPtr<IConnectionPoint> point;
    ULONG position;
};

}  // namespace ping_control
