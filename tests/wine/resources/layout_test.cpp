// Every dialog template of the program, laid out by the running system in the fonts it names: each
// text of a static control or button fits the room its control leaves for it, measured in the
// control's own font; a control that meets a group box lies inside it; each page's controls lie
// inside the page host's display area. The templates are read from nimbel.exe itself. Then the pages
// and the DHCP dialog as the program makes them, showing the widest values a user can meet: no value
// is shown wrong. The test run runs it at 96 dpi, tests/e2e/scales/at_each_scale.sh at 120, 144 and
// 192 dpi without the line heights, which are those of 96 dpi.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/page_tab_ctrl.h"
#include "pages/general/general_page.h"
#include "pages/netcheck/netcheck_page.h"
#include "pages/netcheck/netcheck_texts.h"
#include "pages/statistics/ext_statistics_page.h"
#include "pages/statistics/statistics_page.h"
#include "resources/resource.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"
#include "tests/wine/support/wait.h"
#include "tests/wine/support/window_rect.h"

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

// ---- The widest values a user can meet, as the program's own pages show them ----

constexpr char kWidestFixture[] = "tests/wine/resources/fixtures/widest_values.json";
constexpr char kInstance[] = "Quenlar QN7477 Gigabit Adapter";
constexpr char kCounter[] = "18446744073709551615";
constexpr DWORD kShownWithinMs = 20000;
// The fixture's leases: Wed Dec 23 and Wed Dec 30 2026, 23:58:58 UTC.
constexpr std::time_t kLeaseObtained = 1798070338;
constexpr std::time_t kLeaseExpires = 1798675138;

// Whole: every character shows (numbers, and the lease lines with their year); otherwise a text that
// does not fit ends with an ellipsis.
enum class Shown { Whole, WholeOrEllipsis };

struct ValueCase {
    int id;
    std::string text;
    Shown shown;
};

std::string CtimeText(std::time_t time) { return std::ctime(&time); }

// 63 characters, the longest a host name's label can be.
std::string LongestHostName() {
    std::string name;
    for (int i = 0; i < 63; ++i) name += i % 2 ? 'w' : 'm';
    return name;
}

const std::vector<ValueCase> kGeneralValues = {
    {IDC_HOST_NAME, LongestHostName(), Shown::WholeOrEllipsis},
    {IDC_DOMAIN, std::string(51, 'w') + ".example.lan", Shown::WholeOrEllipsis},
    {IDC_IP_ADDRESS, "2001:db8:dddd:dddd:dddd:dddd:dddd:dddd", Shown::WholeOrEllipsis},
    {IDC_MAC_ADDRESS, "DD:DD:DD:DD:DD:DD", Shown::WholeOrEllipsis},
    {IDC_SUBNET_MASK, "255.255.255.255", Shown::WholeOrEllipsis},
    {IDC_WINS_SERVER, "255.255.255.255", Shown::WholeOrEllipsis},
    {IDC_GATEWAY, "fe80::dddd:dddd:dddd:dddd", Shown::WholeOrEllipsis},
    {IDC_DNS_SERVERS, "255.255.255.255\n2001:db8:dddd:dddd:dddd:dddd:dddd:dddd\n255.255.255.253\n255.255.255.252\n",
     Shown::WholeOrEllipsis},
    {IDC_DHCP_STATE, "Disabled", Shown::WholeOrEllipsis},
    {IDC_HARDWARE_STATUS, "This device cannot find enough free resources that it can use.", Shown::WholeOrEllipsis},
    {IDC_IRQ, "-2147483648", Shown::Whole},
    {IDC_IO_RANGE, "DDDDDDDD - DDDDDDFC", Shown::WholeOrEllipsis},
    {IDC_MEMORY_RANGE, "DDDDDDC0 - DDDDDDDF", Shown::WholeOrEllipsis},
};

