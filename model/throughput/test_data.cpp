/*
 * Produces reproducible pseudo-random bytes from a 64-bit seed. The constructor expands the seed
 * into four state words, and each Fill advances that state, so a later call carries on where the
 * last one stopped.
 */
#include "model/throughput/test_data.h"

#include <cstring>

namespace {

// Needs 1 to 63 bits: with 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Spreads the seed over the generator's state, so that nearby seeds start far apart.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// xoshiro256**: fast, and its output passes the usual statistical tests.
IncompressibleStream::IncompressibleStream(std::uint64_t seed) {
    // SplitMix advances the by-value seed on each call, so the four words differ from each other.
    for (std::uint64_t& word : state) word = SplitMix(seed);
}

void IncompressibleStream::Fill(unsigned char* data, std::size_t size) {
    const auto next = [this] {
        const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
        const std::uint64_t shifted = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= shifted;
        state[3] = RotateLeft(state[3], 45);
        return result;
    };
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
        const std::uint64_t word = next();
        std::memcpy(data + at, &word, sizeof word);
    }
    // A tail still uses up a whole word: 12 bytes take two words and drop half of the second. That
    // is why only the last piece may have a length that is not a multiple of 8.
    if (at < size) {
        const std::uint64_t word = next();
        std::memcpy(data + at, &word, size - at);
    }
}

void FillIncompressible(unsigned char* data, std::size_t size, std::uint64_t seed) {
    IncompressibleStream(seed).Fill(data, size);
}
