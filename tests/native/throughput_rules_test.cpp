/*
 * Checks the rules around a throughput test run: which sizes are accepted and how long the file
 * becomes, how the names of the two test files are formed and chosen, how rates, averages and
 * progress are worked out, and what bytes the file is filled with. Choosing names takes the number
 * source and the claim as callbacks, so the tests can script collisions and count draws without
 * touching a disk.
 */
#include "model/throughput/throughput_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>


namespace {

// The lengths fit a megabyte of 1,024,000 bytes, rounded up to chunks of 100,000: 3 MB are
// 3,072,000 bytes, hence 31 chunks or 3,100,000. With 1,048,576 bytes to the megabyte it would
// take 32.
struct LengthCase {
    int sizeMB;
    std::uint64_t length;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.sizeMB << " MB"; }

class TestFileLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(TestFileLengthTest, WholeChunksReachingTheSize) {
    EXPECT_EQ(TestFileLength(GetParam().sizeMB), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TestFileLengthTest, testing::Values(
    LengthCase{1, 1100000}, LengthCase{3, 3100000}, LengthCase{5, 5200000}, LengthCase{11, 11300000},
    // Never asked for (such sizes are refused), yet never an endless file either.
    LengthCase{0, 0}, LengthCase{-3, 0}),
    [](const auto& paramInfo) {
        // GoogleTest wants only letters, digits and underscores in these names, so the minus sign
        // is spelt out.
        const int sizeMB = paramInfo.param.sizeMB;
        return (sizeMB < 0 ? "Minus" + std::to_string(-sizeMB) : std::to_string(sizeMB)) + "MB";
    });

// An accepted size has null for both refusal and shownSize. A refused one keeps the number that
// was read in sizeMB, while shownSize names the nearer limit.
struct SizeCase {
    const char* name;
    const char* text;
    int sizeMB;
    const char* refusal;
    const char* shownSize;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class RequestedSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(RequestedSizeTest, ReadsLikeAtoiAndRefusesOutsideOneToEleven) {
    const SizeCase& c = GetParam();
    const RequestedSize size = ReadRequestedSize(c.text);
    EXPECT_EQ(size.sizeMB, c.sizeMB);
    EXPECT_STREQ(size.refusal, c.refusal);
    EXPECT_STREQ(size.shownSize, c.shownSize);
}

// 4294967297 is 2 to the power of 32 plus 1 and would become 1, an accepted size, if cut to 32
// bits. Reading has to stop at the int's limits instead.
INSTANTIATE_TEST_SUITE_P(Texts, RequestedSizeTest, testing::Values(
    SizeCase{"Default", "3", 3, nullptr, nullptr},
    SizeCase{"DigitsThenLetters", "7abc", 7, nullptr, nullptr},
    SizeCase{"LeadingSpace", " 4", 4, nullptr, nullptr},
    SizeCase{"Smallest", "1", 1, nullptr, nullptr},
    SizeCase{"Largest", "11", 11, nullptr, nullptr},
    SizeCase{"Twelve", "12", 12, kTooLargeStatus, "11"},
    SizeCase{"Zero", "0", 0, kTooSmallStatus, "1"},
    SizeCase{"Negative", "-3", -3, kTooSmallStatus, "1"},
    SizeCase{"NoDigits", "abc", 0, kTooSmallStatus, "1"},
    SizeCase{"Empty", "", 0, kTooSmallStatus, "1"},
    // Beyond the int's range a size stays too large: it never wraps into 1 to 11 or below 1.
    SizeCase{"TwoToThe31", "2147483648", 2147483647, kTooLargeStatus, "11"},
    SizeCase{"TwoToThe32PlusOne", "4294967297", 2147483647, kTooLargeStatus, "11"},
    SizeCase{"TwoToThe32PlusThree", "4294967299", 2147483647, kTooLargeStatus, "11"},
    SizeCase{"ThirtyDigits", "123456789012345678901234567890", 2147483647, kTooLargeStatus, "11"},
    SizeCase{"ThirtyDigitsNegative", "-123456789012345678901234567890", -2147483647 - 1, kTooSmallStatus, "1"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Upper and lower case are alike, but there must be at least one digit, nothing except digits
// before the extension, and nothing around the whole.
TEST(TestFileNameTest, TheNamesACleanUpMayLookAt) {
    for (const char* name : {"Tst0.tmp", "Tst123.tmp", "TST32767.TMP", "tst5.Tmp"}) EXPECT_TRUE(IsTestFileName(name)) << name;
    for (const char* name : {"Tst.tmp", "Tst12a.tmp", "Tst12.tmp.txt", "Tst-1.tmp", "XTst1.tmp", "Tst1.tm", "report.json",
                             "Tst 1.tmp", ""})
        EXPECT_FALSE(IsTestFileName(name)) << name;
}

// The name part brings its own backslash. The local path avoids doubling it, but the remote path
// is a plain join, so "Z:\" ends up with two.
TEST(TestFileNameTest, NamePartAndPaths) {
    EXPECT_EQ(TestFileNamePart(123), "\\Tst123.tmp");
    EXPECT_EQ(TestFileNamePart(0), "\\Tst0.tmp");
    EXPECT_EQ(LocalTestFilePath("C:\\Users\\me\\Temp\\", "\\Tst5.tmp"), "C:\\Users\\me\\Temp\\Tst5.tmp");
    EXPECT_EQ(LocalTestFilePath("C:\\Users\\me\\Temp", "\\Tst5.tmp"), "C:\\Users\\me\\Temp\\Tst5.tmp");
    EXPECT_EQ(RemoteTestFilePath("Z:", "\\Tst123.tmp"), "Z:\\Tst123.tmp");
    EXPECT_EQ(RemoteTestFilePath("Z:\\", "\\Tst123.tmp"), "Z:\\\\Tst123.tmp");
    EXPECT_EQ(RemoteTestFilePath("\\\\server\\share", "\\Tst9.tmp"), "\\\\server\\share\\Tst9.tmp");
}

// Two runs begun in the same tick draw the same first number: the second draws again. The local file
// never takes the remote file's number, so a target that is the temporary folder still gets two files.
TEST(TestFileNameTest, ANameTakenHereOrOnTheTargetIsDrawnAgain) {
    const std::set<std::string> taken = {"C:\\Temp\\Tst6.tmp", "N:\\Tst7.tmp"};
    const auto claim = [&](const TestFilePaths& drawn) {
        return taken.count(drawn.local) == 0 && taken.count(drawn.remote) == 0;
    };
    // The first 5 goes to the remote file, the second is refused for the local one, which gets 6,
    // and the claim fails on that local 6. The next pair, 7 and 8, fails on the remote 7; then 9
    // and 10 are claimed. A failed claim discards both numbers, a repeat only the local one.
    std::vector<int> draws = {5, 5, 6, 7, 8, 9, 10};
    std::size_t next = 0;
    const auto draw = [&] { return draws[next++]; };
    TestFilePaths paths;
    ASSERT_TRUE(ChooseTestFilePaths("C:\\Temp\\", "N:", 10, draw, claim, paths));
    EXPECT_EQ(paths.remote, "N:\\Tst9.tmp");
    EXPECT_EQ(paths.local, "C:\\Temp\\Tst10.tmp");
    EXPECT_EQ(next, draws.size());
}

TEST(TestFileNameTest, TheTwoNamesDifferWhenTheTargetIsTheTemporaryFolder) {
    int draws = 0;
    TestFilePaths paths;
    // The remote number is drawn first and kept: 3, then 3 twice more for the local file, until
    // the fourth draw gives 4.
    ASSERT_TRUE(ChooseTestFilePaths("C:\\Temp", "C:\\Temp", 10, [&] { return ++draws < 4 ? 3 : 4; },
                                    [](const TestFilePaths&) { return true; }, paths));
    EXPECT_EQ(paths.remote, "C:\\Temp\\Tst3.tmp");
    EXPECT_EQ(paths.local, "C:\\Temp\\Tst4.tmp");
}

// The limit of 20 counts single draws, not pairs: one 8 for the remote file and nineteen vain
// tries for the local one. The claim would accept anything, so the equal numbers alone cause the
// refusal.
TEST(TestFileNameTest, GivesUpWhenOnlyOneNumberComesUp) {
    int draws = 0;
    TestFilePaths paths;
    EXPECT_FALSE(ChooseTestFilePaths("C:\\Temp", "N:", 20, [&] { return ++draws, 8; },
                                     [](const TestFilePaths&) { return true; }, paths));
    EXPECT_EQ(draws, 20);
}

TEST(TestFileNameTest, GivesUpWhenEveryDrawCollides) {
    TestFilePaths paths;
    int draws = 0;
    // The numbers alternate between 1 and 0, so the two names differ and it is the claim that
    // refuses: ten pairs, twenty draws.
    EXPECT_FALSE(ChooseTestFilePaths("C:\\Temp", "N:", 20, [&] { return ++draws % 2; },
                                     [](const TestFilePaths&) { return false; }, paths));
    EXPECT_EQ(draws, 20);
}

TEST(ThroughputArithmeticTest, TheAveragesOfTwoSendPasses) {
    // A 3 MB file sent in 2.5 s, then in 2.48 s: 1,240 and 1,250 bytes per ms.
    RateAverage send;
    const float first = CopyRateMbps(3100000, 2.5);
    EXPECT_FLOAT_EQ(first, 9.92f);
    EXPECT_EQ(RateText(send.Add(first, 1)), "9.9 Mbps");
    const float second = CopyRateMbps(3100000, 2.48);
    EXPECT_FLOAT_EQ(second, 10.0f);
    // Add takes the number of the pass, counted from 1, and returns the mean so far: (9.92 + 10.0)
    // / 2 = 9.96, shown as 10.0.
    EXPECT_EQ(RateText(send.Add(second, 2)), "10.0 Mbps");
}

// Timed with the high-resolution counter, a short copy keeps its rate: no whole milliseconds.
TEST(ThroughputArithmeticTest, RatesAreBitsPerMicrosecondWithoutSteps) {
    EXPECT_FLOAT_EQ(CopyRateMbps(1100000, 0.0011), 8000.0f) << "1.1 MB in 1.1 ms";
    EXPECT_FLOAT_EQ(CopyRateMbps(1100000, 0.00105), 8380.952f) << "between two whole milliseconds";
    EXPECT_FLOAT_EQ(CopyRateMbps(1024000, 1.0), 8.192f);
    EXPECT_FLOAT_EQ(CopyRateMbps(268800000, 2.0), 1075.2f) << "beyond 32 bits of bytes per second";
}

// A rate of 0 stands in for a division by zero or a negative rate; RateMbps returns an empty
// optional for the same case.
TEST(ThroughputArithmeticTest, ACopyThatTookNoMeasurableTimeHasNoRate) {
    EXPECT_EQ(CopyRateMbps(3100000, 0.0), 0.0f);
    EXPECT_EQ(CopyRateMbps(3100000, -1.0), 0.0f);
}

TEST(ThroughputArithmeticTest, RateTextRoundsToOneDecimal) {
    EXPECT_EQ(RateText(0.0f), "0.0 Mbps");
    EXPECT_EQ(RateText(9.96f), "10.0 Mbps");
    EXPECT_EQ(RateText(88.04f), "88.0 Mbps");
}

TEST(ProgressPercentTest, TruncatedPercentOfTheFile) {
    EXPECT_EQ(ProgressPercent(0, 3100000), 0);
    EXPECT_EQ(ProgressPercent(-1, 3100000), 0);
    EXPECT_EQ(ProgressPercent(1550000, 3100000), 50);
    // 99.99999 percent is cut off, not rounded, so 100 does not show while a byte is still to
    // come.
    EXPECT_EQ(ProgressPercent(11299999, 11300000), 99);
    EXPECT_EQ(ProgressPercent(11300000, 11300000), 100);
    EXPECT_EQ(ProgressPercent(1, 0), 0) << "no total yet";
}

TEST(TestPatternTest, ThreeHundredFiftyOneNonZeroBytesWithTheirOpening) {
    const auto& pattern = TestPattern();
    ASSERT_EQ(pattern.size(), 351u);
    EXPECT_EQ(pattern[0], 0x60);
    EXPECT_EQ(pattern[1], 0xC9);
    EXPECT_EQ(pattern[2], 0x16);
    EXPECT_EQ(pattern[3], 0xBD);
    for (std::size_t i = 0; i < pattern.size(); ++i) EXPECT_NE(pattern[i], 0) << "byte " << i;
}

TEST(TestPatternTest, NoApparentOrder) {
    const auto& pattern = TestPattern();
    // No shorter repeat inside the pattern, and no long runs of the same byte.
    for (std::size_t period = 1; period < pattern.size(); ++period) {
        // A period counts as a repeat when the whole overlap matches. At 350 the overlap is a
        // single pair, so the first and last bytes must differ.
        bool repeats = true;
        for (std::size_t i = 0; i + period < pattern.size() && repeats; ++i)
            repeats = pattern[i] == pattern[i + period];
        EXPECT_FALSE(repeats) << "period " << period;
    }
    std::set<std::uint8_t> distinct(pattern.begin(), pattern.end());
    EXPECT_GT(distinct.size(), 150u);
    // Unordered bytes rise in about half of the 350 neighbouring pairs, near 175; a falling order
    // would give 0.
    int steps = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) steps += pattern[i] > pattern[i - 1] ? 1 : 0;
    EXPECT_GT(steps, 120) << "not sorted";
    EXPECT_LT(steps, 230) << "not sorted";
}

TEST(TestChunkTest, PatternRepeatedToOneHundredThousandBytes) {
    const auto& chunk = TestChunk();
    const auto& pattern = TestPattern();
    ASSERT_EQ(chunk.size(), 100000u);
    // ASSERT ends the test at the first wrong byte, where EXPECT could report thousands.
    for (std::size_t i = 0; i < chunk.size(); ++i)
        ASSERT_EQ(chunk[i], pattern[i % pattern.size()]) << "byte " << i;
    // 284 whole copies, then the first 316 bytes.
    EXPECT_EQ(284u * 351u + 316u, chunk.size());
    EXPECT_EQ(chunk.back(), pattern[315]);
}

}  // namespace