const std::vector<ValueCase> kDhcpValues = {
    {IDC_DHCP_SERVER, "255.255.255.255", Shown::WholeOrEllipsis},
    {IDC_LEASE_OBTAINED, CtimeText(kLeaseObtained), Shown::Whole},
    {IDC_LEASE_EXPIRES, CtimeText(kLeaseExpires), Shown::Whole},
};

std::vector<ValueCase> StatisticsValues(bool extended) {
    std::vector<ValueCase> values = {
        {IDC_CONNECTION_STATUS, "Disconnected", Shown::WholeOrEllipsis},
        {IDC_LINE_SPEED, "214748 Mbps / Half Duplex", Shown::WholeOrEllipsis}};
    std::vector<int> counters = {IDC_PACKETS_SENT, IDC_PACKETS_RECEIVED, IDC_ONE_COLLISION, IDC_MORE_COLLISIONS,
                                 IDC_ALIGNMENT_ERRORS, IDC_NO_BUFFER};
    if (extended)
        counters.insert(counters.end(), {IDC_MAX_COLLISIONS, IDC_UNDERRUNS, IDC_LATE_COLLISIONS, IDC_DEFERRED,
                                         IDC_CRC_ERRORS});
    for (int id : counters) values.push_back({id, kCounter, Shown::Whole});
    return values;
}

// Counts as a continuous run can reach them, the largest rate a pass can give, and the longest status.
const std::vector<ValueCase> kNetCheckValues = {
    {IDC_SENT, "2147483647", Shown::Whole},          {IDC_RECEIVED, "2147483647", Shown::Whole},
    {IDC_TIMEOUTS, "2147483647", Shown::Whole},      {IDC_MINIMUM, "2147483647", Shown::Whole},
    {IDC_MAXIMUM, "2147483647", Shown::Whole},       {IDC_AVERAGE, "2147483647", Shown::Whole},
    {IDC_AVG_SEND, "34359738.0 Mbps", Shown::WholeOrEllipsis},
    {IDC_AVG_RECEIVE, "34359738.0 Mbps", Shown::WholeOrEllipsis},
    {IDC_STATUS, kPingUnavailableStatus, Shown::WholeOrEllipsis},
};

std::string WithoutFinalLineFeeds(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(WithoutFinalLineFeeds(text));
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Whether `text` shows whole in `control`'s font and client area: each line on one line, and as many
// lines as the control has room for.
bool ShowsWhole(HWND control, const std::string& text) {
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const std::vector<std::string> lines = Lines(text);
    bool whole = static_cast<LONG>(lines.size()) * metrics.tmHeight <= client.bottom;
    for (const std::string& line : lines) {
        RECT measured{};
        DrawTextA(dc, line.c_str(), -1, &measured, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
        whole = whole && measured.right - measured.left <= client.right;
    }
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return whole;
}

struct TipSearch {
    HWND dialog;
    std::vector<HWND> found;
};

// A tooltip control's owner is a top-level window: the dialog's own are those whose tools it holds.
BOOL CALLBACK CollectTip(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<TipSearch*>(context);
    if (!IsClass(window, TOOLTIPS_CLASSA)) return TRUE;
    const auto tools = static_cast<UINT>(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0));
    for (UINT i = 0; i < tools; ++i) {
        TTTOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        if (SendMessageA(window, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool)) && tool.hwnd == search->dialog) {
            search->found.push_back(window);
            break;
        }
    }
    return TRUE;
}

