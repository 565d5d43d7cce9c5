#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class FieldVisitor;
class GameObject;
class World;

// Identifies one running sequence; 0 is "none".
using SequenceId = std::uint64_t;

// Behaviour attached to a scene object. The engine calls the hooks in this order: awake (once, when
// the object is first active), onEnable (each time it becomes active and enabled), start (once,
// before its first update), update / lateUpdate / fixedUpdate while active and enabled, onDisable,
// and onDestroy (only if awake ran). Subclasses override hooks and never call one another's.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    World& world() const;

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    // The object is active in the hierarchy, this component is enabled and not being destroyed.
    bool isActiveAndEnabled() const;

    // The name the class is registered under, or "" for unregistered classes.
    std::string className() const;

    template <class T>
    T* getComponent() const;

    // Runs the sequence's first step at once. Refused (logged, 0 returned) when the object is inactive.
    SequenceId startCoroutine(Routine routine, std::string name = {});
    void stopCoroutine(SequenceId id);
    // Stops the sequences started under that name.
    void stopCoroutine(std::string_view name);
    void stopAllCoroutines();
    size_t runningCoroutineCount() const;
    bool isCoroutineRunning(SequenceId id) const;

    // Reads or writes the fields that templates set; the same function serves both directions.
    virtual void visitFields(FieldVisitor&) {}

  protected:
    Component() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The frame hooks a class leaves as they are tell the world so, and it stops calling them.
    virtual void update(float /*deltaTime*/) { mSkipsUpdate = true; }
    virtual void lateUpdate(float /*deltaTime*/) { mSkipsLateUpdate = true; }
    virtual void fixedUpdate(float /*fixedDeltaTime*/) { mSkipsFixedUpdate = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

  private:
    friend class GameObject;
    friend class World;
    friend struct TreeBuilder;

    // Brings the hooks in line with whether the component should now be live.
    void refreshLiveState(bool stopSequencesOnDisable);

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLive = false;  // onEnable ran and onDisable has not
    bool mDestroyHookRan = false;
    // This class has no such frame hook: the world's frame passes leave the component out.
    bool mSkipsUpdate = false;
    bool mSkipsLateUpdate = false;
    bool mSkipsFixedUpdate = false;
};

}  // namespace platform

#include "platform/GameObject.h"

namespace platform {
template <class T>
T* Component::getComponent() const {
    return mGameObject->getComponent<T>();
}
}  // namespace platform
