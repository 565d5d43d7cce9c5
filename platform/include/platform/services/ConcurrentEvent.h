#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Event.h"

namespace platform {

// A multi-cast callback list that an online client may call from its own thread while the main thread
// subscribes and unsubscribes. Once remove() has returned, the handler is not running on another thread
// and never runs again, so an owner may unsubscribe and then die. Handlers may add or remove subscribers
// (themselves included) while they run.
template <class... Args>
class ConcurrentEvent {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mMutex);
        mHandlers.emplace_back(++mLastToken, std::move(handler));
        return mLastToken;
    }

    void remove(SubscriptionToken token) {
        std::lock_guard lock(mMutex);
        std::erase_if(mHandlers, [token](const auto& entry) { return entry.first == token; });
    }

    void clear() {
        std::lock_guard lock(mMutex);
        mHandlers.clear();
    }

    size_t size() const {
        std::lock_guard lock(mMutex);
        return mHandlers.size();
    }

    // Calls every subscriber on the calling thread. The lock is held throughout, which is what makes
    // remove() a barrier; handlers are expected to be short (store a value, set a flag).
    void operator()(Args... args) const {
        std::lock_guard lock(mMutex);
        auto snapshot = mHandlers;
        for (const auto& [token, handler] : snapshot) {
            bool live = std::any_of(mHandlers.begin(), mHandlers.end(),
                                    [token = token](const auto& entry) { return entry.first == token; });
            if (live) handler(args...);
        }
    }

  private:
    mutable std::recursive_mutex mMutex;
    std::vector<std::pair<SubscriptionToken, Handler>> mHandlers;
    SubscriptionToken mLastToken = 0;
};

}  // namespace platform
