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
//
// A run without a window follows its frames: the clock starts frozen at kSimulatedStart and moves on by
// exactly each frame's simulated time, so the countdowns read the same however fast the machine is.
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    // 2 June 2025, 09:00:00 UTC: a whole second, so countdowns started there read whole seconds.
    static constexpr TimePoint kSimulatedStart =
        std::chrono::sys_days{std::chrono::year{2025} / std::chrono::June / 2} + std::chrono::hours{9};

    TimePoint now() const;
    void setFixed(TimePoint when);  // freeze at a moment (a clock that follows frames goes on from there)
    void unfreeze();                // back to the system's clock; frames no longer move it
    void advance(std::chrono::system_clock::duration by);  // jump forward (or back, when negative)

    // Frozen at `start`, then moved only by frameAdvanced.
    void followFrames(TimePoint start = kSimulatedStart);
    bool followsFrames() const { return mFollowsFrames; }
    // The frame loop reports each frame's simulated length; only a clock that follows frames moves.
    void frameAdvanced(double seconds);

    // Seconds east of UTC for the local time zone at that moment.
    static long utcOffsetSeconds(TimePoint when);

  private:
    bool mFrozen = false;
    bool mFollowsFrames = false;
    TimePoint mFixed{};
    std::chrono::system_clock::duration mOffset{0};
};

}  // namespace platform
