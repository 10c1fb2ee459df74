/*
 * Checks which family name a device identifier maps to, with one table row for each test. The rows
 * cover bare identifiers, identifiers with a longer tail, and near misses that must give null.
 */
#include "model/adapters/adapter_family.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

namespace {

struct Case {
    const char* pnpDeviceId;
    const char* family;  // null: no supported family
};

// GoogleTest finds this by argument-dependent lookup and prints the identifier instead of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.pnpDeviceId << '"'; }

class IdentifyFamilyTest : public testing::TestWithParam<Case> {};

TEST_P(IdentifyFamilyTest, MatchesTheFirst21Characters) {
    const char* found = IdentifyFamily(GetParam().pnpDeviceId);
    // The null case is split off because EXPECT_STREQ compares contents, and a missing family has
    // none.
    if (!GetParam().family) {
        EXPECT_EQ(found, nullptr) << GetParam().pnpDeviceId;
    } else {
        ASSERT_NE(found, nullptr) << GetParam().pnpDeviceId;
        EXPECT_STREQ(found, GetParam().family) << GetParam().pnpDeviceId;
    }
}

// "PCI\VEN_10EC&DEV_8139" is exactly 21 characters, so whatever follows it is ignored, while the
// row ending in "DEV_813" has 20 and fails. The lower-case row shows that case matters.
INSTANTIATE_TEST_SUITE_P(Identifiers, IdentifyFamilyTest, testing::Values(
    Case{"PCI\\VEN_1022&DEV_2000", "QN74_77"},
    Case{"PCI\\VEN_10EC&DEV_8139&SUBSYS_813910EC&REV_10\\3&267A616A&0&58", "QN7250"},
    Case{"PCI\\VEN_173B&DEV_03E8&SUBSYS_0001", "QN79xx"},
    Case{"PCI\\VEN_173B&DEV_03E9", "QN79xx"},
    Case{"PCI\\VEN_173B&DEV_03EA", "QN79xx"},
    Case{"PCMCIA\\INTERSIL-HFA384X/IEEE-CC3C", "QN7051"},
    // Row 6 decides on its first 21 characters only.
    Case{"PCMCIA\\INTERSIL-HFA38ZZZ", "QN7051"},
    Case{"PCI\\VEN_10EC&DEV_8029", "QN7040"},
    Case{"PCI\\VEN_1011&DEV_0019", "QN7300"},
    Case{"PCI\\VEN_8086&DEV_1229&SUBSYS_000C8086", "QN7160"},
    Case{"pci\\ven_10ec&dev_8139&subsys_813910ec", nullptr},
    Case{"PCI\\VEN_10EC&DEV_813", nullptr},
    Case{"PCI\\VEN_8086&DEV_100E&SUBSYS_001E8086", nullptr},
    Case{"", nullptr}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.pnpDeviceId); });

}  // namespace
