#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl/csv.h"
#include "ctl/text_table.h"

namespace {

TEST(TextTableTest, AlignsColumnsTwoBlanksApartWithoutTrailingBlanks) {
    EXPECT_EQ(FormatTable({{"Index", "Label", "Family"}, {"0", "(Dev ID: 1) Card", "QN7250"}, {"1", "", ""}}),
              "Index  Label             Family\n"
              "0      (Dev ID: 1) Card  QN7250\n"
              "1\n");
}

TEST(TextTableTest, WidthsCountCharactersOfUtf8) {
    // "Café" is five bytes but four characters wide.
    EXPECT_EQ(FormatTable({{"Caf\xc3\xa9", "x"}, {"Cafe", "y"}}), "Caf\xc3\xa9  x\nCafe  y\n");
}

TEST(TextTableTest, CellWithLinesContinuesInItsColumn) {
    EXPECT_EQ(FormatTable({{"DNS servers", "10.0.0.2\n10.0.0.3\n"}, {"WINS server", "10.0.0.4"}}),
              "DNS servers  10.0.0.2\n"
              "             10.0.0.3\n"
              "WINS server  10.0.0.4\n");
}

TEST(TextTableTest, RowsOfDifferentLengths) {
    EXPECT_EQ(FormatTable({{"a"}, {"bb", "c"}}), "a\nbb  c\n");
}

struct CsvCase {
    const char* name;
    std::string field;
    std::string written;
};

void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class CsvFieldTest : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvFieldTest, Quotes) {
    EXPECT_EQ(CsvField(GetParam().field), GetParam().written);
}

const CsvCase kCsvCases[] = {
    {"Plain", "12345", "12345"},
    {"Empty", "", ""},
    {"Comma", "a,b", "\"a,b\""},
    {"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
    {"LineFeed", "a\nb", "\"a\nb\""},
    {"CarriageReturn", "a\rb", "\"a\rb\""},
    // The line speed text ends with a blank while no duplex is known; a reader must keep it.
    {"TrailingBlank", "100 Mbps ", "\"100 Mbps \""},
    {"LeadingBlank", " x", "\" x\""},
    {"InnerBlank", "100 Mbps / Full Duplex", "100 Mbps / Full Duplex"},
};

INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest, testing::ValuesIn(kCsvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvRecordTest, JoinsWithCommasAndEndsWithCrLf) {
    EXPECT_EQ(CsvRecord({"2024-01-01T00:00:00.000Z", "1", "", "a,b"}), "2024-01-01T00:00:00.000Z,1,,\"a,b\"\r\n");
}

}  // namespace
