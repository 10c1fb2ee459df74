/*
 * Checks which link targets IsWebTarget accepts: http or https in any letter case, then two
 * slashes, a host and no blanks, quotes or control characters. Programs, files and other schemes
 * are refused. A separate test fixes the error code that stands for a refusal.
 */
#include "controls/link_target.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The opened field is the expected answer of IsWebTarget; nothing is launched by these tests.
struct TargetCase {
    const char* name;
    std::string target;
    bool opened;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class LinkTargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(LinkTargetTest, OnlyWebAddresses) {
    EXPECT_EQ(IsWebTarget(GetParam().target), GetParam().opened) << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkTargetTest,
    testing::Values(
        TargetCase{"HttpHome", "http://www.example.com", true},
        TargetCase{"HttpPath", "http://www.example.com/quenlar/support/support.asp", true},
        TargetCase{"Https", "https://www.example.com/", true},
        TargetCase{"SchemeInAnyCase", "HTTP://www.example.com", true},
        TargetCase{"PortAndQuery", "http://127.0.0.1:8080/a?b=c&d=%20", true},
        TargetCase{"FileScheme", "file:///C:/Windows/notepad.exe", false},
        TargetCase{"ProgramPath", "C:\\Windows\\notepad.exe", false},
        TargetCase{"BareCommand", "calc", false},
        TargetCase{"UncPath", "\\\\server\\share\\page.htm", false},
        TargetCase{"ScriptScheme", "javascript:alert(1)", false},
        TargetCase{"MailScheme", "mailto:support@example.com", false},
        TargetCase{"OtherScheme", "ftp://ftp.example.com", false},
        TargetCase{"LeadingBlank", " http://www.example.com", false},
        TargetCase{"SchemeOnly", "http://", false},
        TargetCase{"NoHost", "http:///etc/passwd", false},
        TargetCase{"OneSlash", "http:/www.example.com", false},
        TargetCase{"BlankInside", "http://www.example.com/a b", false},
        TargetCase{"QuoteInside", "http://www.example.com/\" -extra", false},
        TargetCase{"TabInside", "http://www.example.com/\tx", false},
        TargetCase{"LineBreakInside", "http://www.example.com/\nx", false},
        TargetCase{"DeleteCharacter", "http://www.example.com/\x7f", false},
        TargetCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkTargetTest, RefusalReportsAccessDenied) {
    // LinkErrorText turns code 5 into the access-denied sentence, so changing this number would
    // change what a refused link reports.
    EXPECT_EQ(kRefusedTargetCode, 5);
}

}  // namespace
