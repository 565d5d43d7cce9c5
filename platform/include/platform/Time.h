#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The frame clock. In headless runs time advances only by what the caller passes to the frame loop.
struct Time {
    double time = 0;      // frame-clock seconds since start
    float deltaTime = 0;  // the current frame's length
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;  // time of the last fixed step
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    double fixedAccumulator = 0;
};

// Wall-clock date and time. Tests may shift or freeze it apart from frames (the bonus countdown keeps
// running while the app is closed).
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint now() const;
    void setFixed(TimePoint when);  // freeze at a moment
    void unfreeze();
    void advance(std::chrono::milliseconds by);  // jump forward (or back, when negative)

    // Seconds east of UTC for the local time zone at that moment.
    static long utcOffsetSeconds(TimePoint when);

  private:
    bool mFrozen = false;
    TimePoint mFixed{};
    std::chrono::milliseconds mOffset{0};
};

}  // namespace platform
