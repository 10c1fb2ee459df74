#include "model/adapters/device_status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "tests/case_name.h"

namespace {

std::string StatusAfter(const std::string& valueText) {
    std::string status = "previous";
    DeviceStatusText(valueText, status);
    return status;
}

// The value text of an integer property: the decimal number, a blank, the hexadecimal form.
std::string IntegerValueText(int code) {
    char text[32];
    std::snprintf(text, sizeof text, "%d (0x%X)", code, static_cast<unsigned>(code));
    return text;
}

struct SentenceCase {
    const char* name;
    const char* valueText;
    const char* sentence;  // null: the previous text stays
};

void PrintTo(const SentenceCase& c, std::ostream* out) { *out << '"' << c.valueText << '"'; }

class DeviceStatusSentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(DeviceStatusSentenceTest, ReplacesThePreviousTextOrKeepsIt) {
    EXPECT_EQ(StatusAfter(GetParam().valueText), GetParam().sentence ? GetParam().sentence : "previous");
}

// The sentences a typo would most likely hide in, the ends of the table and the texts beyond them.
const SentenceCase kSentenceCases[] = {
    {"Zero", "0 (0x0)", "Normal"},
    {"Disabled", "22 (0x16)", "This device is disabled."},
    {"TwentyShares", "20 (0x14)", "System failure: Try changing the driver for this device."},
    {"TwentyThreeShares", "23 (0x17)", "System failure: Try changing the driver for this device."},
    {"TwentyFourCapitals", "24 (0x18)", "Not present, Not working properly, or no driver installed."},
    {"TwentyFiveTrailingBlank", "25 (0x19)", "Windows is still setting up this device. "},
    {"TwentySixNoBlank", "26 (0x1A)", "Windows is still setting up this device."},
    {"ThirteenApostrophe", "13 (0xD)", "Windows cannot verify this device's resources."},
    {"LastCode", "31 (0x1F)", "Not working - Windows cannot load the drivers."},
    {"PastTheLast", "32 (0x20)", nullptr},
    {"MinusOne", "-1 (0xFFFFFFFF)", nullptr},
    {"Large", "1000 (0x3E8)", nullptr},
    {"Null", "<null>", "Normal"},
    {"Empty", "", "Normal"},
    {"NoDigits", "(0x16)", "Normal"},
    // Read as atoi reads: blanks and a sign first, the low 32 bits of a longer number.
    {"LeadingBlanks", "  \t22", "This device is disabled."},
    {"PlusSign", "+22", "This device is disabled."},
    {"MinusZero", "-0", "Normal"},
    {"WrapsToTwentyTwo", "4294967318", "This device is disabled."},
    {"WrapsNegative", "4294967295", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Texts, DeviceStatusSentenceTest, testing::ValuesIn(kSentenceCases), CaseNameField());

// Every code of the table has a sentence ending with a full stop (but Normal, and 25's blank), and
// they differ but for the two the table shares.
TEST(DeviceStatusText, EveryCodeHasItsOwnSentence) {
    std::set<std::string> sentences;
    for (int code = 0; code < 32; ++code) {
        const std::string sentence = StatusAfter(IntegerValueText(code));
        ASSERT_NE(sentence, "previous") << "code " << code;
        ASSERT_FALSE(sentence.empty()) << "code " << code;
        if (code != 0) {
            EXPECT_EQ(sentence.back(), code == 25 ? ' ' : '.') << "code " << code;
        }
        sentences.insert(sentence);
    }
    EXPECT_EQ(sentences.size(), 31u) << "only codes 20 and 23 share a sentence";
}

TEST(DeviceStatusText, ALaterCodeOutsideTheTableKeepsTheEarlierSentence) {
    std::string status;
    DeviceStatusText("22 (0x16)", status);
    DeviceStatusText("40 (0x28)", status);
    EXPECT_EQ(status, "This device is disabled.");
}

}  // namespace
