// The running program as the screen shows it, at the display scale of the prefix it runs in: a picture
// of every tab, for a person to compare with the templates' rectangles, written as BMP files to
// build/logs/screenshots/dpi-NNN/; and what every scale must show. The common controls of version 6
// draw the window; each page fills the tab's display area and shows the tab's body up to its edges;
// the page's controls, the tab and the buttons lie where they can be seen; the banner is the picture
// made for the scale, where its control is, and spans the window; the pages' icons have the scale's
// icon size. scripts/test.sh runs these at 96 dpi, tests/e2e/scales/at_each_scale.sh at the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/modules.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"
#include "tests/wine/support/window_rect.h"

namespace e2e {
namespace {

constexpr DWORD kTextsTimeoutMs = 30000;
constexpr int kConnectionStatusId = 1041;
// Controls below the banner may overlap its lowest rows.
constexpr double kBannerShare = 0.9;
constexpr int kButtonsBelowTab[] = {8, 57670, 1};  // Hide, Help, Exit

// The banner pictures and the scales they are made for, as the program carries them.
struct BannerPicture {
    int resourceId;
    UINT percent;
};
constexpr BannerPicture kBanners[] = {{143, 100}, {144, 125}, {145, 150}, {146, 200}};

struct PictureCase {
    const char* name;
    const char* fixture;  // relative to the source tree
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

UINT WindowDpi(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow) return dpiForWindow(window);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

int MetricAt(int index, UINT dpi) {
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi = reinterpret_cast<MetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetricsForDpi")));
    return metricsForDpi ? metricsForDpi(index, dpi) : MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), 96);
}

std::string ScaleFolder(UINT dpi) {
    std::ostringstream name;
    name << NIMBEL_BINARY_DIR << "/../logs/screenshots/dpi-" << std::setw(3) << std::setfill('0') << dpi;
    return WindowsPath(name.str());
}

std::string PicturePath(UINT dpi, const std::string& name) {
    const std::string folder = ScaleFolder(dpi);
    // Each level once; an existing folder is fine.
    for (size_t slash = folder.find('\\', 3); slash != std::string::npos; slash = folder.find('\\', slash + 1))
        CreateDirectoryA(folder.substr(0, slash).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name + ".bmp";
}

RECT ScreenRect(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

RECT ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

std::string Name(HWND control) {
    std::ostringstream name;
    name << "control " << static_cast<short>(GetDlgCtrlID(control)) << " (" << ClassName(control) << " \""
         << WindowText(control) << "\")";
    return name.str();
}

bool OneColour(const std::vector<DWORD>& colours) {
    return std::adjacent_find(colours.begin(), colours.end(), std::not_equal_to<>()) == colours.end();
}

bool IsStaticOfType(HWND window, LONG type) {
    return ClassName(window) == "Static" && (GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK) == type;
}

// The picture static of the main window.
HWND FindBanner(HWND window) {
    for (HWND child : ChildWindows(window))
        if (GetParent(child) == window && IsStaticOfType(child, SS_BITMAP)) return child;
    return nullptr;
}

// The banner made for the smallest scale at least as large as the window's.
int BannerFor(UINT dpi) {
    for (const BannerPicture& banner : kBanners)
        if (banner.percent * 96 >= dpi * 100) return banner.resourceId;
    return kBanners[std::size(kBanners) - 1].resourceId;
}

// Picture `id`'s colours row by row from the top, as the program file carries it.
std::vector<DWORD> BannerColours(int id, SIZE& size) {
    HMODULE program = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return {};
    std::vector<DWORD> colours;
    if (auto* banner = static_cast<HBITMAP>(LoadImageA(program, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0))) {
        BITMAP description{};
        GetObjectA(banner, sizeof description, &description);
        size = {description.bmWidth, description.bmHeight};
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = size.cx;
        header.biHeight = -size.cy;  // top-down rows
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        colours.resize(static_cast<size_t>(size.cx) * size.cy);
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, banner, 0, size.cy, colours.data(), reinterpret_cast<BITMAPINFO*>(&header),
                      DIB_RGB_COLORS) != size.cy)
            colours.clear();
        ReleaseDC(nullptr, screen);
        for (DWORD& colour : colours) colour &= 0xFFFFFF;
        DeleteObject(banner);
    }
    FreeLibrary(program);
    return colours;
}

// The share of the banner's pixels inside the window that the screen shows unchanged at the banner
// control's place. The picture is wider than the window, which cuts it.
double BannerOnScreen(HWND window, int id) {
    HWND control = FindBanner(window);
    SIZE size{};
    const std::vector<DWORD> expected = BannerColours(id, size);
    if (!control || expected.empty()) return 0;
    const RECT client = ClientOnScreen(window);
    const RECT place = ScreenRect(control);
    const RECT picture{place.left, place.top, place.left + size.cx, place.top + size.cy};
    RECT shownPart;
    if (!IntersectRect(&shownPart, &picture, &client)) return 0;
    const std::vector<DWORD> shown = ScreenColours(shownPart);
    const LONG width = shownPart.right - shownPart.left;
    if (shown.empty()) return 0;
    size_t same = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const LONG x = static_cast<LONG>(i) % width + shownPart.left - picture.left;
        const LONG y = static_cast<LONG>(i) / width + shownPart.top - picture.top;
        same += shown[i] == expected[static_cast<size_t>(y) * size.cx + x];
    }
    return static_cast<double>(same) / static_cast<double>(shown.size());
}

