/*
 * Checks the parser for the part of WQL the simulator accepts: select * from one class with at
 * most one equality test, and associators of an object path in braces. Accepted texts are compared
 * part by part, and refused ones must give an empty result. Most select forms are table rows,
 * while the associators forms and the unquoting of literals have tests of their own.
 */
#include <gtest/gtest.h>

#include "simulator/wql_query.h"
#include "tests/case_name.h"

namespace sim {
namespace {

struct SelectCase {
    const char* text;
    const char* className;
    const char* property;  // null: no where clause
    // The value after unquoting, not as written in the query; it is read just when property is
    // set.
    const char* literal;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.text; }

class SimWqlSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SimWqlSelect, Parses) {
    const SelectCase& c = GetParam();
    auto query = ParseWql(c.text);
    ASSERT_TRUE(query) << c.text;
    EXPECT_EQ(query->kind, WqlQuery::Kind::Select) << c.text;
    EXPECT_EQ(query->className, c.className) << c.text;
    // Fatal, because the lines below dereference the where clause.
    ASSERT_EQ(query->where.has_value(), c.property != nullptr) << c.text;
    if (c.property) {
        EXPECT_EQ(query->where->property, c.property) << c.text;
        EXPECT_EQ(query->where->literal, c.literal) << c.text;
    }
}

// Keywords match in any case, but the class name keeps the case it was written in. Blanks around
// the star are optional. A backslash escapes a quote or another backslash, and a quote of the
// other kind needs no escape. An empty literal is still a where clause, unlike none at all. The
// index in the case name keeps apart texts that differ just in punctuation.
INSTANTIATE_TEST_SUITE_P(
    Forms, SimWqlSelect,
    ::testing::Values(
        SelectCase{"select * from Win32_NetworkAdapter", "Win32_NetworkAdapter", nullptr, nullptr},
        SelectCase{"SELECT * FROM win32_networkadapter", "win32_networkadapter", nullptr, nullptr},
        SelectCase{"  Select\t*from  X  ", "X", nullptr, nullptr},
        SelectCase{"select * from Win32_NetworkAdapter where DeviceID=1", "Win32_NetworkAdapter",
                   "DeviceID", "1"},
        SelectCase{"select * from A WHERE p = 'x y'", "A", "p", "x y"},
        SelectCase{"select * from A where p=\"x'y\"", "A", "p", "x'y"},
        SelectCase{"select * from A where p='A\\'s card'", "A", "p", "A's card"},
        SelectCase{"select * from A where p='C:\\\\dir'", "A", "p", "C:\\dir"},
        SelectCase{"select * from A where p=\"say \\\"hi\\\"\"", "A", "p", "say \"hi\""},
        SelectCase{"select * from A where p=''", "A", "p", ""},
        SelectCase{"select * from A where p=-12 ", "A", "p", "-12"}),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param.text); });

class SimWqlRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(SimWqlRefused, Refuses) {
    EXPECT_FALSE(ParseWql(GetParam())) << GetParam();
}

// Near misses of the accepted forms. In "from Awhere p=1" the class name swallows the keyword and
// leaves p=1 over; 'a\nb' holds an escape other than a quote or backslash; 'a'b has text after the
// closing quote. A second condition, another operator or a clause after the braces is refused
// rather than ignored, so a query is never answered as if it were a simpler one.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimWqlRefused,
    ::testing::Values("", "select", "select Name from A", "select * from", "select * A",
                      "select * fromA", "selectx * from A", "select * from A where",
                      "select * from A where p", "select * from A where p =",
                      "select * from A where p = 'open", "select * from A where p = 'a\\nb'",
                      "select * from A where p = 1 and q = 2", "select * from A where p > 1",
                      "select * from A where p = 'a'b", "select * from A,B",
                      "select * from Awhere p=1", "associators of X", "associators of {X",
                      "associators {X}", "associators of {X} where ResultClass = Y",
                      "references of {X}", "delete from A"),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param); });

// Blanks just inside the braces go, but the quotes stay, since the path is kept as text and not
// unquoted.
TEST(SimWqlAssociators, TrimsThePath) {
    auto query = ParseWql(" ASSOCIATORS  OF { Win32_NetworkAdapter.DeviceID=\"1\" } ");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->kind, WqlQuery::Kind::Associators);
    EXPECT_EQ(query->objectPath, "Win32_NetworkAdapter.DeviceID=\"1\"");
}

// The path runs to the last brace; stopping at the first closing one would cut it to A.Id="{1. No
// blank is needed before the opening brace.
TEST(SimWqlAssociators, KeepsBracesInsideThePath) {
    auto query = ParseWql("associators of{A.Id=\"{1}\"}");
    ASSERT_TRUE(query);
    EXPECT_EQ(query->objectPath, "A.Id=\"{1}\"");
}

TEST(SimWqlLiteral, ReportsTheLengthItTook) {
    size_t length = 0;
    auto value = UnquoteLiteral("'a\\'b' rest", &length);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "a'b");
    // Counts characters of the source, with both quotes and the backslash, so a value of three
    // characters took six. The count ends before the blank, where the rest of the text begins.
    EXPECT_EQ(length, 6u);
}

}  // namespace
}  // namespace sim
