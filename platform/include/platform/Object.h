#pragma once

#include <memory>

namespace platform {

// Shared by an object and every handle to it; it expires when the object is deleted.
struct LifeToken {};

// Base of scene objects and components: not copyable, and reachable through weak handles.
class Object {
  public:
    Object() : mLife(std::make_shared<LifeToken>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<LifeToken> lifeToken() const { return mLife; }
    // Marked for destruction at the end of the frame; it gets no more hooks or events.
    bool isDestroying() const { return mDestroying; }

  protected:
    bool mDestroying = false;

  private:
    std::shared_ptr<LifeToken> mLife;
};

// A weak handle: reads as empty once its object has been deleted. Keep one instead of a raw pointer
// wherever an object may outlive what it points at.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object) {
        if (object) mLife = object->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return mObject && !mLife.expired() ? mObject : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        mObject = nullptr;
        mLife.reset();
    }

  private:
    T* mObject = nullptr;
    std::weak_ptr<LifeToken> mLife;
};

}  // namespace platform
