#include "support/MyRandom.h"

#include <cmath>

namespace {
constexpr std::int64_t kModulus = 2147483647;

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
}  // namespace

void MyRandom::SetSeed(int seed) {
    // |INT_MIN| wraps to itself rather than failing.
    std::int32_t magnitude = seed < 0 ? wrap32(-static_cast<std::int64_t>(seed)) : seed;
    std::int32_t s = wrap32(static_cast<std::int64_t>(magnitude) + 1);
    mEvenFactor = wrap32(2LL * s + 2);
    mOddFactor = wrap32(wrap32(3LL * s) / 2 + 1);
    mCount = 0;
    mCurValue = s;
    mFirstValue = -1;  // no value can equal it during the seeding step
    Step();
    mFirstValue = mCurValue;
}

void MyRandom::Step() {
    mCurValue = (mEvenFactor + mOddFactor * mCurValue + mCount) % kModulus;
    // Factors wrapped negative would give negative values and results outside the asked range.
    if (mCurValue < 0) mCurValue += kModulus;
    ++mCount;
    if (mCurValue == mFirstValue) {
        mCurValue = (mFirstValue + mCount) % kModulus;
        mCount = 0;
    }
}

int MyRandom::Range(int begin, int end) {
    Step();
    std::int64_t span = std::llabs(static_cast<std::int64_t>(end) - begin);
    if (span == 0) span = 1;
    return static_cast<int>(begin + mCurValue % span);
}

float MyRandom::Value01() {
    Step();
    return static_cast<float>(mCurValue % 10000) / 10000.0f;
}

float MyRandom::Range(float begin, float end) {
    float span = end - begin;
    if (span <= 0) return begin;  // an empty range has only its start
    if (span <= 1) return std::fmod(Value01(), span) + begin;
    return static_cast<float>(Range(static_cast<int>(begin), static_cast<int>(end - 1))) + Value01();
}
