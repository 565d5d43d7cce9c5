/*
 * Produces repeatable random numbers from a 64-bit seed, with queues of preset results that take
 * precedence. Seeding expands one number into the whole generator state and empties both queues;
 * the two range functions then use a queued value if there is one and otherwise draw from
 * nextBits.
 */
#include "platform/Random.h"

#include <algorithm>

namespace platform {

namespace {
// Advances x on each call, so seed gets different words in turn. Distinct inputs give distinct
// outputs, so even seed 0 cannot leave the state all zero, where nextBits would stay stuck.
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    // k must be from 1 to 63; a shift by 64 would be undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(std::uint64_t seedValue) {
    seed(seedValue);
}

void Random::seed(std::uint64_t seedValue) {
    mSeed = seedValue;
    std::uint64_t x = seedValue;
    for (auto& word : mState)
        word = splitMix(x);
    mQueuedInts.clear();
    mQueuedFloats.clear();
}

// xoshiro256**: small, fast and the same on every machine.
std::uint64_t Random::nextBits() {
    const std::uint64_t result = rotl(mState[1] * 5, 7) * 9;
    // Saved now because mState[1] changes before this is mixed in.
    const std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = rotl(mState[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range uses up neither a queued value nor random bits.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!mQueuedInts.empty()) {
        int next = mQueuedInts.front();
        mQueuedInts.pop_front();
        // A queued 20 for range(0, 6) comes out as 5.
        return std::clamp(next, minInclusive, maxExclusive - 1);
    }
    // Widened before subtracting, as the distance between two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = nextBits();
    } while (bits >= limit);
    // For range(5, 15) the span is 10, so bits of 27 give 5 + 7 = 12.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (!mQueuedFloats.empty()) {
        float next = mQueuedFloats.front();
        mQueuedFloats.pop_front();
        // The bounds may come in either order, but std::clamp needs the lower one first.
        return std::clamp(next, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
    }
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const float unit = static_cast<float>(nextBits() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace platform
