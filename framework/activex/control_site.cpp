/*
 * Answers what a hosted control asks of its surroundings, mostly by accepting notifications and
 * declining services a dialog does not offer. GetWindowContext hands an activating control the
 * dialog window and its rectangle; OnPosRectChange later replaces that rectangle and sends it back
 * through the pointer given to SetControl. Ambient properties are answered by number in Invoke,
 * with the font built from the dialog's own. Font size and coordinate conversion both rest on the
 * screen's resolution.
 */
#include "framework/activex/control_site.h"

namespace {

// A HIMETRIC unit is a hundredth of a millimetre, and an inch is 25.4 mm.
constexpr LONG kHimetricPerInch = 2540;

// VARIANT_TRUE is -1, not 1, so a C++ bool has to be translated rather than stored as it is.
void Put(VARIANT& result, bool value) {
    V_VT(&result) = VT_BOOL;
    V_BOOL(&result) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The value is written as four bytes, so the type has to be one of that size, such as VT_I4.
void Put(VARIANT& result, VARTYPE type, LONG value) {
    V_VT(&result) = type;
    V_I4(&result) = value;
}

// Pixels per inch of the screen, horizontally and vertically.
SIZE ScreenResolution() {
    // These values stand when no screen device context is to be had, so callers never divide by
    // zero on that account.
    SIZE resolution{96, 96};
    if (HDC screen = GetDC(nullptr)) {
        resolution = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
    }
    return resolution;
}

}  // namespace

ControlSite::ControlSite(HWND dialogWindow, const RECT& controlArea) : dialog(dialogWindow), area(controlArea) {}

HRESULT ControlSite::SaveObject() {
    return S_OK;
}

HRESULT ControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

// The control gets no way to reach its siblings through a container. The out pointer is cleared
// because COM callers expect null beside a failure.
HRESULT ControlSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT ControlSite::ShowObject() {
    return S_OK;
}

HRESULT ControlSite::OnShowWindow(BOOL) {
    return S_OK;
}

HRESULT ControlSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

HRESULT ControlSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = dialog;
    return S_OK;
}

HRESULT ControlSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

HRESULT ControlSite::CanInPlaceActivate() {
    return S_OK;
}

HRESULT ControlSite::OnInPlaceActivate() {
    return S_OK;
}

HRESULT ControlSite::OnUIActivate() {
    return S_OK;
}

HRESULT ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                      LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    if (!frame || !document || !position || !clip || !info) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer goes out with a reference of its own, which the control releases when it
    // is done. The null document below means that the frame window is also the document window.
    AddRef();
    *document = nullptr;
    *position = area;
    *clip = area;
    // With no accelerator table, the control has no frame shortcuts to look out for.
    info->fMDIApp = FALSE;
    info->hwndFrame = dialog;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT ControlSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

HRESULT ControlSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

HRESULT ControlSite::OnInPlaceDeactivate() {
    return S_OK;
}

HRESULT ControlSite::DiscardUndoState() {
    return S_OK;
}

HRESULT ControlSite::DeactivateAndUndo() {
    return S_OK;
}

// The requested rectangle is accepted as it is, but a control moves only when its container calls
// SetObjectRects, hence the call back. While no control is set, as during activation in
// HostedControl::Create, the rectangle is merely remembered.
HRESULT ControlSite::OnPosRectChange(LPCRECT position) {
    if (!position) return E_POINTER;
    area = *position;
    return inPlaceObject ? inPlaceObject->SetObjectRects(&area, &area) : S_OK;
}

// Tells the control that it cannot put toolbars around the dialog's border.
HRESULT ControlSite::GetBorder(LPRECT) {
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT ControlSite::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT ControlSite::SetBorderSpace(LPCBORDERWIDTHS) {
    return OLE_E_INVALIDRECT;
}

HRESULT ControlSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) {
    return S_OK;
}

HRESULT ControlSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) {
    return E_NOTIMPL;
}

HRESULT ControlSite::SetMenu(HMENU, HOLEMENU, HWND) {
    return E_NOTIMPL;
}

HRESULT ControlSite::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

HRESULT ControlSite::SetStatusText(LPCOLESTR) {
    return S_OK;
}

HRESULT ControlSite::EnableModeless(BOOL) {
    return S_OK;
}

// S_FALSE means the keystroke was not used here, so the control goes on handling it.
HRESULT ControlSite::TranslateAccelerator(LPMSG, WORD) {
    return S_FALSE;
}

HRESULT ControlSite::OnControlInfoChanged() {
    return S_OK;
}

HRESULT ControlSite::LockInPlaceActive(BOOL) {
    return S_OK;
}

