/*
 * Plays keyframed states on a popup built from JSON and checks the pose, the normalised time and
 * the logged warnings after known amounts of simulated time. The fixture registers the component
 * types, installs the motion systems and builds the popup, then each test starts a state and steps
 * the world, which is what moves the animation on. Poses are read back from the object's
 * transform, its CanvasGroup or its Graphic. Expected times are frames times frame length, divided
 * by the state's length, so changing a keyframe in the shared JSON changes numbers in several
 * tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/Animator.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Graphic.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A popup as the layout data describes it: grows and fades in on "Show", fades out on "Hide", and an
// idle loop that pulses and rocks.
const char* kPopup = R"({
  "name": "DialogBonus", "position": [100, 0, 0],
  "components": [
    {"type": "Graphic"},
    {"type": "CanvasGroup"},
    {"type": "Animator", "states": {
      "Show": {"length": 0.25, "scale": [[0, 0.5], [0.25, 1]], "alpha": [[0, 0], [0.25, 1]],
               "position": [[0, 0, -50], [0.25, 0, 0]]},
      "Hide": {"scale": [[0, 1], [0.2, 0.8]], "alpha": [[0, 1], [0.2, 0]],
               "position": [[0, 0, 0], [0.2, 0, -50]]},
      "Idle": {"length": 1, "loop": true, "scale": [[0, 1], [0.5, 1.1], [1, 1]],
               "rotation": [[0, -10], [0.5, 10], [1, -10]]}}}]
})";

struct Animators : ::testing::Test {
    World world;
    GameObject* popup = nullptr;
    Animator* animator = nullptr;

    // The component types must be registered before the tree is built, since the JSON names them
    // by type. A fatal assertion here makes gtest skip the test body, so the tests can use popup
    // and animator without checking them again.
    void SetUp() override {
        registerPlatformComponents();
        installMotionSystems(world);
        popup = world.instantiateTree(nlohmann::json::parse(kPopup));
        ASSERT_NE(popup, nullptr);
        animator = popup->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
};

}  // namespace

TEST_F(Animators, ShowPlaysFromItsStartToItsEndAndHoldsThere) {
    animator->play("Show");
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    // A scale key holds one number, which is applied to all three axes.
    EXPECT_EQ(popup->localScale(), Vec3(0.5f, 0.5f, 0.5f));  // the first pose is on at once
    EXPECT_FLOAT_EQ(popup->getComponent<CanvasGroup>()->alpha, 0);

    // Six frames of 1/60 s are 0.1 s, and 0.1 / 0.25 = 0.4.
    world.stepFrames(6, kFrame);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);
    EXPECT_TRUE(animator->isPlaying());

    // This runs well past the 0.25 s end, so the time must stop at exactly 1 and the last pose
    // must stay on.
    world.advance(0.5, kFrame);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_EQ(popup->localScale(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(popup->getComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(popup->localPosition(), Vec3(100, 0, 0));
}

TEST_F(Animators, APopupWaitingForItsAnimationPassesOnTheFrameTheClipEnds) {
    // The popup's Visible step: wait while the state's normalised time is below 1.
    auto framesUntilDone = [&](const char* state) {
        animator->play(state);
        int frames = 0;
        // The frame limit turns a state that never reaches 1 into a failed count instead of a
        // hanging test.
        while (animator->normalizedTime() < 1 && frames < 1000) {
            world.step(1.0f / 50);
            ++frames;
        }
        return frames;
    };
    // Twelve frames reach only 0.24 s, a normalised time of 0.96.
    EXPECT_EQ(framesUntilDone("Show"), 13);  // 0.25 s: the 13th frame of 1/50 s passes it
    // 0.2 s, its length taken from the last keyframe; ten frames add up to a hair under it.
    EXPECT_EQ(framesUntilDone("Hide"), 10);
    // "Hide" makes the popup disappear while it stays active.
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FLOAT_EQ(popup->getComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(Animators, AlphaGoesToTheCanvasGroupWhenThereIsOneElseToTheGraphic) {
    animator->play("Hide");
    world.advance(0.3, kFrame);
    EXPECT_FLOAT_EQ(popup->getComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(popup->getComponent<Graphic>()->color.a, 1);  // the group fades the whole subtree

    GameObject* toast = world.createObject("Toast");
    auto* image = toast->addComponent<Graphic>();
    image->color = {0, 0, 0, 0.5f};
    auto* toastAnimator = toast->addComponent<Animator>();
    // The toast has no CanvasGroup, so the same kind of fade has to land in the Graphic's own
    // alpha, leaving the other colour channels as they were.
    AnimationClip fade;
    fade.length = 0.2f;
    fade.alpha.keys = {{0, 0.5f}, {0.2f, 0}};
    toastAnimator->setState("Hide", fade);
    toastAnimator->play("Hide");
    world.advance(0.3, kFrame);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.r, 0);
}

TEST_F(Animators, ALoopingStateKeepsCountingPastOneAndRepeatsItsPoses) {
    animator->play("Idle");
    // The loop is 1 s long, so 2.5 s is two full rounds plus 0.5 s, where the keys hold scale 1.1
    // and rotation 10.
    world.advance(2.5, kFrame);
    EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3f);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_NEAR(popup->localScale().x, 1.1f, 1e-3f);  // halfway through the third round: the peak
    EXPECT_NEAR(popup->localEulerAngles().z, 10, 1e-2f);
    // At 0.75 s into the round both curves are halfway back: scale between 1.1 and 1 is 1.05,
    // rotation between 10 and -10 is 0.
    world.advance(0.25, kFrame);
    EXPECT_NEAR(popup->localScale().x, 1.05f, 1e-3f);
    EXPECT_NEAR(popup->localEulerAngles().z, 0, 2e-2f);
}

// Each paused second must add nothing, and neither pause may restart the state: the time goes
// 0.25, 0.25, 0.25, then 0.5 after another quarter second of running.
TEST_F(Animators, TimeStandsStillWhileTheObjectIsInactiveOrTheAnimatorDisabled) {
    animator->play("Idle");
    world.advance(0.25, kFrame);
    popup->setActive(false);
    world.advance(1.0, kFrame);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);
    popup->setActive(true);
    animator->setEnabled(false);
    world.advance(1.0, kFrame);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);
    animator->setEnabled(true);
    world.advance(0.25, kFrame);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(Animators, StopKeepsThePoseAndTheDefaultStateStartsOnItsOwn) {
    animator->play("Idle");
    world.advance(0.5, kFrame);
    Vec3 pulsed = popup->localScale();
    animator->stop();
    world.advance(0.5, kFrame);
    EXPECT_EQ(popup->localScale(), pulsed);
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_FALSE(animator->isPlaying());
    // With no state the time reads 1, so a caller looping while it is below 1 leaves at once
    // instead of waiting forever.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);  // nothing to wait for

    nlohmann::json gift = nlohmann::json::parse(kPopup);
    // Index 2 is the Animator's place in the popup's component list; reordering that list would
    // put the default state on another component.
    gift["components"][2]["defaultState"] = "Idle";
    GameObject* giftBox = world.instantiateTree(gift);
    EXPECT_EQ(giftBox->getComponent<Animator>()->currentState(), "Idle");
}

TEST_F(Animators, AnUnknownStateIsLoggedAndChangesNothing) {
    animator->play("Show");
    // Three frames are 0.05 s, a fifth of the 0.25 s clip. The failed call below must leave that
    // 0.2 untouched.
    world.stepFrames(3, kFrame);
    LogCapture capture;
    animator->play("Appear");
    EXPECT_TRUE(
        capture.contains(LogLevel::Warning, "[Animator] Play(): No state \"Appear\" on \"DialogBonus\""));
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-4f);
}

TEST_F(Animators, PositionCurvesAreOffsetsThatNeverDrift) {
    // Repeating the pair shows up any drift: if a state took the current position as its base,
    // Show would start from where Hide ended, 50 lower, and each round would sink further. The
    // base stays (100, 0, 0) throughout.
    for (int round = 0; round < 3; ++round) {
        animator->play("Show");
        EXPECT_EQ(popup->localPosition(), Vec3(100, -50, 0));
        world.advance(0.3, kFrame);
        EXPECT_EQ(popup->localPosition(), Vec3(100, 0, 0));
        animator->play("Hide");
        world.advance(0.3, kFrame);
        EXPECT_EQ(popup->localPosition(), Vec3(100, -50, 0));
    }
    // Something else moving the object meanwhile keeps its move.
    animator->play("Show");
    // The first pose puts the popup at y = -50 and the move makes it 150. As the offset runs from
    // -50 to 0 the outside move is kept, ending at 200.
    popup->setLocalPosition(popup->localPosition() + Vec3(0, 200, 0));
    world.advance(0.3, kFrame);
    EXPECT_EQ(popup->localPosition(), Vec3(100, 200, 0));
}

TEST_F(Animators, TheClipWinsOverATweenOnTheSameProperty) {
    // The tween lasts 1 s and is still heading for 3 when the scale is read at 0.5 s. The clip
    // ended at 0.25 s, so even a held last pose overrides a running tween.
    tween::scale(popup, 3.0f, 1.0f);
    animator->play("Show");
    world.advance(0.5, kFrame);
    EXPECT_EQ(popup->localScale(), Vec3(1, 1, 1));
}

TEST_F(Animators, ClonesKeepTheStatesAndBadKeyframesAreLoggedAndSkipped) {
    GameObject* copy = world.clone(popup);
    auto* copied = copy->getComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasState("Show") && copied->hasState("Hide") && copied->hasState("Idle"));
    copied->play("Show");
    world.advance(0.3, kFrame);
    EXPECT_EQ(copy->localScale(), Vec3(1, 1, 1));

    LogCapture capture;
    // Two faults in one state: a negative length and a keyframe whose time is text. Keyframes are
    // counted from 0 in the warning, so the bad one is number 1.
    GameObject* broken = world.instantiateTree(nlohmann::json::parse(R"({"name": "Broken", "components": [
        {"type": "Animator", "states": {"Show": {"length": -1, "scale": [[0, 0.5], ["late", 1], [0.4, 1]]}}}]})"));
    auto* brokenAnimator = broken->getComponent<Animator>();
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "State \"Show\": keyframe 1 of \"scale\""));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "State \"Show\": \"length\" must be"));
    brokenAnimator->play("Show");  // what was sound still plays: 0.4 s from the good keyframes
    // Twelve frames are 0.2 s. Half of the 0.4 s taken from the last good keyframe gives 0.5.
    world.stepFrames(12, kFrame);
    EXPECT_NEAR(brokenAnimator->normalizedTime(), 0.5f, 1e-4f);
    world.advance(0.3, kFrame);
    EXPECT_EQ(broken->localScale(), Vec3(1, 1, 1));
}
