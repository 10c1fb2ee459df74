/*
 * Pins the wording shown when a link cannot be opened. LinkErrorText turns a numeric code into a
 * sentence, and LinkErrorMessage puts a fixed heading before that same sentence. Codes without a
 * sentence of their own fall back to a text that quotes the number.
 */
#include "controls/link_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ErrorCase {
    int code;
    const char* text;
};

// Prints the code alone, because the texts contain line breaks that would split up a failure
// report.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << "code " << c.code; }

class LinkErrorTextTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(LinkErrorTextTest, TextForTheCode) {
    EXPECT_EQ(LinkErrorText(GetParam().code), GetParam().text);
    EXPECT_EQ(LinkErrorMessage(GetParam().code), std::string("Can't open link:\n\n") + GetParam().text);
}

// The texts are compared exactly, including their line breaks and the trailing blank after code
// 26. Codes 1 and 4 lie in gaps between known ones and 33 lies just past the last, so a lookup by
// range would fail. The two ends of int check that the number is printed with its sign and in
// full.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, LinkErrorTextTest,
    testing::Values(
        ErrorCase{0, "The operating system is out\nof memory or resources."},
        ErrorCase{2, "The specified file was not found."},
        ErrorCase{3, "The specified path was not found."},
        ErrorCase{5, "The operating system denied\naccess to the specified file."},
        ErrorCase{8, "There was not enough memory to complete the operation."},
        ErrorCase{11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        ErrorCase{26, "A sharing violation occurred. "},
        ErrorCase{27, "The filename association is\nincomplete or invalid."},
        ErrorCase{28, "The DDE transaction could not\nbe completed because the request timed out."},
        ErrorCase{29, "The DDE transaction failed."},
        ErrorCase{30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
                      "processed."},
        ErrorCase{31, "There is no application associated\nwith the given filename extension."},
        ErrorCase{32, "The specified dynamic-link library was not found."},
        ErrorCase{4, "Unknown Error (4) occurred."},
        ErrorCase{1, "Unknown Error (1) occurred."},
        ErrorCase{33, "Unknown Error (33) occurred."},
        ErrorCase{-1, "Unknown Error (-1) occurred."},
        ErrorCase{2147483647, "Unknown Error (2147483647) occurred."},
        ErrorCase{-2147483647 - 1, "Unknown Error (-2147483648) occurred."}),
    [](const auto& info) {
        const int code = info.param.code;
        // A minus sign is not allowed in a test name, so -1 becomes Minus1. The value is widened
        // before negation because 2147483648, the negation of the smallest int, does not fit an
        // int.
        return code < 0 ? "Minus" + std::to_string(-static_cast<long long>(code)) : "Code" + std::to_string(code);
    });

}  // namespace
