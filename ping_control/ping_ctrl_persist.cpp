// IPersistStreamInit: the saved state is the extent (see ping_interface.h).
#include "ping_control/ping_ctrl.h"

#include "ping_control/saved_state.h"

namespace ping_control {

HRESULT PingCtrl::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = ClassId();
    return S_OK;
}

HRESULT PingCtrl::IsDirty() {
    return dirty ? S_OK : S_FALSE;
}

HRESULT PingCtrl::Load(IStream* stream) {
    if (!stream) return E_POINTER;
    uint8_t bytes[kSavedStateSize];
    ULONG read = 0;
    HRESULT hr = stream->Read(bytes, sizeof bytes, &read);
    if (FAILED(hr)) return hr;
    SavedState state;
    // A stream may deliver fewer bytes and still report success, so the parser gets the real
    // count. Its refusal is then told apart: too few bytes is a read fault, a full block it can't
    // accept is a bad header.
    if (!ParseSavedState(bytes, read, state)) return read < sizeof bytes ? STG_E_READFAULT : STG_E_INVALIDHEADER;
    // Properties of a later minor version are passed over.
    if (state.propertyBytes > 0) {
        LARGE_INTEGER skip;
        skip.QuadPart = state.propertyBytes;
        // The container may keep other data behind the control's in the same stream, so the
        // position must end up past these bytes.
        hr = stream->Seek(skip, STREAM_SEEK_CUR, nullptr);
        if (FAILED(hr)) return hr;
    }
    // Assigned last, so a failed load leaves the previous extent and dirty flag alone.
    extent = {state.extentWidth, state.extentHeight};
    dirty = false;
    return S_OK;
}

HRESULT PingCtrl::Save(IStream* stream, BOOL clearDirty) {
    if (!stream) return E_POINTER;
    SavedState state;
    state.extentWidth = extent.cx;
    state.extentHeight = extent.cy;
    const auto bytes = SerializeSavedState(state);
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    if (FAILED(hr)) return hr;
    if (written != bytes.size()) return STG_E_MEDIUMFULL;
    // A container that saves a copy passes FALSE, and the original stays dirty.
    if (clearDirty) dirty = false;
    return S_OK;
}

HRESULT PingCtrl::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    size->QuadPart = kSavedStateSize;
    return S_OK;
}

HRESULT PingCtrl::InitNew() {
    extent = {kDefaultExtentHimetric, kDefaultExtentHimetric};
    dirty = false;
    return S_OK;
}

}  // namespace ping_control
