// Without a window the wall clock follows the frames, so whatever reads it (countdowns, daily
// questions) reads the same however fast the machine runs; the window keeps the real clock.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/World.h"

using namespace std::chrono;
using namespace std::chrono_literals;
using platform::WallClock;
using platform::World;

TEST(WallClock, AWorldWithoutAWindowStartsAtTheFixedMomentAndMovesByEachFrame) {
    World world;
    WallClock& clock = world.wallClock();
    ASSERT_TRUE(clock.followsFrames());
    EXPECT_EQ(clock.now(), WallClock::kSimulatedStart);
    EXPECT_EQ(clock.now(), clock.now());  // no real time passes between two readings
    world.step(0.25f);
    world.step(0.5f);
    EXPECT_EQ(clock.now(), WallClock::kSimulatedStart + 750ms);
    world.step(0);  // a frame of no time moves nothing
    EXPECT_EQ(clock.now(), WallClock::kSimulatedStart + 750ms);

    // A test may put the clock elsewhere; the frames move it on from there.
    const auto moment = sys_days{2030y / January / 1} + 12h;
    clock.setFixed(moment);
    world.step(1.0f);
    EXPECT_EQ(clock.now(), moment + 1s);
    clock.advance(-2h);
    EXPECT_EQ(clock.now(), moment + 1s - 2h);

    // Back on the system clock (keeping the shift), frames no longer move it.
    clock.unfreeze();
    EXPECT_FALSE(clock.followsFrames());
    world.step(3600.0f);
    EXPECT_LT(abs(duration<double>(clock.now() - (system_clock::now() - 2h + 1s)).count()), 60.0);
}

TEST(WallClock, TheWindowsWorldReadsTheRealClock) {
    platform::WorldConfig config;
    config.realWallClock = true;
    World world(config);
    EXPECT_FALSE(world.wallClock().followsFrames());
    world.step(3600.0f);
    EXPECT_LT(abs(duration<double>(world.wallClock().now() - system_clock::now()).count()), 60.0);
}
