#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/Object.h"

// A callback that may be tied to the object it acts on: once that object is gone, the callback is
// skipped instead of reaching into freed memory. An untied callback always runs.
class MyTrellisCallback {
  public:
    MyTrellisCallback() = default;
    MyTrellisCallback(std::nullptr_t) {}
    template <class F>
    requires std::is_invocable_v<F&> &&
        (!std::is_same_v<std::decay_t<F>, MyTrellisCallback>)MyTrellisCallback(F&& action)
        : mAction(std::forward<F>(action)) {}
    template <class F>
    MyTrellisCallback(const platform::Object& receiver, F&& action)
        : mAction(std::forward<F>(action)), mReceiver(receiver.lifeToken()), mIsTied(true) {}

    explicit operator bool() const { return static_cast<bool>(mAction); }
    // Given, and its object (when tied to one) still there.
    bool IsRunnable() const { return mAction && (!mIsTied || !mReceiver.expired()); }
    void operator()() const {
        if (IsRunnable()) mAction();
    }

  private:
    std::function<void()> mAction;
    std::weak_ptr<platform::LifeToken> mReceiver;
    bool mIsTied = false;
};
