#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

// The process-wide hub of listeners by type: Execute<T> calls a function on every registered listener
// that is a T, in list order. Listeners are held by weak handle, so a destroyed one is skipped, and a
// listener may register or unregister during an execute: it walks the list as it was when it began.
class MyEventExecutor {
  public:
    static MyEventExecutor* Instance() {
        if (!mInstance) mInstance = std::make_unique<MyEventExecutor>();
        return mInstance.get();
    }

    // Nothing when already registered; otherwise first (high priority) or last.
    void Register(platform::Object* object, bool isHighPriority = false);
    void Unregister(platform::Object* object);
    void UnregisterAll() { mListObject.clear(); }
    size_t Count() const { return mListObject.size(); }

    template <class T>
    void Execute(const std::function<void(T&)>& functor) {
        const std::vector<platform::Ref<platform::Object>> listeners = mListObject;
        for (const auto& listener : listeners) {
            platform::Object* object = listener.get();
            if (!object || object->isDestroying()) continue;
            if (T* typed = dynamic_cast<T*>(object)) functor(*typed);
        }
    }

  private:
    static inline std::unique_ptr<MyEventExecutor> mInstance;
    std::vector<platform::Ref<platform::Object>> mListObject;
};
