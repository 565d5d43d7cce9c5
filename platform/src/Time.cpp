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
    mOffset = std::chrono::milliseconds(0);
}

void WallClock::unfreeze() {
    mFrozen = false;
}

void WallClock::advance(std::chrono::milliseconds by) {
    mOffset += by;
}

long WallClock::utcOffsetSeconds(TimePoint when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

}  // namespace platform
