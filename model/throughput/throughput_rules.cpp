#include "model/throughput/throughput_rules.h"

#include <cstdio>

#include "wmi/leading_integer.h"

namespace {

// The four given bytes, then a xorshift sequence seeded from them with its zero bytes left out.
constexpr std::array<std::uint8_t, kTestPatternBytes> MakeTestPattern() {
    std::array<std::uint8_t, kTestPatternBytes> pattern{0x60, 0xC9, 0x16, 0xBD};
    std::uint32_t state = 0x60C916BDu;
    for (std::size_t i = 4; i < pattern.size();) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto byte = static_cast<std::uint8_t>(state >> 24);
        if (byte != 0) pattern[i++] = byte;
    }
    return pattern;
}

constexpr std::array<std::uint8_t, kTestPatternBytes> kTestPattern = MakeTestPattern();
constexpr float kMbpsPerBytePerMs = 0.008f;

}  // namespace

const std::array<std::uint8_t, kTestPatternBytes>& TestPattern() {
    return kTestPattern;
}

const std::vector<std::uint8_t>& TestChunk() {
    static const std::vector<std::uint8_t> chunk = [] {
        std::vector<std::uint8_t> bytes(kTestChunkBytes);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kTestPattern[i % kTestPatternBytes];
        return bytes;
    }();
    return chunk;
}

std::uint64_t TestFileLength(int sizeMB) {
    if (sizeMB < 1) return 0;
    const std::uint64_t target = static_cast<std::uint64_t>(sizeMB) * kTestMegabyte;
    return (target + kTestChunkBytes - 1) / kTestChunkBytes * kTestChunkBytes;
}

RequestedSize ReadRequestedSize(const std::string& sizeText) {
    const int size = LeadingInteger(sizeText);
    if (size > kLargestSizeMB) return {size, kTooLargeStatus, "11"};
    if (size < kSmallestSizeMB) return {size, kTooSmallStatus, "1"};
    return {size, nullptr, nullptr};
}

std::string TestFileNamePart(int k) {
    return "\\Tst" + std::to_string(k) + ".tmp";
}

std::string LocalTestFilePath(const std::string& folder, const std::string& namePart) {
    std::string path = folder;
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path + namePart;
}

std::string RemoteTestFilePath(const std::string& target, const std::string& namePart) {
    return target + namePart;
}

bool ChooseTestFilePaths(const std::string& tempFolder, const std::string& target, int maxDraws,
                         const std::function<int()>& draw, const std::function<bool(const TestFilePaths&)>& claim,
                         TestFilePaths& paths) {
    for (int i = 0; i < maxDraws; ++i) {
        const std::string namePart = TestFileNamePart(draw());
        TestFilePaths drawn{LocalTestFilePath(tempFolder, namePart), RemoteTestFilePath(target, namePart)};
        if (!claim(drawn)) continue;
        paths = std::move(drawn);
        return true;
    }
    return false;
}

std::uint32_t ElapsedMs(std::uint32_t before, std::uint32_t after) {
    return after - before;
}

float CopyRateMbps(std::uint32_t length, std::uint32_t elapsedMs) {
    const std::uint32_t bytesPerMs = length / (elapsedMs == 0 ? 1 : elapsedMs);
    return static_cast<float>(bytesPerMs) * kMbpsPerBytePerMs;
}

float RateAverage::Add(float rate, int pass) {
    sum = sum + rate;
    const float reciprocal = 1.0f / static_cast<float>(pass);
    return sum * reciprocal;
}

std::string RateText(float mbps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f Mbps", static_cast<double>(mbps));
    return text;
}

int ProgressPercent(std::int32_t bytesDone, std::int32_t totalBytes) {
    if (bytesDone < 1 || totalBytes < 1) return 0;
    return static_cast<int>(static_cast<std::int64_t>(bytesDone) * 100 / totalBytes);
}
