#pragma once
// The throughput test's data: a pseudo-random byte stream, so no link or server that compresses or
// removes duplicates can make a copy look faster than the network is.
#include <cstddef>
#include <cstdint>

// Deterministic for a seed; streams of different seeds differ.
void FillIncompressible(unsigned char* data, std::size_t size, std::uint64_t seed);
