// The program's pictures at every display scale it is drawn for, read from nimbel.exe itself: each
// icon holds an image of its own for the large and the small icon size at 100, 125, 150 and 200 %,
// and each scale has a banner of its scaled size, so nothing is stretched.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/window/display_scale.h"
#include "resources/resource.h"

namespace {

constexpr UINT kScales[] = {96, 120, 144, 192};

HMODULE Program() {
    static const HMODULE module = LoadLibraryExA((std::string("Z:") + NIMBEL_PROGRAM).c_str(), nullptr,
                                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    return module;
}

// The width and height of the image that an icon group holds nearest to `pixels`, as the system picks it.
SIZE NearestImage(WORD group, int pixels) {
    HRSRC directory = FindResourceA(Program(), MAKEINTRESOURCEA(group), RT_GROUP_ICON);
    if (!directory) return {};
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(Program(), directory)));
    const int image = LookupIconIdFromDirectoryEx(bytes, TRUE, pixels, pixels, LR_DEFAULTCOLOR);
    HRSRC found = FindResourceA(Program(), MAKEINTRESOURCEA(image), RT_ICON);
    if (!found) return {};
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(Program(), found)));
    // An icon image's height counts its mask too.
    return {header->biWidth, header->biHeight / 2};
}

struct IconCase {
    const char* name;
    WORD id;
};

class IconTest : public testing::TestWithParam<IconCase> {
protected:
    void SetUp() override { ASSERT_NE(Program(), nullptr) << "cannot read " << NIMBEL_PROGRAM; }
};

TEST_P(IconTest, HoldsAnImageForEachScalesIconSizes) {
    for (UINT dpi : kScales) {
        for (int metric : {SM_CXICON, SM_CXSMICON}) {
            const int pixels = SystemMetricAt(metric, dpi);
            const SIZE image = NearestImage(GetParam().id, pixels);
            EXPECT_EQ(image.cx, pixels) << dpi << " dpi";
            EXPECT_EQ(image.cy, pixels) << dpi << " dpi";
        }
    }
}

// LoadIconAt gives the window and the tray their icons.
TEST_P(IconTest, LoadsAtTheScalesSize) {
    for (UINT dpi : kScales) {
        for (IconSize size : {IconSize::Large, IconSize::Small}) {
            HICON icon = LoadIconAt(Program(), GetParam().id, size, dpi);
            ASSERT_NE(icon, nullptr) << dpi << " dpi";
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP colour{};
            GetObjectA(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, SystemMetricAt(size == IconSize::Large ? SM_CXICON : SM_CXSMICON, dpi))
                << dpi << " dpi";
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Program, IconTest,
                         testing::Values(IconCase{"Application", IDI_APP}, IconCase{"Card", IDI_CARD},
                                         IconCase{"Computers", IDI_COMPUTERS}, IconCase{"Globe", IDI_GLOBE}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct BannerCase {
    WORD id;
    SIZE size;  // 484 x 30 at 100 %, scaled and rounded
};

TEST(BannerTest, EachScaleHasABannerOfItsScaledSize) {
    ASSERT_NE(Program(), nullptr) << "cannot read " << NIMBEL_PROGRAM;
    const BannerCase cases[] = {{IDB_BANNER, {484, 30}}, {IDB_BANNER_125, {605, 38}}, {IDB_BANNER_150, {726, 45}},
                                {IDB_BANNER_200, {968, 60}}};
    for (const BannerCase& banner : cases) {
        auto* picture = static_cast<HBITMAP>(LoadImageA(Program(), MAKEINTRESOURCEA(banner.id), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(picture, nullptr) << banner.id;
        BITMAP description{};
        GetObjectA(picture, sizeof description, &description);
        EXPECT_EQ(description.bmWidth, banner.size.cx) << banner.id;
        EXPECT_EQ(description.bmHeight, banner.size.cy) << banner.id;
        DeleteObject(picture);
    }
}

}  // namespace
