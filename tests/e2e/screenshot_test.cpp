// Pictures of every tab of the running program, for a person to compare with the templates'
// rectangles: written to screenshots/ in the build folder as BMP files. Each picture shows more than
// one colour, and the banner shows where the banner control is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr DWORD kTextsTimeoutMs = 30000;
constexpr int kConnectionStatusId = 1041;
constexpr int kBannerId = 143;
// Controls below the banner may overlap its lowest rows.
constexpr double kBannerShare = 0.9;

struct PictureCase {
    const char* name;
    const char* fixture;  // relative to the source tree
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

std::string PicturePath(const std::string& name) {
    const std::string folder = WindowsPath(std::string(NIMBEL_BINARY_DIR) + "/screenshots");
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\" + name + ".bmp";
}

RECT ScreenRect(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

bool OneColour(const std::vector<DWORD>& colours) {
    return std::adjacent_find(colours.begin(), colours.end(), std::not_equal_to<>()) == colours.end();
}

// The picture static of the main window.
HWND FindBanner(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassName(child) == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            return child;
    return nullptr;
}

// The banner's colours row by row from the top, as the program file carries the picture.
std::vector<DWORD> BannerColours(SIZE& size) {
    HMODULE program = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program) return {};
    std::vector<DWORD> colours;
    if (auto* banner = static_cast<HBITMAP>(LoadImageA(program, MAKEINTRESOURCEA(kBannerId), IMAGE_BITMAP, 0, 0, 0))) {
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
double BannerOnScreen(HWND window) {
    HWND control = FindBanner(window);
    SIZE size{};
    const std::vector<DWORD> expected = BannerColours(size);
    if (!control || expected.empty()) return 0;
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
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

class ScreenshotTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ScreenshotTest, EveryTab) {
    NimbelProcess program;
    ASSERT_TRUE(program.Start(ProgramPath(), SourcePath(GetParam().fixture))) << ProgramPath();
    HWND window = program.WaitForMainWindow(kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
    HWND tabs = GetDlgItem(window, kPageHostId);
    HWND statistics = FindPage(window, kLineSpeedId);
    // Once the statistics have come, the General page's texts have too.
    EXPECT_TRUE(WaitUntil([&] { return !ControlText(statistics, kConnectionStatusId).empty(); }, kTextsTimeoutMs));
    const std::vector<std::string> titles = TabTitles(tabs);
    ASSERT_FALSE(titles.empty());
    for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
        ASSERT_TRUE(ChooseTab(tabs, tab));
        const std::string path = PicturePath(std::string(GetParam().name) + "-" + titles[tab]);
        EXPECT_TRUE(SaveWindowPicture(window, path)) << path;
        EXPECT_FALSE(OneColour(ScreenColours(ScreenRect(window)))) << titles[tab] << " shows one colour only";
    }
    EXPECT_GE(BannerOnScreen(window), kBannerShare) << "the banner is not where its control is";
    ASSERT_TRUE(ClickButton(window, kExitButtonId));
    ExpectExit(program, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScreenshotTest,
                         testing::Values(PictureCase{"demo", "simulator/fixtures/demo.json"},
                                         PictureCase{"basic", "tests/e2e/fixtures/basic-family.json"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace e2e