// The page the tab shows now.
HWND ShownPage(HWND tabs) {
    for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (PageShown(child)) return child;
    return nullptr;
}

std::vector<HWND> ShownControls(HWND page) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) controls.push_back(child);
    return controls;
}

// One run of the program on the demo fixture, its main window filled.
class ScaleTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath("simulator/fixtures/demo.json")));
        tabs = GetDlgItem(window, kPageHostId);
        ASSERT_NE(tabs, nullptr);
        titles = TabTitles(tabs);
        ASSERT_EQ(titles.size(), 4u);
        dpi = WindowDpi(window);
        // The pages after the first paint come in turn, Support last.
        ASSERT_NE(WaitForPage(window, kHomeLinkId, kStartTimeoutMs), nullptr) << Describe(program);
        HWND statistics = WaitForPage(window, kLineSpeedId, kStartTimeoutMs);
        ASSERT_TRUE(WaitUntil([&] { return !ControlText(statistics, kConnectionStatusId).empty(); }, kTextsTimeoutMs));
    }
    void TearDown() override {
        if (window) ExitWithTheExitButton();
    }

    HWND tabs = nullptr;
    std::vector<std::string> titles;
    UINT dpi = 96;
};

// The program asks for them in its manifest; Wine reports 5.81 from either copy, so the copy loaded
// tells: the side-by-side assembly of version 6.
TEST_F(ScaleTest, RunsWithTheCommonControlsOfVersionSix) {
    std::string loaded;
    for (const std::string& path : LoadedModules(program.ProcessId())) {
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.size() >= 12 && lower.compare(lower.size() - 12, 12, "comctl32.dll") == 0) loaded = lower;
    }
    ASSERT_FALSE(loaded.empty()) << "no comctl32.dll among the program's modules";
    EXPECT_NE(loaded.find("\\winsxs\\"), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos) << loaded;
}

// No strip of another colour: just inside the page's left, right and bottom edges the screen shows
// what the tab's body shows just outside them, wherever no control of the page covers the point.
TEST_F(ScaleTest, EveryPageFillsTheDisplayAreaOverTheTabsBody) {
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
        ASSERT_TRUE(ChooseTab(tabs, tab));
        HWND page = ShownPage(tabs);
        ASSERT_NE(page, nullptr) << titles[tab];
        RECT area{};
        ASSERT_TRUE(TabDisplayArea(tabs, area));
        const RECT place = RectIn(page, tabs);
        EXPECT_TRUE(EqualRect(&place, &area)) << titles[tab] << " at " << Corners(place) << ", the display area is "
                                              << Corners(area);
        // Saving the picture waits until the screen has settled; the colours are read after it.
        ASSERT_TRUE(SaveWindowPicture(window, PicturePath(dpi, "demo-" + titles[tab])));
        const RECT onScreen = ScreenRect(tabs);
        const std::vector<DWORD> shown = ScreenColours(onScreen);
        ASSERT_FALSE(shown.empty());
        const LONG width = onScreen.right - onScreen.left;
        const LONG height = onScreen.bottom - onScreen.top;
        // In the tab's client coordinates, which its window rectangle starts at: it has no frame of its own.
        auto colourAt = [&](POINT at) {
            POINT screen = at;
            MapWindowPoints(tabs, nullptr, &screen, 1);
            const LONG x = screen.x - onScreen.left, y = screen.y - onScreen.top;
            return x >= 0 && y >= 0 && x < width && y < height ? shown[static_cast<size_t>(y) * width + x] : 0xFFFFFFFFu;
        };

        std::vector<RECT> covered;
        for (HWND control : ShownControls(page)) covered.push_back(RectIn(control, tabs));
        struct Sample {
            POINT inside;
            POINT outside;
        };
        std::vector<Sample> samples;
        for (LONG y = area.top + 2; y < area.bottom - 2; ++y) {
            samples.push_back({{area.left + 1, y}, {area.left - 1, y}});
            samples.push_back({{area.right - 2, y}, {area.right, y}});
        }
        for (LONG x = area.left + 2; x < area.right - 2; ++x) samples.push_back({{x, area.bottom - 2}, {x, area.bottom}});
        int differing = 0;
        std::string first;
        for (const Sample& sample : samples) {
            const bool underControl = std::any_of(covered.begin(), covered.end(),
                                                  [&](const RECT& r) { return PtInRect(&r, sample.inside) != FALSE; });
            if (underControl) continue;
            const DWORD pageColour = colourAt(sample.inside);
            const DWORD bodyColour = colourAt(sample.outside);
            if (pageColour == bodyColour) continue;
            if (differing++ == 0) {
                std::ostringstream text;
                text << "at (" << sample.inside.x << ", " << sample.inside.y << ") the page shows " << std::hex
                     << pageColour << ", the tab's body beside it " << bodyColour;
                first = text.str();
            }
        }
        EXPECT_EQ(differing, 0) << titles[tab] << ": " << differing << " of " << samples.size()
                                << " points differ; first " << first;
    }
}

