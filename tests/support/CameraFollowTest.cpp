/*
 * Steps a camera follower through frames of a sixtieth of a second and checks that it glides to
 * its target in x and y, stays within its bounds and keeps its own z. The last test calls the
 * smoothing function directly with extreme times and a speed limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/MyCameraFollow2D.h"
#include "support/MyUtilities.h"

using platform::Vec3;

namespace {

struct CameraFollow : ::testing::Test {
    platform::World world;
    platform::GameObject* camera = world.createObject("Main Camera");
    platform::GameObject* marker = world.createObject("Marker");
    MyCameraFollow2D* follow = camera->addComponent<MyCameraFollow2D>();

    void SetUp() override {
        // The depth differs from the marker's 0, so a z copied from the target would show.
        camera->setPosition({0, 0, -10});
        follow->mTarget = marker;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.step(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(CameraFollow, ConvergesOnTheTargetWithoutOvershootingAndKeepsItsDepth) {
    follow->mSmoothTimeX = 0.3f;
    follow->mSmoothTimeY = 0.1f;
    marker->setPosition({4, 2, 0});
    float lastX = 0;
    // 120 frames are two seconds, more than six times the longer smoothing time, which is enough
    // to come within 0.001 of the target.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const Vec3 at = camera->position();
        EXPECT_GE(at.x, lastX);
        EXPECT_LE(at.x, 4.0f);
        EXPECT_LE(at.y, 2.0f);
        lastX = at.x;
        // Early on both axes are still under way; dividing by the targets 4 and 2 compares the
        // share of the way covered.
        if (i == 10) {
            EXPECT_LT(at.x / 4, at.y / 2);  // the axis with the longer smoothing time lags behind
        }
    }
    EXPECT_NEAR(camera->position().x, 4.0f, 1e-3);
    EXPECT_NEAR(camera->position().y, 2.0f, 1e-3);
    EXPECT_EQ(camera->position().z, -10.0f);
}

TEST_F(CameraFollow, BoundsHoldTheCameraWhicheverWayRoundTheyAreGiven) {
    follow->mIsBound = true;
    // The minimum holds the larger numbers, so the limits must be put in order on each axis; the
    // target (50, -50) then ends at (10, -5).
    follow->mMinPosition = {10, 5};
    follow->mMaxPosition = {-10, -5};
    marker->setPosition({50, -50, 0});
    frames(240);
    EXPECT_FLOAT_EQ(camera->position().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->position().y, -5.0f);
}

TEST_F(CameraFollow, NoTargetNoMove) {
    follow->mTarget = nullptr;
    marker->setPosition({4, 2, 0});
    frames(10);
    EXPECT_EQ(camera->position().x, 0.0f);
    EXPECT_EQ(camera->position().y, 0.0f);
}

TEST(SmoothDampTest, AZeroSmoothingTimeStillGivesANumberAndAFrameWithoutTimeMovesNothing) {
    float velocity = 0;
    // Dividing by the raw smoothing time of 0 would give infinity or NaN.
    const float reached = MyUtilities::SmoothDamp(0, 5, velocity, 0, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(reached));
    EXPECT_NEAR(reached, 5.0f, 1e-3);
    EXPECT_TRUE(std::isfinite(velocity));
    // A velocity is already present, so standing still must come from the frame time of 0.
    velocity = 2;
    EXPECT_EQ(MyUtilities::SmoothDamp(1, 5, velocity, 0.2f, 0), 1.0f);
    velocity = 0;
    const float capped = MyUtilities::SmoothDamp(0, 100, velocity, 1, 0.1f, 1);
    EXPECT_LE(capped, 0.1f + 1e-4);  // at most maxSpeed x time
}
