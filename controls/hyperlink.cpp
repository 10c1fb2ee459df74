#include "controls/hyperlink.h"

#include "controls/link_error_text.h"
#include "controls/link_fit.h"
#include "framework/window/display_scale.h"
#include "framework/window/message_box.h"
#include "framework/window/message_map.h"
#include "framework/window/visual_style.h"

HCURSOR CHyperLink::handCursor = nullptr;

namespace {

constexpr UINT kWindowsDirectoryCharacters = 260;
constexpr WORD kHelpHandCursorId = 106;
// Opening reports success by a value above 32.
constexpr UINT_PTR kOpenFailureLimit = 32;

}  // namespace

CHyperLink::~CHyperLink() {
    if (linkFont) DeleteObject(linkFont);
    if (handCursor) {
        DestroyCursor(handCursor);
        handCursor = nullptr;
    }
}

void CHyperLink::PreSubclass() {
    if (url.empty()) url = Text();
    if (Text().empty()) SetText(url);
    if (HFONT font = Font()) {
        MakeLinkFont(font);
        FitToText();
    } else {
        style &= ~static_cast<uint32_t>(LinkAutoSize);
    }
    LoadHandCursor();
}

// The link font is `font` with the link's underline; the one it replaces goes. It is the link's own
// before the control gets it, so the control's WM_SETFONT passes through TakeFont.
void CHyperLink::MakeLinkFont(HFONT font) {
    LOGFONTA description{};
    if (!GetObjectA(font, sizeof description, &description)) return;
    description.lfUnderline = (style & LinkUnderline) ? TRUE : FALSE;
    HFONT made = CreateFontIndirectA(&description);
    if (!made) return;
    HFONT replaced = linkFont;
    linkFont = made;
    SetFont(made, true);
    if (replaced) DeleteObject(replaced);
}

// A font that another gives the link, as the system does at a new scale, becomes its link font.
bool CHyperLink::TakeFont(HFONT font, LRESULT& result) {
    if (!linkFont || !font || font == linkFont) return false;
    MakeLinkFont(font);
    result = 0;
    return true;
}

// At a new scale the system has given the page a font of that scale and moved and sized the link by
// it; the link font follows the page's, and the link fits its text again.
LRESULT CHyperLink::OnScaleChanged(WPARAM, LPARAM) {
    HFONT pageFont = reinterpret_cast<HFONT>(SendMessageA(GetParent(handle), WM_GETFONT, 0, 0));
    if (!pageFont || !linkFont) return 0;
    MakeLinkFont(pageFont);
    FitToText();
    return 0;
}

void CHyperLink::FitToText() {
    if (!(style & LinkAutoSize)) return;
    HWND parent = GetParent(handle);
    RECT window;
    RECT client;
    if (!GetWindowRect(handle, &window) || !GetClientRect(handle, &client)) return;
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);

    const std::string text = Text();
    SIZE extent{};
    HDC dc = GetDC(handle);
    if (!dc) return;
    HGDIOBJ previous = SelectObject(dc, linkFont ? linkFont : Font());
    const BOOL measured = GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(handle, dc);
    if (!measured) return;

    const LinkPlacement place =
        FitLinkToText({window.left, window.top, window.right, window.bottom}, client.right - client.left,
                      client.bottom - client.top, extent.cx, extent.cy,
                      static_cast<uint32_t>(GetWindowLongA(handle, GWL_STYLE)));
    MoveWindow(handle, place.x, place.y, place.width, place.height, TRUE);
}

// The old help program carried the hand; current systems do not, so the system's own hand stands in.
// The module is mapped as data only: nothing of it runs, and none of its imports is looked for.
void CHyperLink::LoadHandCursor() {
    if (handCursor) return;
    char path[kWindowsDirectoryCharacters + sizeof "\\winhlp32.exe"] = {};
    const UINT length = GetWindowsDirectoryA(path, kWindowsDirectoryCharacters);
    if (length > 0 && length < kWindowsDirectoryCharacters) {
        lstrcatA(path, "\\winhlp32.exe");
        if (HMODULE help = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            if (HCURSOR cursor = LoadCursorA(help, MAKEINTRESOURCEA(kHelpHandCursorId)))
                handCursor = CopyIcon(cursor);
            FreeLibrary(help);
        }
    }
    if (!handCursor) {
        if (HCURSOR hand = LoadCursorA(nullptr, IDC_HAND)) handCursor = CopyIcon(hand);
    }
}

