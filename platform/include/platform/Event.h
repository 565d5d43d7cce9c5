#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; 0 is "none".
using SubscriptionToken = std::uint64_t;

// A multi-cast callback list. Invocation works on a snapshot, so subscribers may add or remove
// subscribers (themselves included) while it runs; one removed during a call is not called afterwards.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken add(Handler handler) {
        if (!handler) return 0;
        auto slot = std::make_shared<Slot>(Slot{++mLastToken, std::move(handler), true});
        mSlots.push_back(slot);
        return slot->token;
    }

    // Removes one subscription; unknown tokens are ignored.
    void remove(SubscriptionToken token) {
        auto it =
            std::find_if(mSlots.begin(), mSlots.end(), [&](auto& slot) { return slot->token == token; });
        if (it == mSlots.end()) return;
        (*it)->live = false;
        mSlots.erase(it);
    }

    // Replaces every subscriber with this one.
    SubscriptionToken assign(Handler handler) {
        clear();
        return add(std::move(handler));
    }

    void clear() {
        for (auto& slot : mSlots)
            slot->live = false;
        mSlots.clear();
    }

    bool empty() const { return mSlots.empty(); }
    size_t size() const { return mSlots.size(); }

    void operator()(Args... args) const {
        if (mSlots.empty()) return;
        auto snapshot = mSlots;
        for (auto& slot : snapshot)
            if (slot->live) slot->handler(args...);
    }

  private:
    struct Slot {
        SubscriptionToken token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> mSlots;
    SubscriptionToken mLastToken = 0;
};

// A single-slot callback: assigning replaces the handler; calling an empty one does nothing.
template <class... Args>
class Callback {
  public:
    using Handler = std::function<void(Args...)>;

    Callback() = default;
    Callback(Handler handler) : mHandler(std::move(handler)) {}
    Callback& operator=(Handler handler) {
        mHandler = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(mHandler); }
    void reset() { mHandler = nullptr; }
    void operator()(Args... args) const {
        if (!mHandler) return;
        auto handler = mHandler;  // the handler may replace itself while it runs
        handler(args...);
    }

  private:
    Handler mHandler;
};

// Removes its subscription when it goes out of scope or is reset; for owners that must not outlive a hook.
template <class... Args>
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : mEvent(&event), mToken(event.add(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : mEvent(std::exchange(other.mEvent, nullptr)), mToken(std::exchange(other.mToken, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            mEvent = std::exchange(other.mEvent, nullptr);
            mToken = std::exchange(other.mToken, 0);
        }
        return *this;
    }
    ~ScopedSubscription() { reset(); }
    void reset() {
        if (mEvent) mEvent->remove(mToken);
        mEvent = nullptr;
        mToken = 0;
    }

  private:
    Event<Args...>* mEvent = nullptr;
    SubscriptionToken mToken = 0;
};

}  // namespace platform
