/*
 * Checks how a command line for opening a link is made from a registered browser command.
 * CutAtPlaceholder drops the %1 placeholder and what follows it, and FallbackCommandLine then
 * appends one blank and the target. A result that does not fit its size limit gives no value.
 */
#include "controls/link_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kTarget[] = "http://www.example.com/quenlar/support/support.asp";

struct CutCase {
    const char* name;
    const char* registered;
    const char* line;  // with kTarget
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class LinkCommandTest : public testing::TestWithParam<CutCase> {};

TEST_P(LinkCommandTest, CutsAtThePlaceholderAndAppendsTheTarget) {
    const std::optional<std::string> line = FallbackCommandLine(GetParam().registered, kTarget);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, std::string(GetParam().line) + kTarget);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkCommandTest,
    testing::Values(
        CutCase{"QuotedPlaceholder", "\"C:\\Program Files\\Browser\\browser.exe\" \"%1\"",
                "\"C:\\Program Files\\Browser\\browser.exe\"  "},
        CutCase{"BarePlaceholder", "C:\\Browser\\browser.exe %1", "C:\\Browser\\browser.exe  "},
        CutCase{"NoPlaceholderStaysWhole", "C:\\Browser\\browser.exe -nohome", "C:\\Browser\\browser.exe -nohome "},
        CutCase{"WhatFollowsIsDropped", "browser.exe -url \"%1\" -new-window", "browser.exe -url  "},
        CutCase{"QuotedWinsOverAnEarlierBare", "browser.exe %1 \"%1\"", "browser.exe %1  "},
        CutCase{"FirstQuotedOccurrence", "browser.exe \"%1\" \"%1\"", "browser.exe  "},
        CutCase{"PlaceholderAlone", "%1", " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkCommandCutTest, CutAlone) {
    EXPECT_EQ(CutAtPlaceholder("a.exe \"%1\""), "a.exe ");
    EXPECT_EQ(CutAtPlaceholder("a.exe %1"), "a.exe ");
    EXPECT_EQ(CutAtPlaceholder("a.exe"), "a.exe");
    EXPECT_EQ(CutAtPlaceholder(""), "");
}

// The line and its NUL in 520 bytes: 519 characters fit, 520 are refused, never cut short.
TEST(LinkCommandSizeTest, FitsFiveHundredTwentyBytesOrNothing) {
    // 200 characters of command, one blank and a target of 7 + 311 characters make exactly 519.
    const std::string registered(200, 'c');
    const std::string fitting = "http://" + std::string(519 - 201 - 7, 'h');
    const std::optional<std::string> line = FallbackCommandLine(registered, fitting);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->size(), 519u);
    EXPECT_EQ(FallbackCommandLine(registered, fitting + "h"), std::nullopt);
}

// The registered command has 410 characters, and uncut it would make a line of 818. Cut to the 6
// of "b.exe " it gives 6 + 1 + 407 = 414, which fits, so the limit must be tested after the cut.
TEST(LinkCommandSizeTest, OnlyTheCutCommandCounts) {
    const std::string registered = "b.exe \"%1\"" + std::string(400, 'x');
    const std::string target = "http://" + std::string(400, 'h');
    EXPECT_TRUE(FallbackCommandLine(registered, target).has_value());
}

}  // namespace
