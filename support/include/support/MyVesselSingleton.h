#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/World.h"

// The class name of a type without its namespace ("MyPoolManager"), for objects named after a class.
std::string MyClassNameOf(const std::type_info& type);

// A component that lives once in the scene: the first active one in the loaded level, or else a new
// object named after the class that survives level loads. Classes reach it as T::Instance() by
// deriving from MyVesselSingleton<T>, or through MyVesselSingleton<T>::Instance().
template <class T>
class MyVesselSingleton {
  public:
    // Logs when the level holds more than one.
    static T* Instance() { return FindOrCreate(true); }

  protected:
    // The framework's own managers take this shape without the duplicate check.
    static T* FindOrCreate(bool reportDuplicates);

  private:
    static inline platform::Ref<T> mInstance;
    static inline platform::World* mWorld = nullptr;
    // Recursive: the new component's awake may ask for the instance (or another singleton) again.
    static inline std::recursive_mutex mSingletonLock;
};

template <class T>
T* MyVesselSingleton<T>::FindOrCreate(bool reportDuplicates) {
    std::lock_guard lock(mSingletonLock);
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    if (mWorld == world && mInstance) return mInstance.get();

    if (T* found = world->template findObjectOfType<T>()) {
        if (reportDuplicates && world->template findObjectsOfType<T>().size() > 1)
            platform::log::error("[" + MyClassNameOf(typeid(T)) +
                                 "] There is more than one instance of this class.");
        mInstance = found;
        mWorld = world;
        return found;
    }

    // Built inactive, so its hooks run only once the instance is stored.
    platform::GameObject* host = world->createObject(MyClassNameOf(typeid(T)));
    host->setActive(false);
    T* created = host->template addComponent<T>();
    mInstance = created;
    mWorld = world;
    host->setDontDestroyOnLoad(true);
    host->setActive(true);
    return created;
}