// Each shown control of each page inside the display area, the tab inside the window, the buttons
// under the tab and inside the window.
TEST_F(ScaleTest, EverythingLiesWhereItCanBeSeen) {
    RECT client{};
    GetClientRect(window, &client);
    const RECT host = RectIn(tabs, window);
    EXPECT_TRUE(Contains(client, host)) << "the tab at " << Corners(host) << " in a client area of " << Corners(client);
    for (int id : kButtonsBelowTab) {
        HWND button = GetDlgItem(window, id);
        ASSERT_NE(button, nullptr) << id;
        const RECT place = RectIn(button, window);
        EXPECT_TRUE(Contains(client, place)) << Name(button) << " at " << Corners(place);
        EXPECT_GE(place.top, host.bottom) << Name(button) << " at " << Corners(place) << ", the tab at " << Corners(host);
    }
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
        ASSERT_TRUE(ChooseTab(tabs, tab));
        HWND page = ShownPage(tabs);
        ASSERT_NE(page, nullptr) << titles[tab];
        RECT area{};
        ASSERT_TRUE(TabDisplayArea(tabs, area));
        for (HWND control : ShownControls(page)) {
            const RECT place = RectIn(control, tabs);
            EXPECT_TRUE(Contains(area, place)) << titles[tab] << ": " << Name(control) << " at " << Corners(place)
                                               << " outside the display area " << Corners(area);
        }
    }
}

// The icon statics take the size of the icon they show: the scale's large icon, from its own image.
TEST_F(ScaleTest, ThePagesIconsHaveTheScalesIconSize) {
    const SIZE expected{MetricAt(SM_CXICON, dpi), MetricAt(SM_CYICON, dpi)};
    int icons = 0;
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
        ASSERT_TRUE(ChooseTab(tabs, tab));
        HWND page = ShownPage(tabs);
        ASSERT_NE(page, nullptr) << titles[tab];
        for (HWND control : ShownControls(page)) {
            if (!IsStaticOfType(control, SS_ICON)) continue;
            ++icons;
            const RECT place = RectIn(control, page);
            EXPECT_EQ(place.right - place.left, expected.cx) << titles[tab] << ": " << Name(control);
            EXPECT_EQ(place.bottom - place.top, expected.cy) << titles[tab] << ": " << Name(control);
        }
    }
    EXPECT_EQ(icons, 4) << "one on each page";
}

// The banner made for the scale, at its control's place, from the window's left edge to past its right.
TEST_F(ScaleTest, TheBannerOfTheScaleSpansTheWindow) {
    HWND banner = FindBanner(window);
    ASSERT_NE(banner, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    const RECT place = RectIn(banner, window);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_GE(place.right, client.right) << "the banner at " << Corners(place) << ", the window's client area "
                                         << Corners(client);
    // The texts may come before the window's first paint reaches the screen.
    double shown = 0;
    WaitUntil([&] { return (shown = BannerOnScreen(window, BannerFor(dpi))) >= kBannerShare; }, kTextsTimeoutMs);
    EXPECT_GE(shown, kBannerShare) << "picture " << BannerFor(dpi) << " at " << dpi << " dpi";
}

class ScreenshotTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ScreenshotTest, EveryTab) {
    NimbelProcess program;
    ASSERT_TRUE(program.Start(ProgramPath(), SourcePath(GetParam().fixture))) << ProgramPath();
    HWND window = program.WaitForMainWindow(kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
    HWND tabs = GetDlgItem(window, kPageHostId);
    ASSERT_NE(WaitForPage(window, kHomeLinkId, kStartTimeoutMs), nullptr) << "the last page made after the first paint";
    HWND statistics = WaitForPage(window, kLineSpeedId, kStartTimeoutMs);
    // Once the statistics have come, the General page's texts have too.
    EXPECT_TRUE(WaitUntil([&] { return !ControlText(statistics, kConnectionStatusId).empty(); }, kTextsTimeoutMs));
    const std::vector<std::string> titles = TabTitles(tabs);
    ASSERT_FALSE(titles.empty());
    const UINT dpi = WindowDpi(window);
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
        ASSERT_TRUE(ChooseTab(tabs, tab));
        const std::string path = PicturePath(dpi, std::string(GetParam().name) + "-" + titles[tab]);
        EXPECT_TRUE(SaveWindowPicture(window, path)) << path;
        EXPECT_FALSE(OneColour(ScreenColours(ScreenRect(window)))) << titles[tab] << " shows one colour only";
    }
    ASSERT_TRUE(ClickButton(window, kExitButtonId));
    ExpectExit(program, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScreenshotTest,
                         testing::Values(PictureCase{"demo", "simulator/fixtures/demo.json"},
                                         PictureCase{"basic", "tests/e2e/fixtures/basic-family.json"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace e2e
