#pragma once
// The throughput test's file, names, sizes and arithmetic.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr std::size_t kTestPatternBytes = 351;
constexpr std::size_t kTestChunkBytes = 100000;
// The test's "MB": 1000 × 1024 bytes.
constexpr std::uint32_t kTestMegabyte = 1024000;
constexpr int kSmallestSizeMB = 1;
constexpr int kLargestSizeMB = 11;
// The refusals of a size outside them, as the page shows them in its status line.
constexpr char kTooLargeStatus[] = "Maximum file size cannot exceed 11 MB.";
constexpr char kTooSmallStatus[] = "File size must be at least 1 MB.";

// Non-zero bytes without apparent order, built into the program.
const std::array<std::uint8_t, kTestPatternBytes>& TestPattern();
// The pattern repeated to 100,000 bytes; every write of the test file is one such chunk.
const std::vector<std::uint8_t>& TestChunk();

// The test file for a size in MB: the fewest whole chunks that reach size × 1,024,000 bytes.
std::uint64_t TestFileLength(int sizeMB);

// The size text as typed, read with atoi's rules except that a number too large for an int stays too
// large (it does not wrap into the range); a size outside 1 to 11 is refused with a status text and
// the size the edit shows instead.
struct RequestedSize {
    int sizeMB;
    const char* refusal;      // null when the size is accepted
    const char* shownSize;    // the edit's new text after a refusal
};
RequestedSize ReadRequestedSize(const std::string& sizeText);

// "\Tst<k>.tmp": the part of a test file's path after its folder.
std::string TestFileNamePart(int k);
// A name the test gives its files, "Tst" digits ".tmp" in any case, without folder: what a clean-up
// may look at.
bool IsTestFileName(const std::string& name);
// The local test file in a folder given as GetTempPath gives it (with or without the final backslash).
std::string LocalTestFilePath(const std::string& folder, const std::string& namePart);
// The target as typed followed directly by the name part: no separator is added or removed.
std::string RemoteTestFilePath(const std::string& target, const std::string& namePart);

struct TestFilePaths {
    std::string local;
    std::string remote;
};
// Draws a number for the remote file, then one that differs for the local file, so that the two never
// name one file even when the target is the temporary folder; again until `claim` takes the two
// names (it refuses names already in use), so that two runs begun in the same tick, here or on
// another workstation that tests against the same share, never share a file. False when `maxDraws`
// draws are used up.
bool ChooseTestFilePaths(const std::string& tempFolder, const std::string& target, int maxDraws,
                         const std::function<int()>& draw, const std::function<bool(const TestFilePaths&)>& claim,
                         TestFilePaths& paths);

// Megabits (10^6 bits) per second of one copy of `length` bytes in `seconds`, in single precision as
// the page keeps its rates; 0 for a copy that took no measurable time.
float CopyRateMbps(std::uint64_t length, double seconds);

// The running mean of the passes' rates, in single precision as the display has always shown it.
class RateAverage {
public:
    // Adds pass `pass` (1 to 4) and returns sum × (1 / pass).
    float Add(float rate, int pass);

private:
    float sum = 0.0f;
};

// "9.9 Mbps": one decimal, usual rounding.
std::string RateText(float mbps);
// The copy's progress in percent: 0 before any byte has moved.
int ProgressPercent(std::int32_t bytesDone, std::int32_t totalBytes);
