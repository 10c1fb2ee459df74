/*
 * Tests two steps that lead to a driver's class file: choosing the file name for a family code,
 * and placing that name in the program's folder. Either step can give nothing, a null pointer from
 * the first and an empty optional from the second.
 */
#include "model/adapters/driver_class_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

namespace {

struct FamilyCase {
    const char* family;
    const char* fileName;  // null: no registration
};

void PrintTo(const FamilyCase& c, std::ostream* out) { *out << "family \"" << c.family << '"'; }

class DriverClassFileNameTest : public testing::TestWithParam<FamilyCase> {};

// Near misses give null: QN725 is too short for QN7250, QN74_777 has one character too many, and
// qn74_77 differs in case.
TEST_P(DriverClassFileNameTest, ComparesTheWholeFamilyCode) {
    const char* name = DriverClassFileName(GetParam().family);
    if (GetParam().fileName)
        EXPECT_STREQ(name, GetParam().fileName) << "family " << GetParam().family;
    else
        EXPECT_EQ(name, nullptr) << "family " << GetParam().family;
}

INSTANTIATE_TEST_SUITE_P(
    Families, DriverClassFileNameTest,
    testing::Values(FamilyCase{"QN74_77", "QNNIC.MOF"}, FamilyCase{"QN7250", "QN7250.MOF"},
                    FamilyCase{"QN7160", nullptr}, FamilyCase{"QN79xx", nullptr}, FamilyCase{"", nullptr},
                    FamilyCase{"qn74_77", nullptr}, FamilyCase{"QN74_777", nullptr}, FamilyCase{"QN725", nullptr}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.family); });

TEST(DriverClassFilePath, TakesTheProgramsFolder) {
    EXPECT_EQ(DriverClassFilePath("C:\\Program Files\\Nimbel\\nimbel.exe", "QNNIC.MOF"),
              std::optional<std::string>("C:\\Program Files\\Nimbel\\QNNIC.MOF"));
    EXPECT_EQ(DriverClassFilePath("C:\\nimbel.exe", "QN7250.MOF"), std::optional<std::string>("C:\\QN7250.MOF"));
}

TEST(DriverClassFilePath, NothingWithoutAFolder) {
    EXPECT_FALSE(DriverClassFilePath("", "QNNIC.MOF").has_value());
    EXPECT_FALSE(DriverClassFilePath("nimbel.exe", "QNNIC.MOF").has_value());
}

TEST(DriverClassFilePath, NothingPastTwoHundredAndFiftyNineCharacters) {
    const std::string name = "QNNIC.MOF";
    // 3 for the drive and its backslash, 246 for the folder, 1 for the next backslash and 9 for
    // the file name make 259. The other path has 247 in the folder and comes to 260.
    const std::string fits = "C:\\" + std::string(259 - 3 - name.size() - 1, 'd') + "\\nimbel.exe";
    const std::string tooLong = "C:\\" + std::string(259 - 3 - name.size(), 'd') + "\\nimbel.exe";
    // value_or turns a missing path into size 0, a plain failure instead of reading an empty
    // optional.
    ASSERT_EQ(DriverClassFilePath(fits, name.c_str()).value_or("").size(), 259u);
    EXPECT_FALSE(DriverClassFilePath(tooLong, name.c_str()).has_value());
}

}  // namespace