void CHyperLink::ActivateLink() {
    const INT_PTR result = OpenUrl(url, SW_SHOW);
    if (static_cast<UINT_PTR>(result) > kOpenFailureLimit) {
        hover = false;
        visited = true;
        Repaint();
        return;
    }
    MessageBeep(MB_ICONEXCLAMATION);
    ReportLinkError(static_cast<int>(result));
}

void CHyperLink::ReportLinkError(int code) {
    ShowMessage(LinkErrorMessage(code).c_str());
}

void CHyperLink::Repaint() {
    if (IsValid()) InvalidateRect(handle, nullptr, TRUE);
}

// The page's own background goes under the text each time, whatever the page draws there (the tab's
// body under a visual style), so a repainted link never draws its text over its last one.
bool CHyperLink::OnReflectedColour(HDC dc, LRESULT& brush) {
    RECT client;
    if (GetClientRect(handle, &client)) DrawParentBackground(handle, dc, client);
    SetTextColor(dc, ChooseLinkColour({hover, focused, visited}, style));
    SetBkMode(dc, TRANSPARENT);
    brush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
}

bool CHyperLink::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CHyperLink> map{
        route::Mouse(WM_LBUTTONDOWN, &CHyperLink::OnLButtonDown),
        route::Mouse(WM_LBUTTONDBLCLK, &CHyperLink::OnLButtonDblClk),
        route::Mouse(WM_LBUTTONUP, &CHyperLink::OnLButtonUp),
        route::KeyDown(&CHyperLink::OnKeyDown),
        route::Message(WM_NCHITTEST, &CHyperLink::OnNcHitTest),
        route::Mouse(WM_MOUSEMOVE, &CHyperLink::OnMouseMove),
        route::Message(WM_CAPTURECHANGED, &CHyperLink::OnCaptureChanged),
        route::SetCursor(&CHyperLink::OnSetCursor),
        route::Focus(WM_KILLFOCUS, &CHyperLink::OnKillFocus),
        route::Focus(WM_SETFOCUS, &CHyperLink::OnSetFocus),
        route::Message(kDpiChangedAfterParent, &CHyperLink::OnScaleChanged),
        {WM_SETFONT, [](CHyperLink& self, WPARAM font, LPARAM, LRESULT& answer) {
             return self.TakeFont(reinterpret_cast<HFONT>(font), answer);
         }},
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

void CHyperLink::OnLButtonDown(UINT, POINT) {
    releaseEndsDoubleClick = false;
    if (style & LinkFocusOnClick) SetFocus(handle);
    if (style & LinkActivateOnPress) ActivateLink();
    if (hover) focused = true;
}

// The first press and release of a double click have opened the link already.
void CHyperLink::OnLButtonDblClk(UINT, POINT) {
    releaseEndsDoubleClick = true;
}

void CHyperLink::OnLButtonUp(UINT, POINT) {
    if (releaseEndsDoubleClick) {
        releaseEndsDoubleClick = false;
        return;
    }
    if (focused && !(style & LinkActivateOnPress)) ActivateLink();
}

bool CHyperLink::OnKeyDown(UINT key) {
    if (key != VK_SPACE) return false;
    ActivateLink();
    return true;
}

// A static control is transparent to the mouse; a link must receive it.
LRESULT CHyperLink::OnNcHitTest(WPARAM, LPARAM) {
    return HTCLIENT;
}

// The capture tells when the pointer leaves: moves outside still arrive while it is held.
void CHyperLink::OnMouseMove(UINT, POINT at) {
    if (!hover) {
        hover = true;
        Repaint();
        SetCapture(handle);
        return;
    }
    RECT client;
    GetClientRect(handle, &client);
    if (PtInRect(&client, at)) return;
    hover = false;
    ReleaseCapture();
    Repaint();
}

// Without the capture the link would never hear that the pointer left, and would stay in hover colour.
LRESULT CHyperLink::OnCaptureChanged(WPARAM, LPARAM newCapture) {
    if (hover && reinterpret_cast<HWND>(newCapture) != handle) {
        hover = false;
        Repaint();
    }
    return 0;
}

bool CHyperLink::OnSetCursor(HWND, UINT, UINT) {
    if (!handCursor) return false;
    SetCursor(handCursor);
    return true;
}

void CHyperLink::OnKillFocus(HWND) {
    hover = false;
    focused = false;
    Repaint();
}

void CHyperLink::OnSetFocus(HWND) {
    focused = true;
    Repaint();
}
