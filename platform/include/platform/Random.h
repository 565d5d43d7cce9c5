#pragma once

#include <cstdint>
#include <deque>

namespace platform {

// The game's one random generator. The integer and float ranges are computed by our own code (not by
// the standard distributions, whose results differ between library versions), so a seed gives the same
// deal forever. Tests may queue the next results.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5EED);

    void seed(std::uint64_t seed);
    std::uint64_t currentSeed() const { return mSeed; }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // Scripted results, used before the generator (a queued int outside the asked range is clamped into it).
    void queueInt(int next) { mQueuedInts.push_back(next); }
    void queueFloat(float next) { mQueuedFloats.push_back(next); }

    std::uint64_t nextBits();

  private:
    std::uint64_t mSeed = 0;
    std::uint64_t mState[4] = {};
    std::deque<int> mQueuedInts;
    std::deque<float> mQueuedFloats;
};

}  // namespace platform
