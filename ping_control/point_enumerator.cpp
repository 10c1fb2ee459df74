/*
 * Walks a sequence of one connection point, with `position` as the cursor. Next and Skip move it
 * past the point, Reset puts it back, and Clone starts a second enumerator at the same place that
 * then moves independently.
 */
#include "ping_control/point_enumerator.h"

#include <new>

namespace ping_control {

PointEnumerator::PointEnumerator(IConnectionPoint* onlyPoint, ULONG startPosition)
    : point(onlyPoint), position(startPosition) {}

HRESULT PointEnumerator::Next(ULONG count, IConnectionPoint** points, ULONG* fetched) {
    // Without `fetched`, a caller asking for several could not tell how many entries were filled.
    if (!points || (count > 1 && !fetched)) return E_POINTER;
    ULONG given = 0;
    if (count > 0 && position == 0) {
        points[0] = point.Get();
        point->AddRef();
        position = 1;
        given = 1;
    }
    if (fetched) *fetched = given;
    // Next(3) from the start gives one point and S_FALSE.
    return given == count ? S_OK : S_FALSE;
}

HRESULT PointEnumerator::Skip(ULONG count) {
    const ULONG left = position == 0 ? 1 : 0;
    if (count > 0) position = 1;
    return count <= left ? S_OK : S_FALSE;
}

HRESULT PointEnumerator::Reset() {
    position = 0;
    return S_OK;
}

HRESULT PointEnumerator::Clone(IEnumConnectionPoints** copy) {
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) PointEnumerator(point.Get(), position);
    return *copy ? S_OK : E_OUTOFMEMORY;
}

}  // namespace ping_control
