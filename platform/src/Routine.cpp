#include "platform/Routine.h"

#include <chrono>

#include "platform/AsyncOperation.h"
#include "platform/World.h"

namespace platform {

namespace {
Wait beginWait(Wait::Kind kind) {
    Wait wait;
    wait.kind = kind;
    if (World* world = World::current()) {
        wait.sinceFrame = world->time().frameCount;
        wait.sinceFixedStep = world->time().fixedStepCount;
    }
    return wait;
}

// A run whose wall clock follows its frames (every run without a window) has no real time but the
// simulated one: a real-time wait lasts as many frames on a busy machine as on an idle one.
double realSeconds() {
    if (World* world = World::current(); world && world->wallClock().followsFrames())
        return world->time().time;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    parent.promise().child = mHandle;
    mHandle.resume();  // the nested sequence's first step runs at once
    if (mHandle.done()) {
        parent.promise().child = {};
        return false;
    }
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    Wait wait = beginWait(Wait::Kind::Seconds);
    wait.until = (World::current() ? World::current()->time().time : 0.0) + seconds;
    handle.promise().wait = std::move(wait);
}

void WaitForRealSeconds::await_suspend(Routine::Handle handle) const {
    Wait wait = beginWait(Wait::Kind::RealSeconds);
    wait.until = realSeconds() + seconds;
    handle.promise().wait = std::move(wait);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = beginWait(Wait::Kind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    Wait wait = beginWait(Wait::Kind::EndOfFrame);
    wait.sinceEndOfFrame = World::current() && World::current()->inEndOfFramePass();
    handle.promise().wait = std::move(wait);
}

void NextFixedStep::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = beginWait(Wait::Kind::FixedStep);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    Wait wait = beginWait(Wait::Kind::Until);
    wait.condition = condition;
    handle.promise().wait = std::move(wait);
}

WaitUntil waitFor(std::shared_ptr<AsyncOperation> operation) {
    return WaitUntil{[operation = std::move(operation)] { return !operation || operation->isDone.load(); }};
}

double Wait::realNow() {
    return realSeconds();
}

}  // namespace platform
