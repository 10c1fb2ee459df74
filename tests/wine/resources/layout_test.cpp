// Every dialog template of the program, laid out by the running system in the fonts it names: each
// text of a static control or button fits the room its control leaves for it, measured in the
// control's own font; a control that meets a group box lies inside it; each page's controls lie
// inside the page host's display area. The templates are read from nimbel.exe itself. The test run
// runs it at 96 dpi, tests/e2e/scales/at_each_scale.sh at 120, 144 and 192 dpi without the line
// heights, which are those of 96 dpi.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/page_tab_ctrl.h"

namespace {

constexpr int kGroupLabelInset = 7;
constexpr int kCheckBoxDesignWidth = 12;  // at 96 dpi, plus one pixel

HMODULE Program() {
    static const HMODULE module = LoadLibraryExA((std::string("Z:") + NIMBEL_PROGRAM).c_str(), nullptr,
                                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    return module;
}

BOOL CALLBACK CollectTemplate(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(ids)->push_back(LOWORD(name));
    return TRUE;
}

std::vector<WORD> TemplateIds() {
    std::vector<WORD> ids;
    if (Program()) EnumResourceNamesA(Program(), RT_DIALOG, CollectTemplate, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::vector<BYTE> ProgramTemplate(WORD id) {
    HRSRC resource = FindResourceA(Program(), MAKEINTRESOURCEA(id), RT_DIALOG);
    if (!resource) return {};
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(Program(), resource)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(Program(), resource));
}

// An extended template starts with version 1 and the signature 0xFFFF; its style is at offset 12.
size_t StyleOffset(const std::vector<BYTE>& bytes) {
    return bytes.size() >= 16 && bytes[2] == 0xFF && bytes[3] == 0xFF ? 12 : 0;
}

DWORD StyleOf(const std::vector<BYTE>& bytes) {
    DWORD style = 0;
    if (bytes.size() >= sizeof style) memcpy(&style, bytes.data() + StyleOffset(bytes), sizeof style);
    return style;
}

// The program's template, hidden, and created even without the control classes that only the running
// program registers (the hosted ping control): those controls are left out.
std::vector<BYTE> TestTemplate(WORD id) {
    std::vector<BYTE> bytes = ProgramTemplate(id);
    if (bytes.empty()) return bytes;
    const DWORD style = (StyleOf(bytes) & ~WS_VISIBLE) | DS_NOFAILCREATE;
    memcpy(bytes.data() + StyleOffset(bytes), &style, sizeof style);
    return bytes;
}

bool IsChildTemplate(WORD id) { return (StyleOf(ProgramTemplate(id)) & WS_CHILD) != 0; }

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

HWND CreateFromTemplate(WORD id, HWND parent) {
    const std::vector<BYTE> bytes = TestTemplate(id);
    if (bytes.empty()) return nullptr;
    return CreateDialogIndirectParamA(Program(), reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                      PlainDialog, 0);
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsClass(HWND window, const char* name) { return lstrcmpiA(ClassOf(window).c_str(), name) == 0; }

std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

RECT RectIn(HWND window, HWND reference) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Corners(const RECT& r) {
    std::ostringstream text;
    text << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
    return text.str();
}

std::string Name(HWND control) {
    std::ostringstream name;
    name << "control " << static_cast<short>(GetDlgCtrlID(control)) << " (" << ClassOf(control) << " \""
         << TextOf(control) << "\")";
    return name.str();
}

// Where a control's class draws its text: the DrawText format and the part of the client area left
// for the text once borders, check boxes and insets are drawn.
struct TextRoom {
    UINT format;
    RECT room;
};

// Half the width of a digit separates a check box's box from its text.
int HalfDigitWidth(HDC dc) {
    INT width = 0;
    GetCharWidth32A(dc, '0', '0', &width);
    return width / 2;
}

std::optional<TextRoom> StaticTextRoom(HWND control, LONG style) {
    TextRoom text{DT_WORDBREAK | DT_EXPANDTABS, {}};
    switch (style & SS_TYPEMASK) {
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: break;
    case SS_SIMPLE: text.format = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: text.format = DT_EXPANDTABS; break;
    default: return std::nullopt;  // pictures, frames, owner-drawn
    }
    // A text static with a centred image draws one line, centred vertically.
    if (style & SS_CENTERIMAGE) text.format = DT_SINGLELINE;
    if (style & SS_NOPREFIX) text.format |= DT_NOPREFIX;
    GetClientRect(control, &text.room);
    return text;
}

std::optional<TextRoom> ButtonTextRoom(HWND control, LONG style, HDC dc) {
    if (style & (BS_ICON | BS_BITMAP)) return std::nullopt;
    TextRoom text{static_cast<UINT>((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE), {}};
    GetClientRect(control, &text.room);
    const LONG type = style & BS_TYPEMASK;
    switch (type) {
    case BS_GROUPBOX:
        text.format = DT_SINGLELINE;
        InflateRect(&text.room, -kGroupLabelInset, 0);
        return text;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        if (!(style & BS_PUSHLIKE)) {
            const int box = MulDiv(kCheckBoxDesignWidth, GetDeviceCaps(dc, LOGPIXELSX), 96) + 1 + HalfDigitWidth(dc);
            if (style & BS_LEFTTEXT)
                text.room.right -= box;
            else
                text.room.left += box;
            return text;
        }
        [[fallthrough]];
    case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: {
        // The 3D border, and the default button's frame around it.
        const int frame = type == BS_DEFPUSHBUTTON ? 1 : 0;
        InflateRect(&text.room, -GetSystemMetrics(SM_CXEDGE) - frame, -GetSystemMetrics(SM_CYEDGE) - frame);
        return text;
    }
    default: return std::nullopt;  // owner-drawn and user buttons draw their own
    }
}

struct Fit {
    SIZE needed;  // as the control breaks it into lines
    SIZE room;
    LONG lineWidth;  // the whole text on one line
    bool Fits() const { return needed.cx <= room.cx && needed.cy <= room.cy; }
};

// Nothing for a control whose class draws no text of the template, or whose text is empty.
std::optional<Fit> MeasureText(HWND control) {
    const std::string text = TextOf(control);
    if (text.empty()) return std::nullopt;
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    HDC dc = GetDC(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    std::optional<TextRoom> room;
    if (IsClass(control, "Static")) room = StaticTextRoom(control, style);
    if (IsClass(control, "Button")) room = ButtonTextRoom(control, style, dc);
    std::optional<Fit> fit;
    if (room) {
        RECT needed{0, 0, room->room.right - room->room.left, 0};
        DrawTextA(dc, text.c_str(), -1, &needed, room->format | DT_CALCRECT);
        RECT line{};
        DrawTextA(dc, text.c_str(), -1, &line, (room->format & DT_NOPREFIX) | DT_SINGLELINE | DT_CALCRECT);
        fit = Fit{{needed.right - needed.left, needed.bottom - needed.top},
                  {room->room.right - room->room.left, room->room.bottom - room->room.top},
                  line.right - line.left};
    }
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return fit;
}

bool IsGroupBox(HWND control) {
    return IsClass(control, "Button") && (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Program(), nullptr) << "cannot read " << NIMBEL_PROGRAM;
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(host); }

    HWND host = nullptr;
};

class TemplateLayoutTest : public LayoutTest, public testing::WithParamInterface<WORD> {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        dialog = CreateFromTemplate(GetParam(), host);
        ASSERT_NE(dialog, nullptr) << "template " << GetParam() << " cannot be created: " << GetLastError();
    }
    void TearDown() override {
        DestroyWindow(dialog);
        LayoutTest::TearDown();
    }

    HWND dialog = nullptr;
};

TEST_P(TemplateLayoutTest, EveryTextFitsItsControl) {
    int measured = 0;
    for (HWND control : Controls(dialog)) {
        const std::optional<Fit> fit = MeasureText(control);
        if (!fit) continue;
        ++measured;
        EXPECT_TRUE(fit->Fits()) << Name(control) << " needs " << fit->needed.cx << " x " << fit->needed.cy
                                 << " px (" << fit->lineWidth << " px on one line), its control leaves "
                                 << fit->room.cx << " x " << fit->room.cy;
    }
    EXPECT_GT(measured, 0) << "no text to measure";
}

TEST_P(TemplateLayoutTest, ControlsThatMeetAGroupBoxLieInsideIt) {
    const std::vector<HWND> controls = Controls(dialog);
    for (HWND group : controls) {
        if (!IsGroupBox(group)) continue;
        const RECT frame = RectIn(group, dialog);
        for (HWND control : controls) {
            RECT rect = RectIn(control, dialog), overlap;
            if (control == group || !IntersectRect(&overlap, &frame, &rect)) continue;
            EXPECT_TRUE(Contains(frame, rect)) << Name(control) << " at " << Corners(rect) << " crosses the edge of "
                                               << Name(group) << " at " << Corners(frame);
        }
    }
}

std::string TemplateName(const testing::TestParamInfo<WORD>& info) { return "Template" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(Program, TemplateLayoutTest, testing::ValuesIn(TemplateIds()), TemplateName);

// The main window's template holds the page host; every child template is one of its pages.
WORD PageHostTemplate() {
    for (WORD id : TemplateIds()) {
        if (IsChildTemplate(id)) continue;
        HWND dialog = CreateFromTemplate(id, nullptr);
        const bool hostsPages = dialog && FindWindowExA(dialog, nullptr, WC_TABCONTROLA, nullptr);
        if (dialog) DestroyWindow(dialog);
        if (hostsPages) return id;
    }
    return 0;
}

std::vector<WORD> PageTemplateIds() {
    std::vector<WORD> pages;
    for (WORD id : TemplateIds())
        if (IsChildTemplate(id)) pages.push_back(id);
    return pages;
}

class PageLayoutTest : public LayoutTest, public testing::WithParamInterface<WORD> {};

// Placed by the page host as the program places it, each shown control lies inside the tab control's
// display area, below the tabs and inside its border; the host grows for a page larger than it. The tab control is measured in the main
// window's font and the page in its own, so the two fit only where both faces have the line heights
// the templates were laid out in (TemplateFacesHaveTheirLineHeights).
TEST_P(PageLayoutTest, ControlsLieInsideThePageHost) {
    const WORD mainTemplate = PageHostTemplate();
    ASSERT_NE(mainTemplate, 0) << "no template holds a tab control";
    HWND mainWindow = CreateFromTemplate(mainTemplate, nullptr);
    ASSERT_NE(mainWindow, nullptr);
    HWND tabs = FindWindowExA(mainWindow, nullptr, WC_TABCONTROLA, nullptr);
    ASSERT_NE(tabs, nullptr);
    CPageTabCtrl pageHost;
    pageHost.Attach(tabs);
    HWND page = CreateFromTemplate(GetParam(), tabs);
    ASSERT_NE(page, nullptr);
    pageHost.AddPage("Page", page);

    RECT display;
    GetClientRect(tabs, &display);
    TabCtrl_AdjustRect(tabs, FALSE, &display);
    std::vector<std::string> outside;
    for (HWND control : Controls(page)) {
        if (!(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)) continue;
        const RECT rect = RectIn(control, tabs);
        if (!Contains(display, rect)) outside.push_back(Name(control) + " at " + Corners(rect));
    }
    DestroyWindow(mainWindow);
    std::string list;
    for (const std::string& control : outside) list += "\n  " + control;
    EXPECT_TRUE(outside.empty()) << "outside the tab's display area " << Corners(display) << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Program, PageLayoutTest, testing::ValuesIn(PageTemplateIds()), TemplateName);

TEST_F(LayoutTest, ProgramCarriesItsMainWindowTemplate) {
    const std::vector<WORD> ids = TemplateIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 102), ids.end());
}

// The line heights at 8 points and 96 dpi that the templates were laid out in: Windows' MS Sans Serif
// (which "MS Shell Dlg" stands for) and Windows' Arial.
TEST_F(LayoutTest, TemplateFacesHaveTheirLineHeights) {
    struct LineHeight {
        const char* face;
        LONG pixels;
    };
    const LineHeight cases[] = {{"MS Sans Serif", 13}, {"MS Shell Dlg", 13}, {"Arial", 14}};
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (dpi != 96) {
        ReleaseDC(nullptr, dc);
        FAIL() << "the heights are those of 96 dpi, the display has " << dpi;
    }
    for (const LineHeight& expected : cases) {
        HFONT font = CreateFontA(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                 0, expected.face);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, previous);
        DeleteObject(font);
        EXPECT_EQ(metrics.tmHeight, expected.pixels) << expected.face << " 8";
    }
    ReleaseDC(nullptr, dc);
}

// The caption's close box draws its symbol in this font.
TEST_F(LayoutTest, CaptionSymbolFontIsInstalled) {
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    EXPECT_STREQ(face, "Marlett");
}

}  // namespace
