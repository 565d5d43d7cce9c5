#pragma once

#include <memory>
#include <mutex>

// A plain process-wide object, created on first access.
template <class T>
class MySingleton {
  public:
    static T* Instance() {
        std::lock_guard lock(mSingletonLock);
        if (!mInstance) mInstance = std::make_unique<T>();
        return mInstance.get();
    }
    static void DestroyInstance() {
        std::lock_guard lock(mSingletonLock);
        mInstance.reset();
    }

  private:
    static inline std::unique_ptr<T> mInstance;
    static inline std::recursive_mutex mSingletonLock;  // T's constructor may reach other singletons
};
