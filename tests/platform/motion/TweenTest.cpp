/*
 * Starts tweens on objects through the free functions in tween::, steps the world and checks where
 * the objects are, while the TweenSystem is asked what is still running. The fixture hangs a card
 * under a turned and scaled parent, so that a mix-up of local and world values gives a wrong
 * number. Covered are arrival, timing, zero lengths, killing, finishing, competing tweens, the
 * direction of rotations and the end of a tween with its object. The systems have to be installed
 * before a tween can run over time; the last test shows that without them the object is placed at
 * once and an error is logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenSystem.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis by itself, so a failure names the axis that is off. The tolerance absorbs
// float rounding from converting between world and parent space.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Tweens : ::testing::Test {
    World world;
    GameObject* table = nullptr;
    GameObject* card = nullptr;
    TweenSystem* tweens = nullptr;

    void SetUp() override {
        installMotionSystems(world);
        tweens = world.system<TweenSystem>();
        // A seat turned and shrunk, so local and world values differ.
        table = world.createObject("Player2");
        // With this parent the card's local (10, 20) is scaled to (20, 40), turned by 90 degrees
        // to (-40, 20) and shifted to world (360, 320).
        table->setLocalPosition({400, 300, 0});
        table->setLocalEulerAngles({0, 0, 90});
        table->setLocalScale({2, 2, 1});
        card = world.createObject("Card", table);
        card->setLocalPosition({10, 20, 0});
    }
};

}  // namespace

TEST_F(Tweens, EveryKindArrivesExactlyAtItsTargetAndLeavesTheRestAlone) {
    struct Case {
        std::string name;
        std::function<void(GameObject*)> start;
        // Reads the value in the same space the tween was given, so a world move is checked
        // against the world position and not the local one.
        std::function<Vec3(GameObject*)> read;
        Vec3 expected;
    };
    const Case cases[] = {
        {"moveLocal",
         [](GameObject* o) {
             tween::moveLocal(o, {-450, -81, 0}, 0.4f);
         },
         [](GameObject* o) { return o->localPosition(); },
         {-450, -81, 0}},
        {"moveLocalX keeps y",
         [](GameObject* o) { tween::moveLocalX(o, 70, 0.1f); },
         [](GameObject* o) { return o->localPosition(); },
         {70, 20, 0}},
        {"moveLocalY keeps x",
         [](GameObject* o) { tween::moveLocalY(o, -180, 0.25f); },
         [](GameObject* o) { return o->localPosition(); },
         {10, -180, 0}},
        {"moveWorld",
         [](GameObject* o) {
             tween::moveWorld(o, {960, 540, 0}, 0.5f);
         },
         [](GameObject* o) { return o->position(); },
         {960, 540, 0}},
        // The card's world x before the move: 400 - 2 * 20 = 360.
        {"moveWorldY keeps world x",
         [](GameObject* o) { tween::moveWorldY(o, 1000, 1.0f); },
         [](GameObject* o) { return o->position(); },
         {360, 1000, 0}},
        {"rotateLocal",
         [](GameObject* o) {
             tween::rotateLocal(o, {0, 0, 180}, 0.4f);
         },
         [](GameObject* o) { return o->localEulerAngles(); },
         {0, 0, 180}},
        {"rotateWorld",
         [](GameObject* o) {
             // The parent is already turned by 90, so a world angle of 30 needs a local angle of
             // -60. Writing 30 straight into the local rotation would read back as 120.
             tween::rotateWorld(o, {0, 0, 30}, 1.5f);
         },
         [](GameObject* o) {
             return Vec3{0, 0, o->worldRotationZ()};
         },
         {0, 0, 30}},
        {"scale Vec3",
         [](GameObject* o) {
             tween::scale(o, Vec3{0.1f, 0.1f, 1}, 1.0f);
         },
         [](GameObject* o) { return o->localScale(); },
         {0.1f, 0.1f, 1}},
        {"scale uniform",
         [](GameObject* o) { tween::scale(o, 0.7f, 0.2f); },
         [](GameObject* o) { return o->localScale(); },
         {0.7f, 0.7f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one card, so each starts from the same pose. Those that keep an axis
        // rely on it: the expected 20, 10 and 360 all come from local (10, 20).
        card->setLocalPosition({10, 20, 0});
        card->setLocalEulerAngles({});
        card->setLocalScale(Vec3::one());
        c.start(card);
        world.step(kFrame);
        Vec3 early = c.read(card);
        // Guards against a tween that jumps straight to its target, which the final check alone
        // would accept. The shortest case lasts 0.1 s, six frames, so none may be there after one.
        EXPECT_FALSE(std::abs(early.x - c.expected.x) < 1e-3f && std::abs(early.y - c.expected.y) < 1e-3f &&
                     std::abs(early.z - c.expected.z) < 1e-3f)
            << "arrived after one frame";
        // Together with the frame above this is more than 1.5 s, enough for the longest case.
        world.advance(1.5, kFrame);
        expectNear(c.read(card), c.expected);
        EXPECT_EQ(tweens->runningCount(), 0u);
    }
}

TEST_F(Tweens, ATweenOfRoundLengthEndsOnTheFrameItsTimeIsUp) {
    // Fifty frames of 1/50 s add up to a hair under a second; the tween must still be done.
    tween::moveLocalX(card, 100, 1.0f);
    // 49 frames are 0.98 s, so the tween must still be running here and be gone one frame later.
    world.stepFrames(49, 1.0f / 50);
    EXPECT_EQ(tweens->runningCount(), 1u);
    world.step(1.0f / 50);
    EXPECT_EQ(tweens->runningCount(), 0u);
    EXPECT_FLOAT_EQ(card->localPosition().x, 100);
}

TEST_F(Tweens, AZeroLengthTweenPlacesTheObjectInTheCall) {
    // The dragged card follows the pointer this way: it must be there before any frame runs.
    EXPECT_EQ(tween::moveWorld(card, {640, 200, 0}, 0), 0u);
    expectNear(card->position(), {640, 200, 0});
    tween::rotateLocal(card, {0, 0, -22.5f}, 0);
    // Angles read back between 0 and 360, so -22.5 appears as 360 - 22.5 = 337.5.
    EXPECT_FLOAT_EQ(card->localEulerAngles().z, 337.5f);
    tween::scale(card, 0.5f, -1);  // a negative length counts as zero
    EXPECT_EQ(card->localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(tweens->runningCount(), 0u);
}

TEST_F(Tweens, KillStopsEveryTweenOfThatObjectWhereItIs) {
    GameObject* other = world.createObject("Other");
    tween::moveLocal(card, {500, 500, 0}, 1.0f);
    tween::scale(card, 2.0f, 1.0f);
    tween::moveLocal(other, {50, 0, 0}, 1.0f);
    world.advance(0.5, kFrame);
    Vec3 halfway = card->localPosition();
    Vec3 halfScale = card->localScale();
    // Makes sure the card is really under way; otherwise the unchanged position after the kill
    // would prove nothing.
    ASSERT_GT(halfway.x, 10);
    ASSERT_LT(halfway.x, 500);

    tween::kill(card);
    EXPECT_TRUE(tweens->tweensOf(card).empty());
    world.advance(1.0, kFrame);
    EXPECT_EQ(card->localPosition(), halfway);
    EXPECT_EQ(card->localScale(), halfScale);
    EXPECT_FLOAT_EQ(other->localPosition().x, 50);  // other objects' tweens go on
}

TEST(TweenTurns, RotationsTakeTheShortWayAndNeverMoreThanHalfATurn) {
    struct Case {
        float from, to, turn;
    };
    // The plain difference is brought into the half turn either way: 350 - 10 = 340 becomes -20,
    // and 750 is two full turns plus 30. An exact half turn is counted as positive, so 270 to 90
    // gives 180 and not -180.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20},  {337.5f, 0, 22.5f},   {0, -22.5f, -22.5f},
        {0, 180, 180},  {270, 90, 180}, {0, 750, 30},         {90, 90, 0},
        {180, -180, 0}, {359, 1, 2},    {22.5f, 337.5f, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_NEAR(TweenSystem::shortestTurn(c.from, c.to), c.turn, 1e-4f);

        World world;
        installMotionSystems(world);
        GameObject* card = world.createObject("Card");
        card->setLocalEulerAngles({0, 0, c.from});
        tween::rotateLocal(card, {0, 0, c.to}, 1.0f);
        world.advance(0.5, kFrame);
        // Halfway, the card has turned part of the short way, in its direction.
        float turned = TweenSystem::shortestTurn(c.from, card->localEulerAngles().z);
        // A turn of 0 cannot be divided by, so that case only checks that the card stayed put.
        if (c.turn == 0) {
            EXPECT_NEAR(turned, 0, 1e-3f);
        } else {
            // The ratio is positive only if the card turns the expected way. The wide bounds leave
            // the easing curve open, so halfway in time need not be halfway in angle.
            EXPECT_GT(turned / c.turn, 0.1f);
            EXPECT_LT(turned / c.turn, 0.99f);
        }
        world.advance(1.0, kFrame);
        // The target is normalised because the angle is read back that way: a target of 750 is
        // read as 30.
        EXPECT_NEAR(card->localEulerAngles().z, normalizeDegrees(c.to), 1e-3f);
    }
}

TEST_F(Tweens, TweensOnOnePropertyAllRunAndTheNewestWinsEachFrame) {
    tween::moveLocal(card, {100, 0, 0}, 1.0f);  // a layout move, not killed
    tween::moveLocal(card, {0, 300, 0}, 0.5f);  // a touch nudge made after it
    // The newer tween ends here, on its target, and hides the older one's value for this frame.
    // From the next frame the older tween is the only writer and takes the card to its own target
    // by 1 s.
    world.advance(0.5, kFrame);
    expectNear(card->localPosition(), {0, 300, 0});
    world.advance(0.6, kFrame);
    expectNear(card->localPosition(), {100, 0, 0});  // the older one still ran and ends last

    // One-axis moves on different axes do not fight.
    tween::moveLocalX(card, -40, 0.3f);
    // A one-axis move must write its own axis alone. If it also wrote back the y or x it started
    // with, one of these two would undo the other.
    tween::moveLocalY(card, 80, 0.2f);
    world.advance(0.4, kFrame);
    expectNear(card->localPosition(), {-40, 80, 0});
}

TEST_F(Tweens, TweensKeepRunningOnInactiveObjectsAndDieWithTheirObject) {
    table->setActive(false);
    tween::moveLocal(card, {1, 2, 0}, 0.3f);
    world.advance(0.4, kFrame);
    expectNear(card->localPosition(), {1, 2, 0});

    tween::moveLocal(card, {50, 50, 0}, 1.0f);
    tween::rotateLocal(card, {0, 0, 90}, 1.0f);
    world.destroy(table);  // takes the card with it at the end of the frame
    // The objects go at the end of the first step. The second runs the tween system once more with
    // them gone, so a tween left behind would still be counted.
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(tweens->runningCount(), 0u);
    EXPECT_EQ(world.findAnywhere("Card"), nullptr);
}

TEST_F(Tweens, TestsCanReadTheRunningTweensOfAnObjectAndFinishThem) {
    GameObject* other = world.createObject("Other");
    tween::moveLocal(card, {-450, -81, 0}, 0.4f);
    tween::rotateLocal(card, {0, 0, -22.5f}, 0.4f);
    tween::moveLocalY(other, 5, 1.0f);
    world.step(kFrame);

    // Tweens are listed in the order they were made, which the indexes below rely on.
    auto running = tweens->tweensOf(card);
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].property, TweenProperty::LocalPosition);
    EXPECT_EQ(running[0].from, Vec3(10, 20, 0));  // taken when the tween was made
    EXPECT_EQ(running[0].to, Vec3(-450, -81, 0));
    EXPECT_FLOAT_EQ(running[0].duration, 0.4f);
    EXPECT_FLOAT_EQ(running[0].elapsed, kFrame);
    EXPECT_EQ(running[1].property, TweenProperty::LocalRotation);

    // Unlike a kill, finishing puts the object on the targets of its tweens before removing them,
    // and does so in the call, without a step.
    tweens->finish(card);
    EXPECT_EQ(card->localPosition(), Vec3(-450, -81, 0));
    EXPECT_FLOAT_EQ(card->localEulerAngles().z, 337.5f);
    EXPECT_TRUE(tweens->tweensOf(card).empty());
    EXPECT_EQ(tweens->tweensOf(other).size(), 1u);
}

TEST(TweensWithoutSystem, PlaceAtOnceAndSaySo) {
    World world;
    GameObject* card = world.createObject("Card");
    LogCapture capture;
    // An id of 0 means nothing is running, the same answer as for a zero-length tween. A null
    // object also gets 0.
    EXPECT_EQ(tween::moveLocal(card, {3, 4, 0}, 1.0f), 0u);
    EXPECT_EQ(card->localPosition(), Vec3(3, 4, 0));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "[Tween] MoveLocal(): No TweenSystem"));
    EXPECT_EQ(tween::moveLocal(nullptr, {1, 1, 1}, 1.0f), 0u);
    tween::kill(card);  // nothing to stop, and no crash
}