HRESULT ControlSite::GetExtendedControl(IDispatch** control) {
    if (control) *control = nullptr;
    return E_NOTIMPL;
}

// The dialog's coordinates are pixels.
HRESULT ControlSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) {
    if (!himetric || !container) return E_POINTER;
    const SIZE resolution = ScreenResolution();
    // At 96 pixels per inch, 2540 HIMETRIC units become 96 pixels. Positions and sizes scale
    // alike, so only the direction flags matter.
    if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
        container->x = static_cast<float>(himetric->x) * resolution.cx / kHimetricPerInch;
        container->y = static_cast<float>(himetric->y) * resolution.cy / kHimetricPerInch;
    } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        // The cast cuts off the fraction, so the half rounds positive values to the nearest unit:
        // 10 pixels at 96 per inch are 264.58, stored as 265.
        himetric->x = static_cast<LONG>(container->x * kHimetricPerInch / resolution.cx + 0.5f);
        himetric->y = static_cast<LONG>(container->y * kHimetricPerInch / resolution.cy + 0.5f);
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT ControlSite::TranslateAccelerator(MSG*, DWORD) {
    return S_FALSE;
}

HRESULT ControlSite::OnFocus(BOOL) {
    return S_OK;
}

HRESULT ControlSite::ShowPropertyFrame() {
    return E_NOTIMPL;
}

HRESULT ControlSite::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                            UINT*) {
    // The interface id is a reserved argument of IDispatch::Invoke and has to be IID_NULL.
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    // Ambient properties are read-only here: puts and plain method calls find no member, while a
    // call that combines method and get passes.
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (!result) return E_POINTER;
    // The result is an out parameter whose old content may be garbage, so it is initialized, not
    // cleared.
    VariantInit(result);
    switch (id) {
    // True means the control is running rather than being laid out in a designer.
    case DISPID_AMBIENT_USERMODE: Put(*result, true); return S_OK;
    case DISPID_AMBIENT_UIDEAD: case DISPID_AMBIENT_SHOWGRABHANDLES: case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_MESSAGEREFLECT: case DISPID_AMBIENT_DISPLAYASDEFAULT: case DISPID_AMBIENT_SUPPORTSMNEMONICS:
        Put(*result, false);
        return S_OK;
    // System colours, so the control follows the user's scheme.
    case DISPID_AMBIENT_BACKCOLOR: Put(*result, VT_I4, static_cast<LONG>(0x80000000 | COLOR_BTNFACE)); return S_OK;
    // The high bit marks an OLE_COLOR as a system colour index: COLOR_BTNTEXT is 18, which gives
    // 0x80000012.
    case DISPID_AMBIENT_FORECOLOR: Put(*result, VT_I4, static_cast<LONG>(0x80000000 | COLOR_BTNTEXT)); return S_OK;
    case DISPID_AMBIENT_LOCALEID: Put(*result, VT_I4, static_cast<LONG>(GetUserDefaultLCID())); return S_OK;
    case DISPID_AMBIENT_FONT: return AmbientFont(*result);
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// The dialog's own font, as the font object controls expect.
HRESULT ControlSite::AmbientFont(VARIANT& result) const {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when the dialog uses the system font, which leaves no handle to
    // describe.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW logical{};
    if (!GetObjectW(font, sizeof logical, &logical)) return E_FAIL;
    // Currency values count in ten-thousandths, so the size does too. A height of -11 at 96 pixels
    // per inch gives 11 * 720000 / 96 = 82500, or 8.25 points. The sign only tells character
    // height from cell height, and both are converted alike.
    const LONG pointsTimes10000 = MulDiv(logical.lfHeight < 0 ? -logical.lfHeight : logical.lfHeight,
                                         72 * 10000, ScreenResolution().cy);
    FONTDESC description{};
    description.cbSizeofstruct = sizeof description;
    // Points into the local structure, which therefore has to live until the font object is
    // created.
    description.lpstrName = logical.lfFaceName;
    description.cySize.int64 = pointsTimes10000;
    description.sWeight = static_cast<SHORT>(logical.lfWeight);
    description.sCharset = logical.lfCharSet;
    description.fItalic = logical.lfItalic != 0;
    description.fUnderline = logical.lfUnderline != 0;
    description.fStrikethrough = logical.lfStrikeOut != 0;
    IFontDisp* fontObject = nullptr;
    const HRESULT hr = OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&fontObject));
    if (FAILED(hr)) return hr;
    // The new font's single reference passes to the variant, and the caller releases it by
    // clearing that.
    V_VT(&result) = VT_DISPATCH;
    V_DISPATCH(&result) = fontObject;
    return S_OK;
}
