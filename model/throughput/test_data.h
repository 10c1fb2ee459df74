#pragma once
// The throughput test's data: a pseudo-random byte stream, so no link or server that compresses or
// removes duplicates can make a copy look faster than the network is.
#include <cstddef>
#include <cstdint>

// Deterministic for a seed; streams of different seeds differ.
void FillIncompressible(unsigned char* data, std::size_t size, std::uint64_t seed);

// The same stream in pieces, so that a file of any size needs only a block of memory: consecutive
// fills continue it, as long as every piece but the last is a multiple of 8 bytes.
class IncompressibleStream {
public:
    explicit IncompressibleStream(std::uint64_t seed);
    void Fill(unsigned char* data, std::size_t size);

private:
    std::uint64_t state[4];
};
