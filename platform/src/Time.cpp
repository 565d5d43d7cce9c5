/*
 * Gives the current time as a base plus an offset: the base is the system clock, or a fixed moment
 * once frozen, and advance or followed frames add to the offset.
 */
#include "platform/Time.h"

#include <ctime>

namespace platform {

WallClock::TimePoint WallClock::now() const {
    if (mFrozen) return mFixed + mOffset;
    return std::chrono::system_clock::now() + mOffset;
}

void WallClock::setFixed(TimePoint when) {
    mFrozen = true;
    mFixed = when;
    mOffset = {};
}

void WallClock::unfreeze() {
    // mOffset is kept, so earlier advances still shift the system time.
    mFrozen = false;
    mFollowsFrames = false;
}

void WallClock::advance(std::chrono::system_clock::duration by) {
    mOffset += by;
}

void WallClock::followFrames(TimePoint start) {
    setFixed(start);
    mFollowsFrames = true;
}

void WallClock::frameAdvanced(double seconds) {
    if (!mFollowsFrames || seconds <= 0) return;
    advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds)));
}

long WallClock::utcOffsetSeconds(TimePoint when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

}  // namespace platform
