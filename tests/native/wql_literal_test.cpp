/*
 * Checks that text becomes a WQL string literal in single quotes, with a backslash put before each
 * single quote and backslash in it.
 */
#include "wmi/wql_literal.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"

namespace {

struct LiteralCase {
    const char* text;
    const char* literal;
};

void PrintTo(const LiteralCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class WqlLiteralTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(WqlLiteralTest, QuotesAndEscapes) {
    EXPECT_EQ(WqlStringLiteral(GetParam().text), GetParam().literal) << "text: " << GetParam().text;
}

// Text holding a quote followed by more of a condition must stay one literal. A backslash and a
// quote become four characters, each escaped on its own; double quotes pass unchanged, since they
// do not end the literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, WqlLiteralTest,
    testing::Values(LiteralCase{"", "''"}, LiteralCase{"1", "'1'"},
                    LiteralCase{"A's card", "'A\\'s card'"},
                    LiteralCase{"PCI\\VEN_1022", "'PCI\\\\VEN_1022'"},
                    LiteralCase{"\\'", "'\\\\\\''"},
                    LiteralCase{"1' or DeviceID='2", "'1\\' or DeviceID=\\'2'"},
                    LiteralCase{"say \"hi\"", "'say \"hi\"'"}),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param.text); });

}  // namespace
