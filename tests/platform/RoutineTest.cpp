/*
 * Runs coroutines on a component and checks at which frame each wait lets them go on, and what
 * ends them early. startCoroutine() runs a routine up to its first wait; after that it moves on
 * only inside world.step(), which the fixture calls with 10 ms per frame. Routines append to a
 * shared list of steps, often with the frame number, so one comparison checks both order and
 * timing. No test depends on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"
#include "platform/World.h"

using namespace platform;

namespace {
struct Host : Component {};

// The member order matters. The world must exist before the object and host made from it, and
// `steps` comes before the world so that it is destroyed after it, since routines still suspended
// in the world refer to it.
struct Sequences : ::testing::Test {
    std::vector<std::string> steps;
    World world;
    GameObject* object = world.createObject("host");
    Host* host = object->addComponent<Host>();

    void frame() { world.step(0.01f); }
};

// The coroutine keeps its reference parameters as references, so the list and the world must
// outlive its last resumption.
Routine dealer(std::vector<std::string>& steps, World& world) {
    for (int i = 0; i < 3; ++i) {
        steps.push_back("deal " + std::to_string(i) + " at " + std::to_string(world.time().frameCount));
        co_await WaitForSeconds{0.04};
    }
    steps.push_back("done");
}

Routine oneOfEach(std::vector<std::string>& steps, World& world, bool& ready) {
    steps.push_back("begin " + std::to_string(world.time().frameCount));
    co_await NextFrame{};
    steps.push_back("next frame " + std::to_string(world.time().frameCount));
    co_await NextFixedStep{};
    // Records the count of fixed steps, not of frames: the test expects "fixed 1" although this
    // happens in frame 2.
    steps.push_back("fixed " + std::to_string(world.time().fixedStepCount));
    co_await WaitUntil{[&] { return ready; }};
    steps.push_back("until " + std::to_string(world.time().frameCount));
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(world.time().frameCount));
    co_await WaitForSeconds{0};
    steps.push_back("zero wait " + std::to_string(world.time().frameCount));
}

Routine inner(std::vector<std::string>& steps) {
    steps.push_back("inner 1");
    co_await NextFrame{};
    steps.push_back("inner 2");
}

Routine outer(std::vector<std::string>& steps) {
    steps.push_back("outer 1");
    co_await inner(steps);
    steps.push_back("outer 2");
}
}  // namespace

TEST_F(Sequences, FirstStepRunsAtOnceThenWaitsInFrameTime) {
    host->startCoroutine(dealer(steps, world));
    EXPECT_EQ(steps, (std::vector<std::string>{"deal 0 at 0"}));
    for (int i = 0; i < 12; ++i)
        frame();  // 10 ms frames: each 0.04 s wait takes four of them
    EXPECT_EQ(steps, (std::vector<std::string>{"deal 0 at 0", "deal 1 at 4", "deal 2 at 8", "done"}));
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
}

// Without a window there is no real time but the frames': a real-time wait lasts as many frames however
// long the machine takes over each, so a headless run repeats exactly.
TEST_F(Sequences, WithoutAWindowARealTimeWaitFollowsTheFrames) {
    // Takes what it needs as parameters, which are kept in the coroutine itself, while captures
    // would stay in the lambda object.
    auto waiter = [](std::vector<std::string>& steps, World& world) -> Routine {
        co_await WaitForRealSeconds{0.04};
        steps.push_back("resumed at " + std::to_string(world.time().frameCount));
    };
    host->startCoroutine(waiter(steps, world));
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a stalled machine: 60 ms of real time
    // Six frames in all. If real time counted, the 60 ms sleep would already exceed the 40 ms wait
    // and the routine would resume at frame 2 instead of 4.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(steps, std::vector<std::string>{"resumed at 4"});
}

TEST_F(Sequences, EveryWaitKindResumesAtItsPoint) {
    bool ready = false;
    host->startCoroutine(oneOfEach(steps, world, ready));
    world.setFixedDeltaTime(0.02f);
    frame();  // frame 1: next frame passes
    frame();  // frame 2: the first fixed step (0.02 s accumulated)
    frame();
    ready = true;
    frame();  // frame 4: the condition holds, and the same frame ends
    frame();  // frame 5: the zero-second wait still takes a frame
    EXPECT_EQ(steps, (std::vector<std::string>{"begin 0", "next frame 1", "fixed 1", "until 4",
                                               "end of frame 4", "zero wait 5"}));
}

TEST_F(Sequences, NestedSequenceRunsToItsEndFirst) {
    host->startCoroutine(outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer 1", "inner 1"}));
    // One frame is enough for both lines: the inner routine resumes and ends, and the outer one
    // continues within the same frame instead of waiting for another.
    frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(Sequences, DeactivatingTheObjectOrAnAncestorEndsThem) {
    GameObject* parent = world.createObject("parent");
    object->setParent(parent);
    host->startCoroutine(dealer(steps, world));
    frame();
    parent->setActive(false);
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
    parent->setActive(true);
    // Twenty frames exceed the twelve a full deal needs, so a routine that was merely paused would
    // show up in the list.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"deal 0 at 0"}));  // never resumed
}

TEST_F(Sequences, DisablingTheComponentLeavesThemRunning) {
    host->startCoroutine(dealer(steps, world));
    host->setEnabled(false);
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_EQ(steps.back(), "done");
}

TEST_F(Sequences, AStepThatDeactivatesItsObjectFinishesButNeverResumes) {
    int afterDeactivation = 0;
    // The captures live in this lambda object and not in the coroutine, so it has to be a named
    // local that outlasts every resumption; a temporary would be gone by the first frame.
    auto selfStopping = [&]() -> Routine {
        co_await NextFrame{};
        object->setActive(false);
        ++afterDeactivation;  // the rest of the step still runs
        co_await NextFrame{};
        ++afterDeactivation;
    };
    host->startCoroutine(selfStopping());
    frame();
    frame();
    object->setActive(true);
    frame();
    EXPECT_EQ(afterDeactivation, 1);
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
}

TEST_F(Sequences, StopByNameByIdOrAll) {
    // The running count goes 2, 1 after stopping by name, 2 with the unnamed third, 1 after
    // stopping by id and 0 at the end. "tie" survives both single stops.
    SequenceId first = host->startCoroutine(dealer(steps, world), "point");
    host->startCoroutine(dealer(steps, world), "tie");
    EXPECT_EQ(host->runningCoroutineCount(), 2u);
    host->stopCoroutine("point");
    EXPECT_FALSE(host->isCoroutineRunning(first));
    EXPECT_EQ(host->runningCoroutineCount(), 1u);
    SequenceId third = host->startCoroutine(dealer(steps, world));
    host->stopCoroutine(third);
    EXPECT_EQ(host->runningCoroutineCount(), 1u);
    host->stopAllCoroutines();
    EXPECT_EQ(host->runningCoroutineCount(), 0u);
    host->stopAllCoroutines();  // stopping again is harmless
}

TEST_F(Sequences, DestroyingTheOwnerEndsThem) {
    host->startCoroutine(dealer(steps, world));
    world.destroy(object);
    for (int i = 0; i < 12; ++i)
        frame();
    // Judged by the list alone, since `host` belongs to the destroyed object and must not be used
    // any more. The one entry is the deal made at the start.
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    LogCapture capture;
    object->setActive(false);
    // An id of 0 means nothing was started. The empty list also shows that calling dealer() only
    // creates the routine: its first step waits for startCoroutine() to accept it.
    EXPECT_EQ(host->startCoroutine(dealer(steps, world)), 0u);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "inactive object \"host\""));
}

TEST_F(Sequences, WaitingOnAnAsyncOperation) {
    auto operation = std::make_shared<AsyncOperation>();
    auto waiter = [&]() -> Routine {
        co_await waitFor(operation);
        steps.push_back("loaded");
    };
    host->startCoroutine(waiter());
    // A frame passes before the operation is finished, to show that the wait really holds.
    frame();
    EXPECT_TRUE(steps.empty());
    operation->finish();
    frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded"}));
}
