// Pictures of every tab of the running program, for a person to compare with the templates'
// rectangles: written to screenshots/ in the build folder as BMP files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr DWORD kTextsTimeoutMs = 30000;
constexpr int kConnectionStatusId = 1041;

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
