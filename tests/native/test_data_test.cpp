#include "model/throughput/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kSize = 1 << 20;

std::vector<unsigned char> Data(std::uint64_t seed, std::size_t size = kSize) {
    std::vector<unsigned char> data(size);
    FillIncompressible(data.data(), data.size(), seed);
    return data;
}

TEST(TestDataTest, SameSeedSameBytesOtherSeedOthers) {
    EXPECT_EQ(Data(7), Data(7));
    EXPECT_NE(Data(7), Data(8));
}

TEST(TestDataTest, NoEightByteWordRepeats) {
    // A repeated pattern, as a fixed test chunk would give, repeats words; random words of 64 bits
    // all differ among a megabyte's 131072 with near certainty.
    const std::vector<unsigned char> data = Data(1);
    std::set<std::uint64_t> words;
    for (std::size_t at = 0; at < data.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, &data[at], sizeof word);
        words.insert(word);
    }
    EXPECT_EQ(words.size(), data.size() / 8);
}

TEST(TestDataTest, EveryByteValueAboutEquallyOften) {
    const std::vector<unsigned char> data = Data(2);
    double counts[256] = {};
    for (const unsigned char byte : data) ++counts[byte];
    const double expected = static_cast<double>(data.size()) / 256;
    double chiSquare = 0;
    for (const double count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    // 255 degrees of freedom: above 350 happens by chance far less than once in ten thousand.
    EXPECT_LT(chiSquare, 350.0);
}

TEST(TestDataTest, SizeNotAMultipleOfEightIsFilledToTheEnd) {
    std::vector<unsigned char> data(13, 0);
    FillIncompressible(data.data(), 11, 3);
    const std::vector<unsigned char> longer = Data(3, 16);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 11, longer.begin()));
    EXPECT_EQ(data[11], 0) << "nothing written past the size";
    EXPECT_EQ(data[12], 0);
}

// A file of any size is made a block at a time: the pieces join into the one stream.
TEST(TestDataTest, PiecesContinueTheStream) {
    const std::vector<unsigned char> whole = Data(9, 1000);
    IncompressibleStream stream(9);
    std::vector<unsigned char> pieces(whole.size());
    stream.Fill(pieces.data(), 512);
    stream.Fill(pieces.data() + 512, 480);
    stream.Fill(pieces.data() + 992, 8);
    EXPECT_EQ(pieces, whole);
}

}  // namespace
