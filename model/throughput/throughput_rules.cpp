/*
 * Supplies the throughput test with its repeating data, file lengths, file names and rate
 * arithmetic. Names are built from a number and later recognised by the same shape, so
 * TestFileNamePart and IsTestFileName must change together. Apart from the running sum in
 * RateAverage and the chunk built on first use, the functions keep no state between calls.
 */
#include "model/throughput/throughput_rules.h"

#include <cctype>
#include <cstdio>

#include "wmi/leading_integer.h"

namespace {

// The four given bytes, then a xorshift sequence seeded from them with its zero bytes left out.
constexpr std::array<std::uint8_t, kTestPatternBytes> MakeTestPattern() {
    std::array<std::uint8_t, kTestPatternBytes> pattern{0x60, 0xC9, 0x16, 0xBD};
    std::uint32_t state = 0x60C916BDu;
    // The index moves only when a byte is stored, so a skipped zero leaves no gap and the pattern
    // is always filled to its end.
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
constexpr double kBitsPerByte = 8.0;
constexpr double kBitsPerMegabit = 1e6;

}  // namespace

const std::array<std::uint8_t, kTestPatternBytes>& TestPattern() {
    return kTestPattern;
}

const std::vector<std::uint8_t>& TestChunk() {
    static const std::vector<std::uint8_t> chunk = [] {
        std::vector<std::uint8_t> bytes(kTestChunkBytes);
        // 100000 bytes hold 284 whole patterns and 316 bytes of the next one, so the pattern
        // starts afresh at every chunk boundary.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kTestPattern[i % kTestPatternBytes];
        return bytes;
    }();
    return chunk;
}

std::uint64_t TestFileLength(int sizeMB) {
    if (sizeMB < 1) return 0;
    const std::uint64_t target = static_cast<std::uint64_t>(sizeMB) * kTestMegabyte;
    // Rounds up to whole chunks: 1 MB is 1024000 bytes, which becomes 11 chunks or 1100000 bytes.
    return (target + kTestChunkBytes - 1) / kTestChunkBytes * kTestChunkBytes;
}

RequestedSize ReadRequestedSize(const std::string& sizeText) {
    const int size = SaturatedLeadingInteger(sizeText);
    // The refused number stays in sizeMB, so callers must look at refusal before using it. An
    // entry of 12 is refused and shown as "11", an entry of 0 as "1".
    if (size > kLargestSizeMB) return {size, kTooLargeStatus, "11"};
    if (size < kSmallestSizeMB) return {size, kTooSmallStatus, "1"};
    return {size, nullptr, nullptr};
}

std::string TestFileNamePart(int k) {
    return "\\Tst" + std::to_string(k) + ".tmp";
}

bool IsTestFileName(const std::string& name) {
    constexpr char kStart[] = "tst";
    constexpr char kEnd[] = ".tmp";
    const std::size_t start = sizeof kStart - 1;
    const std::size_t end = sizeof kEnd - 1;
    // "tst.tmp" has exactly these 7 characters and no digit, so a name needs at least 8.
    if (name.size() <= start + end) return false;
    std::string lower;
    for (const char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower.compare(0, start, kStart) != 0 || lower.compare(lower.size() - end, end, kEnd) != 0) return false;
    for (std::size_t i = start; i < lower.size() - end; ++i)
        if (lower[i] < '0' || lower[i] > '9') return false;
    return true;
}

std::string LocalTestFilePath(const std::string& folder, const std::string& namePart) {
    std::string path = folder;
    // The name part brings its own backslash: "C:\Temp\" and "\Tst5.tmp" give "C:\Temp\Tst5.tmp".
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path + namePart;
}

std::string RemoteTestFilePath(const std::string& target, const std::string& namePart) {
    return target + namePart;
}

bool ChooseTestFilePaths(const std::string& tempFolder, const std::string& target, int maxDraws,
                         const std::function<int()>& draw, const std::function<bool(const TestFilePaths&)>& claim,
                         TestFilePaths& paths) {
    int draws = 0;
    const auto next = [&] {
        ++draws;
        return draw();
    };
    // Every draw counts against maxDraws, repeats included, and a pair takes at least two. Draws
    // of 4, 4 and 9 give remote 4 and local 9.
    while (draws < maxDraws) {
        const int remote = next();
        int local = remote;
        while (local == remote && draws < maxDraws) local = next();
        // The draws ran out before a different number came.
        if (local == remote) break;
        TestFilePaths drawn{LocalTestFilePath(tempFolder, TestFileNamePart(local)),
                            RemoteTestFilePath(target, TestFileNamePart(remote))};
        // A refused pair is dropped whole and both numbers are drawn again; paths is written only
        // after a successful claim.
        if (!claim(drawn)) continue;
        paths = std::move(drawn);
        return true;
    }
    return false;
}

float CopyRateMbps(std::uint64_t length, double seconds) {
    // Written as a negated comparison so that a NaN also ends here, along with zero and negative
    // times.
    if (!(seconds > 0.0)) return 0.0f;
    return static_cast<float>(static_cast<double>(length) * kBitsPerByte / seconds / kBitsPerMegabit);
}

float RateAverage::Add(float rate, int pass) {
    // The pass must equal the number of rates added so far, starting at 1. Rates of 10 and 20
    // return 10 and then 30 × 0.5 = 15.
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
    // Widened first, because bytesDone × 100 leaves the 32-bit range above 21474836 bytes. The
    // result is rounded down, so 199 of 200 bytes is 99.
    return static_cast<int>(static_cast<std::int64_t>(bytesDone) * 100 / totalBytes);
}
