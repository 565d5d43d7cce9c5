#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

struct AsyncOperation;

// What a suspended sequence waits for.
struct Wait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;              // Seconds: frame-clock time; RealSeconds: realNow() seconds
    std::uint64_t sinceFrame = 0;  // frame count when it began to wait
    std::uint64_t sinceFixedStep = 0;
    bool sinceEndOfFrame = false;  // suspended in this frame's end-of-frame pass
    std::function<bool()> condition;

    // Seconds of real time: the steady clock's, or the frame clock's in a world that follows its frames.
    static double realNow();
};

// A timed sequence: a C++20 coroutine whose steps are separated by `co_await` of the waits below.
// It does nothing until a component starts it; its first step then runs at once.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // a nested sequence this one waits on

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : mHandle(handle) {}
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(mHandle); }
    Handle release() { return std::exchange(mHandle, {}); }

    // `co_await otherRoutine();` runs the nested sequence to its end before going on.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle mHandle;
};

// The waits a sequence can `co_await`.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Real time: the steady clock with a window; in a run without one, simulated time (see Wait::realNow).
struct WaitForRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame's updates, layout and drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

WaitUntil waitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace platform