// The tooltip controls that hold tools of the dialog.
std::vector<HWND> Tips(HWND dialog) {
    TipSearch search{dialog, {}};
    EnumThreadWindows(GetWindowThreadProcessId(dialog, nullptr), CollectTip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The control's tip text, or nothing when it has none. Read wide: the narrow message gives at most 80 bytes.
std::optional<std::string> TipText(HWND dialog, HWND control) {
    for (HWND tip : Tips(dialog)) {
        wchar_t text[1024] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        tool.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        char narrow[2048] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
        return std::string(narrow);
    }
    return std::nullopt;
}

// What is wrong with the value as `dialog` shows it, measured against the same control of
// `reference`, the bare template; empty when nothing is.
std::string ValueProblems(HWND dialog, HWND reference, const ValueCase& value) {
    HWND control = GetDlgItem(dialog, value.id);
    HWND original = GetDlgItem(reference, value.id);
    if (!control || !original) return "no control " + std::to_string(value.id);
    const std::string name = "control " + std::to_string(value.id) + " \"" + WithoutFinalLineFeeds(value.text) + "\"";
    if (TextOf(control) != value.text) return name + " shows \"" + TextOf(control) + "\" instead";
    std::string problems;
    const auto problem = [&](const std::string& what) { problems += "\n  " + name + ": " + what; };
    const RECT rect = RectIn(control, dialog);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const std::optional<std::string> tip = TipText(dialog, control);
    const RECT templateRect = RectIn(original, reference);
    if (ShowsWhole(original, value.text)) {
        if (!EqualRect(&rect, &templateRect) || style != GetWindowLongA(original, GWL_STYLE))
            problem("fits its template's control, yet its control changed");
        if (tip) problem("fits, yet has a tooltip");
        return problems;
    }
    const bool whole = ShowsWhole(control, value.text);
    if (value.shown == Shown::Whole && !whole) problem("does not show whole in its control's font");
    if (!whole && !(style & SS_ELLIPSISMASK)) problem("is cut without an ellipsis");
    if (tip != WithoutFinalLineFeeds(value.text)) problem("has the tooltip \"" + tip.value_or("(none)") + "\"");
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(dialog, &centre);
    if (SendMessageA(control, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)) == HTTRANSPARENT)
        problem("lets the mouse through to the dialog, so its tooltip never shows");
    // Widened into free room only: inside the group boxes that held it, over no other control.
    for (HWND other : Controls(dialog)) {
        if (other == control || !(GetWindowLongA(other, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT otherRect = RectIn(other, dialog), overlap;
        if (IsGroupBox(other) && Contains(otherRect, templateRect)) {
            if (!Contains(otherRect, rect)) problem("at " + Corners(rect) + " leaves " + Name(other));
        } else if (IntersectRect(&overlap, &otherRect, &rect)) {
            problem("at " + Corners(rect) + " covers " + Name(other));
        }
    }
    RECT client;
    GetClientRect(dialog, &client);
    if (!Contains(client, rect)) problem("at " + Corners(rect) + " leaves the dialog");
    if (Tips(dialog).size() != 1) problem(std::to_string(Tips(dialog).size()) + " tooltip controls on the dialog");
    return problems;
}

struct CaptionSearch {
    const char* caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<CaptionSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || TextOf(window) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

// Other test programs may show the same dialog at the same time.
HWND ShownWindowOfThisProcess(const char* caption) {
    CaptionSearch search{caption};
    EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class WidestValuesTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        simulator = std::make_unique<SimulatorSession>(kWidestFixture);
    }
    void TearDown() override {
        simulator.reset();
        OleUninitialize();
        LayoutTest::TearDown();
    }

    // Every value of the page, against the page's template.
    void ExpectShownRight(HWND page, WORD templateId, const std::vector<ValueCase>& values) {
        HWND reference = CreateFromTemplate(templateId, host);
        ASSERT_NE(reference, nullptr);
        for (const ValueCase& value : values) EXPECT_EQ(ValueProblems(page, reference, value), "");
        DestroyWindow(reference);
    }
    static bool ShowsTexts(HWND page, const std::vector<ValueCase>& values) {
        return std::all_of(values.begin(), values.end(),
                           [&](const ValueCase& value) { return TextOf(GetDlgItem(page, value.id)) == value.text; });
    }

    std::unique_ptr<SimulatorSession> simulator;
};

TEST_F(WidestValuesTest, TheGeneralPageAndItsDhcpDialogShowNoValueWrong) {
    CGeneralPage page;
    ASSERT_TRUE(page.Create(host));
    ASSERT_TRUE(PumpUntil([&] { return ShowsTexts(page.Handle(), kGeneralValues); }, kShownWithinMs));
    ExpectShownRight(page.Handle(), IDD_GENERAL, kGeneralValues);

    // The dialog is modal: it is looked at from another thread while this one runs its loop.
    HWND reference = CreateFromTemplate(IDD_DHCP_INFO, host);
    ASSERT_NE(reference, nullptr);
    std::vector<std::string> problems;
    bool closed = false;
    std::thread watcher([&] {
        HWND dialog = nullptr;
        WaitUntil([&] { return (dialog = ShownWindowOfThisProcess("DHCP Information")) != nullptr; }, kShownWithinMs);
        if (!dialog) return;
        for (const ValueCase& value : kDhcpValues) problems.push_back(ValueProblems(dialog, reference, value));
        closed = PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0) != FALSE;
    });
    HWND info = GetDlgItem(page.Handle(), IDC_DHCP_INFO);
    SendMessageA(page.Handle(), WM_COMMAND, MAKEWPARAM(IDC_DHCP_INFO, BN_CLICKED), reinterpret_cast<LPARAM>(info));
    watcher.join();
    DestroyWindow(reference);
    ASSERT_TRUE(closed) << "no DHCP dialog showed";
    for (const std::string& problem : problems) EXPECT_EQ(problem, "");
}

class WidestStatisticsTest : public WidestValuesTest, public testing::WithParamInterface<bool> {};

TEST_P(WidestStatisticsTest, ThePageShowsNoValueWrong) {
    const bool extended = GetParam();
    std::unique_ptr<StatisticsPageBase> page;
    if (extended)
        page = std::make_unique<CExtStatisticsPage>();
    else
        page = std::make_unique<CStatisticsPage>();
    ASSERT_TRUE(page->Create(host));
    page->SetInstanceName(kInstance);
    page->SampleStatistics();
    const std::vector<ValueCase> values = StatisticsValues(extended);
    ASSERT_TRUE(PumpUntil([&] { return ShowsTexts(page->Handle(), values); }, kShownWithinMs));
    ExpectShownRight(page->Handle(), extended ? IDD_EXT_STATISTICS : IDD_STATISTICS, values);
}

INSTANTIATE_TEST_SUITE_P(Pages, WidestStatisticsTest, testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "Extended" : "Basic"; });

// The page's figures come from its workers; they are written into its controls as its exchange does.
TEST_F(WidestValuesTest, TheNetCheckPageShowsNoValueWrong) {
    CNetCheckPage page;
    ASSERT_TRUE(page.Create(host));
    for (const ValueCase& value : kNetCheckValues)
        SetWindowTextA(GetDlgItem(page.Handle(), value.id), value.text.c_str());
    ExpectShownRight(page.Handle(), IDD_NETCHECK, kNetCheckValues);
}

// A value that fits again after one that did not is back as the template placed it, without a tooltip.
TEST_F(WidestValuesTest, AValueThatFitsAgainIsAsTheTemplateMadeIt) {
    CNetCheckPage page;
    ASSERT_TRUE(page.Create(host));
    const std::vector<ValueCase> small = {{IDC_SENT, "4", Shown::Whole}, {IDC_STATUS, kReadyStatus, Shown::Whole}};
    for (const ValueCase& value : kNetCheckValues)
        SetWindowTextA(GetDlgItem(page.Handle(), value.id), value.text.c_str());
    for (const ValueCase& value : small) SetWindowTextA(GetDlgItem(page.Handle(), value.id), value.text.c_str());
    ExpectShownRight(page.Handle(), IDD_NETCHECK, small);
}

}  // namespace
