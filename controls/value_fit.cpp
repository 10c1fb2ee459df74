#include "controls/value_fit.h"

#include <commctrl.h>

#include <algorithm>

#include "controls/value_fit_rules.h"
#include "framework/system/text_conversion.h"
#include "framework/window/window_hook.h"

namespace {

// In dialog units: the least room a widened value leaves to its neighbours, and inside its group's
// frame or the dialog's edge.
constexpr int kGapUnits = 2;
constexpr int kInsetUnits = 3;
constexpr char kMoreLines[] = "...";
// A bitmap face has one width; a number is narrowed in this scalable face instead.
constexpr char kScalableFace[] = "Arial";

RECT RectIn(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

FitBox Box(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
RECT Rect(const FitBox& box) { return {box.left, box.top, box.right, box.bottom}; }

bool IsGroupBox(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0 && (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

TextAlignment AlignmentOf(LONG style) {
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return TextAlignment::Centre;
    case SS_RIGHT: return TextAlignment::Right;
    default: return TextAlignment::Left;
    }
}

UINT LineFormat(LONG style) {
    UINT format = DT_SINGLELINE | DT_EXPANDTABS;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

int LineWidth(HDC dc, const std::string& line, LONG style) {
    if (line.empty()) return 0;
    RECT measured{};
    DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &measured, LineFormat(style) | DT_CALCRECT);
    return measured.right - measured.left;
}

HFONT MeasuringFont(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int CellHeight(HDC dc, const LOGFONTA& face) {
    HFONT font = CreateFontIndirectA(&face);
    if (!font) return 0;
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    return metrics.tmHeight;
}

// The same face with narrower characters and a cell no taller than `room`'s height: the widest in
// which `text` takes at most `room`'s width; null when even the narrowest is too wide. The caller
// owns the font.
HFONT NarrowFont(HDC dc, HFONT base, const TEXTMETRICA& metrics, const std::string& text, LONG style, SIZE room) {
    LOGFONTA face{};
    if (!GetObjectA(MeasuringFont(base), sizeof face, &face)) return nullptr;
    if (!(metrics.tmPitchAndFamily & TMPF_VECTOR)) lstrcpynA(face.lfFaceName, kScalableFace, LF_FACESIZE);
    // A positive height asks for the cell's; a stand-in face may still give a taller one.
    face.lfHeight = std::min(metrics.tmHeight, room.cy);
    for (int cell = CellHeight(dc, face); cell > room.cy && face.lfHeight > 1; cell = CellHeight(dc, face))
        face.lfHeight -= std::min<LONG>(cell - room.cy, face.lfHeight - 1);
    if (CellHeight(dc, face) > room.cy) return nullptr;
    for (LONG characterWidth = metrics.tmAveCharWidth; characterWidth > 0; --characterWidth) {
        face.lfWidth = characterWidth;
        HFONT narrow = CreateFontIndirectA(&face);
        if (!narrow) return nullptr;
        HGDIOBJ previous = SelectObject(dc, narrow);
        const int needed = LineWidth(dc, text, style);
        SelectObject(dc, previous);
        if (needed <= room.cx) return narrow;
        DeleteObject(narrow);
    }
    return nullptr;
}

// The text the window holds, read without a message to it: fitting a value adds nothing to what
// the control is asked.
std::string HeldText(HWND window) {
    std::wstring text(256, L'\0');
    for (;;) {
        const int copied = InternalGetWindowText(window, text.data(), static_cast<int>(text.size()));
        if (copied < static_cast<int>(text.size()) - 1) {
            text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
            return NarrowText(text.c_str());
        }
        text.resize(text.size() * 2);
    }
}

std::string WithoutFinalLineFeeds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

struct ValueFit::Value {
    ValueFit* owner = nullptr;
    HWND control = nullptr;
    RECT templateRect{};
    int clientWidth = 0;
    int clientHeight = 0;
    LONG templateStyle = 0;
    HFONT templateFont = nullptr;
    HFONT narrowFont = nullptr;  // ours, while the control draws with it
    bool tipped = false;
    // The text is cut: this class draws it, each line ending with an ellipsis where it is cut.
    bool ownPaint = false;
};

ValueFit::ValueFit() = default;

ValueFit::~ValueFit() {
    for (const auto& value : values) {
        if (!value->control) continue;
        UnhookWindow(value->control);
        if (value->narrowFont)
            SendMessageA(value->control, WM_SETFONT, reinterpret_cast<WPARAM>(value->templateFont), FALSE);
        InvalidateRect(value->control, nullptr, TRUE);
    }
    if (tooltip && IsWindow(tooltip)) DestroyWindow(tooltip);
    for (const auto& value : values)
        if (value->narrowFont) DeleteObject(value->narrowFont);
    if (measuring) DeleteDC(measuring);
}

void ValueFit::Attach(HWND dialogWindow, std::initializer_list<int> valueIds) {
    dialog = dialogWindow;
    RECT units{kGapUnits, 0, kInsetUnits, 0};
    MapDialogRect(dialog, &units);
    gap = units.left;
    inset = units.right;
    // Texts are measured on a memory device of the screen's, not on each control's own window device:
    // a window device is fetched anew for every measurement, and a value that fits needs none.
    measuring = CreateCompatibleDC(nullptr);
    for (int id : valueIds) {
        HWND control = GetDlgItem(dialog, id);
        if (!control) continue;
        auto value = std::make_unique<Value>();
        value->owner = this;
        value->control = control;
        value->templateRect = RectIn(control, dialog);
        RECT client{};
        GetClientRect(control, &client);
        value->clientWidth = client.right;
        value->clientHeight = client.bottom;
        value->templateStyle = GetWindowLongA(control, GWL_STYLE);
        value->templateFont = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        if (!HookWindow(control, &ValueFit::OnValueMessage, value.get())) continue;
        values.push_back(std::move(value));
    }
    for (const auto& value : values) Fit(*value);
}

void ValueFit::Fit(Value& value) {
    if (!value.control) return;
    const std::string text = HeldText(value.control);
    // An empty text fits anywhere; without a device to measure on, a value keeps its template's place.
    if (text.empty() || !measuring) {
        Restore(value);
        return;
    }
    const std::vector<std::string> lines = TextLines(text);
    HDC dc = measuring;
    HGDIOBJ previous = SelectObject(dc, MeasuringFont(value.templateFont));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    int needed = 0;
    for (const std::string& line : lines) needed = std::max(needed, LineWidth(dc, line, value.templateStyle));
    const LONG lineHeight = std::max(1L, metrics.tmHeight);
    const auto visibleLines = static_cast<std::size_t>(std::max(1L, value.clientHeight / lineHeight));
    const bool allLines = lines.size() <= visibleLines;
    if (allLines && needed <= value.clientWidth) {
        SelectObject(dc, previous);
        Restore(value);
        return;
    }

    const FitBox own = Box(value.templateRect);
    const FitBox room = RowRoom(own, Neighbours(value), RoomInside(value.templateRect), gap);
    RECT rect = Rect(Widen(own, needed - value.clientWidth, AlignmentOf(value.templateStyle), room));
    const int border = (value.templateRect.right - value.templateRect.left) - value.clientWidth;
    const int width = (rect.right - rect.left) - border;
    HFONT narrow = nullptr;
    if (needed > width && lines.size() == 1 && visibleLines == 1 && IsNumberText(text)) {
        narrow = NarrowFont(dc, value.templateFont, metrics, text, value.templateStyle, {width, value.clientHeight});
        if (narrow) {
            // On the line of its label: the same baseline, as far as the control's height allows.
            SelectObject(dc, narrow);
            TEXTMETRICA narrowMetrics{};
            GetTextMetricsA(dc, &narrowMetrics);
            rect.top += std::clamp(metrics.tmAscent - narrowMetrics.tmAscent, 0L,
                                   std::max(0L, value.clientHeight - narrowMetrics.tmHeight));
        }
    }
    SelectObject(dc, previous);

    const bool whole = allLines && (needed <= width || narrow);
    const LONG style = value.templateStyle | SS_NOTIFY | (whole ? 0 : SS_ENDELLIPSIS);
    Place(value, rect, narrow ? narrow : value.templateFont, narrow, style, !whole);
    ShowTip(value, WithoutFinalLineFeeds(text));
}

void ValueFit::Restore(Value& value) {
    Place(value, value.templateRect, value.templateFont, nullptr, value.templateStyle, false);
    RemoveTip(value);
}

void ValueFit::Place(Value& value, const RECT& rect, HFONT font, HFONT narrowFont, LONG style, bool ownPaint) {
    bool changed = false;
    const RECT current = RectIn(value.control, dialog);
    if (!EqualRect(&current, &rect)) {
        SetWindowPos(value.control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        changed = true;
    }
    if (reinterpret_cast<HFONT>(SendMessageA(value.control, WM_GETFONT, 0, 0)) != font) {
        SendMessageA(value.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        changed = true;
    }
    // Deleted only once the control no longer draws with it.
    if (value.narrowFont && value.narrowFont != narrowFont) DeleteObject(value.narrowFont);
    value.narrowFont = narrowFont;
    if (GetWindowLongA(value.control, GWL_STYLE) != style) {
        SetWindowLongA(value.control, GWL_STYLE, style);
        changed = true;
    }
    changed = changed || value.ownPaint != ownPaint;
    value.ownPaint = ownPaint;
    if (changed || ownPaint) InvalidateRect(value.control, nullptr, TRUE);
}

// Made for the first value that does not fit: most dialogs never need one. Its owner is the dialog's
// top-level window; it goes when the dialog does.
HWND ValueFit::Tooltip() {
    if (tooltip) return tooltip;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr,
                              nullptr);
    // A maximum width lets a tip show the value's lines as lines.
    if (tooltip) SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
    return tooltip;
}

void ValueFit::ShowTip(Value& value, const std::string& text) {
    if (!Tooltip()) return;
    TTTOOLINFOA tool{};
    // The size that every version of the control library takes.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(value.control);
    tool.lpszText = const_cast<char*>(text.c_str());
    if (value.tipped)
        SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    else
        value.tipped = SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

void ValueFit::RemoveTip(Value& value) {
    if (!tooltip || !value.tipped) return;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(value.control);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    value.tipped = false;
}

// The inside of the innermost group box that holds the value, or of the dialog.
FitBox ValueFit::RoomInside(const RECT& rect) const {
    std::vector<FitBox> groups;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsGroupBox(child)) groups.push_back(Box(RectIn(child, dialog)));
    RECT client{};
    GetClientRect(dialog, &client);
    const int group = InnermostGroup(Box(rect), groups);
    FitBox inside = group >= 0 ? groups[static_cast<std::size_t>(group)] : Box(client);
    inside.left += inset;
    inside.right -= inset;
    return inside;
}

// Every other shown control where it stands now, but the group boxes that hold the value.
std::vector<FitBox> ValueFit::Neighbours(const Value& value) const {
    std::vector<FitBox> neighbours;
    const FitBox own = Box(value.templateRect);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == value.control || !(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        const FitBox box = Box(RectIn(child, dialog));
        const bool holdsValue = InnermostGroup(own, {box}) == 0;
        if (IsGroupBox(child) && holdsValue) continue;
        neighbours.push_back(box);
    }
    return neighbours;
}

// The static's own way of drawing, but each line that does not fit ends with an ellipsis, and so
// does the last line shown when more lines follow.
void ValueFit::PaintLines(const Value& value, HDC dc) {
    RECT client{};
    GetClientRect(value.control, &client);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(value.control), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(value.control)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ previous =
        SelectObject(dc, MeasuringFont(reinterpret_cast<HFONT>(SendMessageA(value.control, WM_GETFONT, 0, 0))));
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(value.control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const LONG lineHeight = std::max(1L, metrics.tmHeight);
    const std::vector<std::string> lines = TextLines(HeldText(value.control));
    const std::size_t visibleLines = static_cast<std::size_t>(std::max(1L, client.bottom / lineHeight));
    const LONG style = GetWindowLongA(value.control, GWL_STYLE);
    UINT format = LineFormat(style) | DT_END_ELLIPSIS;
    if (AlignmentOf(style) == TextAlignment::Centre) format |= DT_CENTER;
    if (AlignmentOf(style) == TextAlignment::Right) format |= DT_RIGHT;
    for (std::size_t i = 0; i < lines.size() && i < visibleLines; ++i) {
        std::string line = lines[i];
        if (i + 1 == visibleLines && lines.size() > visibleLines) line += kMoreLines;
        const LONG top = static_cast<LONG>(i) * lineHeight;
        RECT place{client.left, top, client.right, top + lineHeight};
        DrawTextA(dc, line.c_str(), static_cast<int>(line.size()), &place, format);
    }
    SelectObject(dc, previous);
}

bool ValueFit::OnValueMessage(void* data, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) {
    auto& value = *static_cast<Value*>(data);
    switch (message) {
    case WM_SETTEXT: {
        // The new text is drawn at the next paint, once fitted: a static draws a new text at once, its
        // own way, which the fit may change straight after, and a window that has not been painted
        // yet draws it again with everything else.
        const bool quiet = (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (quiet) SendMessageA(window, WM_SETREDRAW, FALSE, 0);
        result = CallWindowOwnProcedure(window, message, wParam, lParam);
        if (quiet) SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        value.owner->Fit(value);
        if (quiet) InvalidateRect(window, nullptr, TRUE);
        return true;
    }
    case WM_PAINT:
        if (!value.ownPaint) return false;
        {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintLines(value, dc);
            EndPaint(window, &paint);
        }
        result = 0;
        return true;
    case WM_PRINTCLIENT:
        if (!value.ownPaint) return false;
        PaintLines(value, reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    case WM_NCDESTROY:
        UnhookWindow(window);
        value.control = nullptr;
        // The dialog is going; a top-level window that goes first has taken the tooltip along.
        if (value.owner->tooltip && IsWindow(value.owner->tooltip)) DestroyWindow(value.owner->tooltip);
        value.owner->tooltip = nullptr;
        return false;
    default:
        return false;
    }
}
